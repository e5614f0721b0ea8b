// Where the editor runs on after a failed write (the page, whose browser storage may refuse a
// file): the save says so on the message line, writes nothing and keeps the picture; a read
// failure still ends the run.
#include <gtest/gtest.h>

#include "support/headless_run.h"

namespace qv {
namespace {

using test::TempFolder;

struct WriteCase {
    const char* keys;
    const char* name;
};

TEST(WriteFailure, SaveFailureIsAMessageWhereTheEditorRunsOn) {
    const WriteCase cases[] = {
        {.keys = "2sA.LGO<Enter>", .name = "A.LGO"},
        {.keys = "2SA.BMP<Enter>", .name = "A.BMP"},
    };
    for (const WriteCase& c : cases) {
        TempFolder folder;
        FaultPlan faults;
        faults.failWriteAfter = 100;
        // The message stands two seconds; the keys after it still work.
        test::Run run(std::string(c.keys) + "<wait 3000><Right>3<wait 200>", {}, faults);
        run.app->writeFailuresAreMessages = true;
        EXPECT_EQ(run.runAll(), 0) << c.keys;
        EXPECT_EQ(run.output.find("Runtime error"), std::string::npos) << c.keys;
        EXPECT_FALSE(folder.exists(c.name)) << c.keys;
        int painted[4] = {};
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y)
                ++painted[run.editor().model.store.cell(x, y, 0)];
        // Keys 2 and 3 paint shades 1 and 2.
        EXPECT_EQ(painted[1], 1) << c.keys;
        EXPECT_EQ(painted[2], 1) << c.keys;
    }
}

TEST(WriteFailure, ElsewhereItEndsTheRun) {
    TempFolder folder;
    FaultPlan faults;
    faults.failWriteAfter = 100;
    test::Run run("2sA.LGO<Enter><Down>", {}, faults);
    EXPECT_EQ(run.runAll(), 101);
    EXPECT_NE(run.output.find("Runtime error 101"), std::string::npos);
}

}  // namespace
}  // namespace qv
