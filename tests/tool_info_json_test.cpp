// quenvard-tool info --json: the document parsed and held against its published schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch/tool_files.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using test::runTool;
using test::TempFolder;

// The document checked against the schema, as POINTER=VALUE lines.
std::string checkedLeaves(const std::string& document) {
    // The temporary stream closes at the end of this statement, so the whole document is on disk
    // before the checker opens it. The name is relative to the working directory, as are the
    // tool's arguments in these tests.
    std::ofstream("info.json") << document;
    test::ChildRun check;
    check.argv = {"/usr/bin/python3", QUENVARD_SOURCE_DIR "/tests/scripts/check_json_schema.py",
                  QUENVARD_SOURCE_DIR "/dist/quenvard-info.schema.json", "info.json"};
    test::ChildResult result = test::runChild(check);
    // ASSERT_EQ does not compile in a function that returns a value, so a broken schema is only
    // recorded here, and the caller goes on to search whatever leaves came back.
    EXPECT_EQ(result.status, 0) << result.err << document;
    return result.out;
}

TEST(ToolInfoJson, StoreFilesAndFontSetsFollowTheSchema) {
    TempFolder folder;
    PictureStore store;
    // The arguments are column, row, logo and shade. Logo 0 gets shades 2 and 3 beside its blank
    // 0, hence shades=[0, 2, 3]; logo 1 stays empty.
    store.setCell(3, 4, 0, 2);
    store.setCell(200, 9, 0, 3);
    store.setCell(70, 1, 2, 1);
    std::vector<uint8_t> bytes = tool::storeBytes(store);
    folder.write("A.LGO", bytes);
    // A store is 8192 bytes; 808 zeros more make the reported size the file's own, while the
    // pictures still run to frame 15.
    bytes.resize(9000, 0);
    folder.write("Rain \"1\".flm", bytes);
    std::filesystem::create_directory("char");
    for (const char* ext : {".FN1", ".FN2", ".FN3"})
        std::filesystem::copy_file(
            std::string(QUENVARD_SOURCE_DIR "/tests/fixtures/fonts/ALPHA") + ext,
            std::string("char/ALPHA") + ext);
    // Without its third file the set is still reported, with files/2 marked absent and no glyphs
    // in the third size.
    std::filesystem::remove("char/ALPHA.FN3");

    test::ToolResult info =
        runTool({"info", "--json", "--show", "A.LGO", "Rain \"1\".flm", "char/ALPHA"});
    ASSERT_EQ(info.status, 0) << info.err;
    std::string leaves = checkedLeaves(info.out);
    // The newline ending each entry makes its value match whole: bytes=8192 alone would also be
    // found in bytes=81920.
    for (const char* line : {
             "/format=\"quenvard-info\"\n",
             "/version=1\n",
             "/files/0/type=\"logo-file\"\n",
             "/files/0/bytes=8192\n",
             "/files/0/pictures/0/shades=[0, 2, 3]\n",
             "/files/0/pictures/1/empty=true\n",
             "/files/0/pictures/2/kind=\"logo\"\n",
             "/files/1/type=\"film-file\"\n",
             "/files/1/path=\"Rain \\\"1\\\".flm\"\n",
             "/files/1/bytes=9000\n",
             "/files/1/pictures/15/number=15\n",
             "/files/2/type=\"font-set\"\n",
             "/files/2/files/2/present=false\n",
             "/files/2/sizes/2/present=0\n",
         })
        EXPECT_NE(leaves.find(line), std::string::npos) << line << " in\n" << leaves;
    EXPECT_NE(leaves.find("/files/0/pictures/0/rows=[\"....."), std::string::npos);
    EXPECT_EQ(info.err, "");
}

TEST(ToolInfoJson, AFailureLeavesStandardOutputEmpty) {
    TempFolder folder;
    folder.write("A.LGO", tool::storeBytes(PictureStore{}));
    folder.write("SHORT.LGO", std::vector<uint8_t>(100));
    // The good file comes first, so its entry must not have been printed by the time the 100-byte
    // one fails.
    test::ToolResult info = runTool({"info", "--json", "A.LGO", "SHORT.LGO"});
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.out, "");
    EXPECT_NE(info.err.find("SHORT.LGO"), std::string::npos) << info.err;
}

TEST(ToolQuiet, LeavesOutTheReportsButNotTheFilesOrErrors) {
    TempFolder folder;
    folder.write("A.LGO", tool::storeBytes(PictureStore{}));
    folder.write("B.FLM", tool::storeBytes(PictureStore{}));
    for (auto arguments : {std::vector<std::string>{"-q", "eprom", "--type", "27C128", "-o",
                                                    "E.BIN", "A.LGO", "B.FLM"},
                           std::vector<std::string>{"eprom", "--quiet", "--type", "27C128", "-o",
                                                    "E.BIN", "A.LGO", "B.FLM"}}) {
        // An E.BIN left by the first pass would satisfy the check below even if the second wrote
        // nothing.
        std::filesystem::remove("E.BIN");
        test::ToolResult quiet = runTool(arguments);
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_EQ(quiet.out + quiet.err, "");
        EXPECT_TRUE(folder.exists("E.BIN"));
    }
    // The control: without -q the same command does report, so the silence above means something.
    test::ToolResult loud = runTool({"eprom", "--type", "27C128", "-o", "E.BIN", "A.LGO", "B.FLM"});
    EXPECT_NE(loud.out, "");
    test::ToolResult failing = runTool({"-q", "eprom", "--type", "27C128", "-o", "E.BIN", "A.LGO"});
    EXPECT_EQ(failing.status, 2);
    EXPECT_NE(failing.err, "");
}

}  // namespace
}  // namespace qv
