// Started from the desktop without a file, the editor works in Quenvard in the documents
// folder, not in the home folder the desktop starts it in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/documents_folder.h"
#include "support/child_run.h"
#include "support/headless_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(DesktopFolder, DocumentsFolderAsXdgUserDirsKeepsIt) {
    struct Case {
        const char* dirs;      // user-dirs.dirs, or nullptr for none
        const char* expected;  // "~" for the home folder
    } cases[] = {
        {nullptr, "~"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "~/Dokumente"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n",
         "~/Docs"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "~"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", "~"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", "~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirs ? c.dirs : "none");
        TempFolder folder;
        std::string home = folder.path().string();
        fs::create_directories(home + "/.config");
        if (c.dirs) std::ofstream(home + "/.config/user-dirs.dirs") << c.dirs;
        std::string expected = c.expected;
        if (expected[0] == '~') expected = home + expected.substr(1);
        EXPECT_EQ(documentsFolder(home.c_str(), nullptr), expected);
        // XDG_CONFIG_HOME, where set, holds the file instead.
        fs::rename(home + "/.config", home + "/conf");
        EXPECT_EQ(documentsFolder(home.c_str(), (home + "/conf").c_str()), expected);
    }
    EXPECT_EQ(documentsFolder(nullptr, nullptr), "");
}

// The driver quits at once with "j": BACKUP.LGO shows where the editor worked.
TEST(DesktopFolder, BackupGoesToTheWorkFolder) {
    struct Case {
        std::vector<std::string> arguments;
        const char* dirs;
        const char* backup;  // relative to the home folder, the current folder
    } cases[] = {
        {{"--desktop"}, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "Dokumente/Quenvard/BACKUP.LGO"},
        {{"--desktop"}, nullptr, "Quenvard/BACKUP.LGO"},
        {{}, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "BACKUP.LGO"},
        {{"--desktop", "logos/A.LGO"},
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "logos/BACKUP.LGO"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string home = folder.path().string();
        SCOPED_TRACE(c.backup);
        fs::create_directories(home + "/.config");
        fs::create_directories(home + "/logos");
        if (c.dirs) std::ofstream(home + "/.config/user-dirs.dirs") << c.dirs;
        std::ofstream("keys.txt") << "<Esc>j";
        test::ChildRun run;
        run.argv = {QUENVARD_HEADLESS, "--keys", home + "/keys.txt", "--"};
        run.argv.insert(run.argv.end(), c.arguments.begin(), c.arguments.end());
        run.environment = {{"HOME", home}, {"XDG_CONFIG_HOME", ""}};
        test::ChildResult result = test::runChild(run);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(fs::exists(home + "/" + c.backup)) << result.err;
        if (std::string(c.backup) != "BACKUP.LGO") {
            EXPECT_FALSE(fs::exists(home + "/BACKUP.LGO"));
        }
    }
}

}  // namespace
}  // namespace qv
