// The editor opens EPROM images: a section's logos or film from the command line and by "l"
// with IMAGE:N or IMAGE:N.FLM.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/tool_files.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"
#include "support/tool_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Rows 1..31 in a pattern of the seed's; row 0 empty, as the strip keeps the picture shown.
std::vector<uint8_t> patternFile(int seed) {
    PictureStore store;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 1; y < PictureStore::rows; ++y)
                store.setCell(x, y, z, static_cast<uint8_t>((x * 3 + y * seed + z) % 7 % 4));
    return tool::storeBytes(store);
}

// IMG.* of two sections: L1 F1, L2 F2, in the folder "pics".
void writeImages(const TempFolder& folder) {
    fs::create_directory("pics");
    for (int n = 1; n <= 2; ++n) {
        std::string digit = std::to_string(n);
        folder.write("pics/L" + digit + ".LGO", patternFile(n * 2 + 3));
        folder.write("pics/F" + digit + ".FLM", patternFile(n * 2 + 4));
    }
    for (const auto& [name, format] :
         {std::pair{"IMG.BIN", "bin"}, std::pair{"IMG.HEX", "ihex"}, std::pair{"IMG.S19", "srec"},
          std::pair{"IMG.SREC", "srec"}, std::pair{"img.mot", "srec"}}) {
        test::ToolResult made = test::runTool({"eprom", "--type", "27C256", "--format", format,
                                               "-o", std::string("pics/") + name, "pics/L1.LGO",
                                               "pics/F1.FLM", "pics/L2.LGO", "pics/F2.FLM"});
        ASSERT_EQ(made.status, 0) << made.err;
    }
}

std::vector<uint8_t> storeOf(test::Run& run) {
    return tool::storeBytes(run.editor().model.store);
}

TEST(OpenImage, FromTheCommandLine) {
    const struct {
        const char* argument;
        const char* file;
        bool film;
        const char* message;
        const char* document;
    } cases[] = {
        {"pics/IMG.BIN", "L1.LGO", false, "Abschnitt 1/2", "IMG.BIN"},
        {"pics/IMG.HEX", "L1.LGO", false, "Abschnitt 1/2", "IMG.HEX"},
        {"pics/IMG.S19", "L1.LGO", false, "Abschnitt 1/2", "IMG.S19"},
        {"pics/IMG.SREC:2", "L2.LGO", false, "Abschnitt 2/2", "IMG.SREC:2"},
        {"pics/img.mot:2.flm", "F2.FLM", true, "Abschnitt 2/2", "img.mot:2.flm"},
        {"pics/IMG.HEX:1.FLM", "F1.FLM", true, "Abschnitt 1/2", "IMG.HEX:1.FLM"},
        // An image by its content under a name that says nothing of it.
        {"pics/CHIP.TXT", "L1.LGO", false, "Abschnitt 1/2", "CHIP.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        TempFolder folder;
        writeImages(folder);
        folder.write("pics/CHIP.TXT", folder.read("pics/IMG.HEX"));
        test::Run run("", {c.argument});
        ASSERT_TRUE(run.start());
        EXPECT_EQ(storeOf(run), folder.read(std::string("pics/") + c.file));
        EXPECT_EQ(run.state().filmMode, c.film);
        EXPECT_EQ(test::messageLine(run), c.message);
        EXPECT_EQ(run.headless.documentName(), c.document);
        EXPECT_EQ(fs::current_path(), folder.path() / "pics");
    }
}

// "l" with a section: loaded and said so; a section the image lacks, a bad image or a
// missing one leave the store as it was.
TEST(OpenImage, LoadWithL) {
    const struct {
        const char* keys;
        const char* file;  // what the store holds after, "" for as it was
        bool film;
        const char* message;
    } cases[] = {
        {"lIMG.HEX:2<Enter>", "L2.LGO", false, "Abschnitt 2/2"},
        {"lIMG.S19:2.FLM<Enter>", "F2.FLM", true, "Abschnitt 2/2"},
        {"lIMG.BIN<Enter>", "L1.LGO", false, "Abschnitt 1/2"},
        {"lIMG.BIN:3<Enter>", "", false, ""},
        {"lBAD.HEX<Enter>", "", false, ""},
        {"lNONE.HEX:2.FLM<Enter>", "", true, ""},
        {"lIMG.HEX:2f<Enter>", "F2.FLM", true, "Abschnitt 2/2"},
        // A binary file of no chip's size is a logo file as before.
        {"lLOGO.BIN<Enter>", "F1.FLM", false, ""},
        // An image is told by its content: a HEX text named .TXT, S-records named .LGO.
        {"lCHIP.TXT<Enter>", "L1.LGO", false, "Abschnitt 1/2"},
        {"lCHIP.LGO<Enter>", "L1.LGO", false, "Abschnitt 1/2"},
        // A picture of a chip's size is no binary image.
        {"lPIC.PNG<Enter>", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        writeImages(folder);
        folder.write("pics/BAD.HEX", {':', '0', '0', '\n'});
        folder.write("pics/LOGO.BIN", folder.read("pics/F1.FLM"));
        folder.write("pics/CHIP.TXT", folder.read("pics/IMG.HEX"));
        folder.write("pics/CHIP.LGO", folder.read("pics/IMG.S19"));
        std::vector<uint8_t> png(16384, 0);
        const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::copy(std::begin(signature), std::end(signature), png.begin());
        folder.write("pics/PIC.PNG", png);
        test::Run run(c.keys, {"pics/L1.LGO"});
        ASSERT_TRUE(run.start());
        std::vector<uint8_t> before = storeOf(run);
        while (run.pass()) {
        }
        EXPECT_EQ(storeOf(run), *c.file ? folder.read(std::string("pics/") + c.file) : before);
        EXPECT_EQ(run.state().filmMode, c.film);
        EXPECT_EQ(test::messageLine(run), c.message);
    }
}

TEST(OpenImage, ABadImageOnTheCommandLineIsSaidSo) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* argument;
        const char* message;
    } cases[] = {
        {{':', '0', '0', '0', '0', '0', '0', '0', '1', 'F', 'F', '\n', ':', 'x', '\n'},
         "BAD.HEX",
         "Kein EPROM-Abbild"},
        {{':', '0', '1', '0', '0', '0', '0', '0', '0', '0', '0', 'F', 'F', '\n', ':', 'x', '\n'},
         "BAD.HEX",
         "Abbild fehlerhaft, Zeile 2"},
        {std::vector<uint8_t>(16384, 0), "ONE.BIN:2", "Kein Abschnitt 2/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder folder;
        std::string file = c.argument;
        folder.write(file.substr(0, file.find(':')), c.bytes);
        test::Run run("", {c.argument});
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::messageLine(run), c.message);
        EXPECT_EQ(storeOf(run), std::vector<uint8_t>(8192, 0));
    }
}

}  // namespace
}  // namespace qv
