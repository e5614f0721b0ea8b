// The shipped samples are what samples/make_samples.sh makes with the programs of this build,
// byte for byte, and each is a file the tool reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/tool_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::slurp;

const fs::path samples = fs::path(QUENVARD_SOURCE_DIR) / "samples";
const char* const sampleFiles[] = {"SUNSET.LGO", "RAIN.FLM", "sunset.png", "OLDCHIP.HEX"};

TEST(Samples, AreWhatTheScriptMakes) {
    test::TempFolder folder;
    test::ChildRun make;
    make.argv = {"sh", (samples / "make_samples.sh").string(), QUENVARD_BUILD_DIR, "made"};
    make.outputFile = "make.txt";
    make.errorToOutput = true;
    ASSERT_EQ(test::runChild(make).status, 0) << slurp("make.txt");
    for (const char* name : sampleFiles) {
        std::string made = slurp(fs::path("made") / name);
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, slurp(samples / name)) << name << ": run samples/make_samples.sh";
    }
}

TEST(Samples, TheToolReadsEach) {
    test::TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {.args = {"info", (samples / "SUNSET.LGO").string()}, .says = "logo 3: shades 0 2 3"},
        {.args = {"info", "--film", (samples / "RAIN.FLM").string()},
         .says = "frame 15: shades 0 2 3"},
        {.args = {"info", (samples / "OLDCHIP.HEX").string()},
         .says = "Intel HEX image, 27C256: 2 sections"},
        {.args = {"import", (samples / "sunset.png").string(), "--fit", "-o", "SUN.LGO"},
         .says = "512 x 64 pixels, PNG"},
    };
    for (const Case& c : cases) {
        test::ToolResult result = test::runTool(c.args);
        EXPECT_EQ(result.status, 0) << c.args[1] << ": " << result.err;
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << c.args[1] << ": " << result.out << result.err;
    }
}

}  // namespace
}  // namespace qv
