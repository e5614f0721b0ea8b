// Started from the desktop without a file, the editor works in Quenvard in the documents
// folder, not in the home folder the desktop starts it in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/documents_folder.h"
#include "support/child_run.h"
#include "support/endless_zeros.h"
#include "support/headless_run.h"
#include "support/sanitized.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(DesktopFolder, DocumentsFolderAsXdgUserDirsKeepsIt) {
    struct Case {
        const char* dirs;      // user-dirs.dirs, or nullptr for none
        const char* expected;  // "~" for the home folder
    } cases[] = {
        {.dirs = nullptr, .expected = "~"},
        {.dirs = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", .expected = "~/Dokumente"},
        {.dirs =
             "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n",
         .expected = "~/Docs"},
        {.dirs = "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", .expected = "/srv/papers"},
        {.dirs = "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", .expected = "~"},
        {.dirs = "XDG_DOCUMENTS_DIR=\"relative\"\n", .expected = "~"},
        {.dirs = "XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", .expected = "~"},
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

// Only a small regular file is read, without waiting: anything else sets no documents folder,
// so the home folder holds Quenvard. A link to a regular file is followed, as xdg-user-dirs
// does.
TEST(DesktopFolder, OnlyASmallRegularFileIsRead) {
    const std::string entry = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    struct Case {
        const char* what;
        bool found;  // "~/Dokumente" rather than the home folder
    } cases[] = {
        {.what = "regular", .found = true},     {.what = "link", .found = true},
        {.what = "fifo", .found = false},       {.what = "folder", .found = false},
        {.what = "linkToFifo", .found = false}, {.what = "huge", .found = false},
        {.what = "longLine", .found = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::string home = folder.path().string();
        std::string dirs = home + "/.config/user-dirs.dirs";
        fs::create_directories(home + "/.config");
        std::string what = c.what;
        if (what == "regular") std::ofstream(dirs) << entry;
        if (what == "link") {
            std::ofstream(home + "/dirs") << entry;
            fs::create_symlink(home + "/dirs", dirs);
        }
        if (what == "fifo") {
            ASSERT_EQ(mkfifo(dirs.c_str(), 0600), 0);
        }
        if (what == "folder") fs::create_directories(dirs);
        if (what == "linkToFifo") {
            ASSERT_EQ(mkfifo((home + "/fifo").c_str(), 0600), 0);
            fs::create_symlink(home + "/fifo", dirs);
        }
        // The entry, then 300 MB of nothing (a sparse file).
        if (what == "huge") {
            std::ofstream(dirs) << entry;
            fs::resize_file(dirs, 300'000'000);
        }
        // An entry longer than any path.
        if (what == "longLine") {
            std::ofstream(dirs) << "XDG_DOCUMENTS_DIR=\"$HOME/" << std::string(5000, 'a') << "\"\n";
        }
        EXPECT_EQ(documentsFolder(home.c_str(), nullptr), c.found ? home + "/Dokumente" : home);
    }
}

// Made under umask 000, the documents folder and Quenvard are no one else's to write in.
TEST(DesktopFolder, WhatItMakesNoOneElseMayWriteIn) {
    TempFolder folder;
    std::string home = folder.path().string();
    fs::create_directories(home + "/.config");
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    mode_t previous = umask(0);
    std::string problem = enterDesktopFolder(home.c_str(), nullptr);
    umask(previous);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(fs::current_path(), fs::path(home + "/Dokumente/Quenvard"));
    for (const char* made : {"/Dokumente", "/Dokumente/Quenvard"}) {
        struct stat st {};
        ASSERT_EQ(stat((home + made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 07777, 0755u) << made;
    }
}

// The driver quits at once with "j": BACKUP.LGO shows where the editor worked.
TEST(DesktopFolder, BackupGoesToTheWorkFolder) {
    struct Case {
        std::vector<std::string> arguments;
        const char* dirs;
        const char* backup;  // relative to the home folder, the current folder
    } cases[] = {
        {.arguments = {"--desktop"},
         .dirs = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         .backup = "Dokumente/Quenvard/BACKUP.LGO"},
        {.arguments = {"--desktop"}, .dirs = nullptr, .backup = "Quenvard/BACKUP.LGO"},
        {.arguments = {},
         .dirs = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         .backup = "BACKUP.LGO"},
        {.arguments = {"--desktop", "logos/A.LGO"},
         .dirs = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         .backup = "logos/BACKUP.LGO"},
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

// The driver started from the desktop with a link to an endless stream of zeros (a FIFO fed
// without end, as /dev/zero reads), or a line of 300 MB, as user-dirs.dirs: it works in the
// home folder's Quenvard and holds none of it. The address
// space is bounded so that a driver that did read it all would stop, not take the machine.
TEST(DesktopFolder, ADeviceOrAHugeLineIsNotRead) {
    if (test::sanitized) GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space";
    for (const char* what : {"endless zeros", "huge line"}) {
        SCOPED_TRACE(what);
        TempFolder folder;
        std::string home = folder.path().string();
        std::string dirs = home + "/.config/user-dirs.dirs";
        fs::create_directories(home + "/.config");
        std::optional<test::EndlessZeros> zeros;
        if (std::string(what) == "endless zeros") {
            zeros.emplace(home + "/zeros");
            ASSERT_TRUE(zeros->made());
            fs::create_symlink(zeros->path(), dirs);
        } else {
            std::ofstream(dirs) << "XDG_DOCUMENTS_DIR=\"$HOME/";
            fs::resize_file(dirs, 300'000'000);
        }
        std::ofstream("keys.txt") << "<Esc>j";
        test::ChildRun run;
        run.argv = {"prlimit", "--as=1073741824", QUENVARD_HEADLESS, "--keys", home + "/keys.txt",
                    "--",      "--desktop"};
        run.environment = {{"HOME", home}, {"XDG_CONFIG_HOME", ""}};
        test::ChildResult result = test::runChild(run);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(fs::exists(home + "/Quenvard/BACKUP.LGO")) << result.err;
        EXPECT_LT(result.peakKiB, 64 * 1024);
    }
}

}  // namespace
}  // namespace qv
