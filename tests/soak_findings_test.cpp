// What the random-key soak and the fuzzers found, each kept as the case that showed it.
#include <gtest/gtest.h>

#include "picture/views.h"
#include "support/headless_run.h"

namespace qv {
namespace {

using test::TempFolder;

// An extended key is read whole by the yes/no prompt: its scan code never answers, not even
// one that equals the code of "j" (106) or "n" (110).
TEST(SoakFindings, ScanCodeIsNoAnswer) {
    struct Case {
        std::string keys;
        bool answer;
        size_t keysLeft;
    };
    const Case cases[] = {
        {"<scan 106>n", false, 0},
        {"<scan 110>jx", true, 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(askYesNo(run.editor(), "Frage ?"), c.answer) << c.keys;
        EXPECT_EQ(run.headless.keysLeft(), c.keysLeft) << c.keys;
    }
}

// The soak's first finding: Esc, then an extended key with the scan code 106, ended the program.
TEST(SoakFindings, EscThenScanCodeOfJDoesNotQuit) {
    TempFolder folder;
    test::Run run("<Esc><scan 106>n2");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.pass());
    EXPECT_FALSE(run.app->quitConfirmed);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
    // The prompt took the "n"; the "2" paints as usual.
    run.pass();
    EXPECT_EQ(run.editor().pictureCell(0, 1), 1);
    EXPECT_EQ(run.state().paintShade, 1);
}

}  // namespace
}  // namespace qv
