// The session history and the backup against an attacker and an unlucky user: what is kept
// and for how long, links and special files where the backup goes, planted names in the
// history folder, a history folder that is not the user's, no home, and --restore of a
// damaged entry. Cases that need a second user run as root and skip elsewhere.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "files/history_folder.h"
#include "files/store_file.h"
#include "platform/history_place.h"
#include "platform/printable.h"
#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"
#include "support/state_home.h"
#include "support/tool_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::readBytes;
using test::ScopedStateHome;
using test::TempFolder;

constexpr uid_t otherUser = 65534;  // nobody
constexpr int hour = 3600;
constexpr int day = 24 * hour;

bool root() {
    return geteuid() == 0;
}

// A case that needs files of another user's runs only as root; elsewhere it says so.
bool lacksSecondUser(const char* what) {
    if (root()) return false;
    std::cout << "skipped (needs a second user, run as root): " << what << "\n";
    return true;
}

// A folder in the test's own as /tmp is: sticky, everyone may write to it.
fs::path sharedFolder(const TempFolder& folder) {
    fs::path work = folder.path() / "shared";
    fs::create_directory(work);
    chmod(work.c_str(), 01777);
    return work;
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes packed(const PictureStore& store) {
    Bytes bytes(storeFileSize);
    for (int z = 0; z < PictureStore::planes; ++z)
        packPlane(store, z, bytes.data() + planeFileBytes * z);
    return bytes;
}

Bytes pictureFile(uint32_t seed) {
    PictureStore store;
    test::fillRandom(store, seed);
    return packed(store);
}

// A document of someone's that no save may touch.
Bytes document(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// Sets when the file was last written, `seconds` from now (negative: ago).
void writtenAt(const fs::path& path, long long seconds) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// An entry of an ended session, its files written `age` seconds ago, its name dated
// `nameAge` seconds ago.
std::string addEntry(const std::string& folder, long long age, long long nameAge, int pid,
                     const char* end = sessionEnds::quit, const std::string& workFolder = "/else") {
    makeFolders(folder);
    WallTime named = wallTimeNow();
    named.seconds -= nameAge;
    std::string name = historyEntryName(named, pid, "-" + std::to_string(age));
    SessionInfo info;
    info.pid = pid;
    info.started = named.seconds;
    info.end = end;
    info.folder = workFolder;
    std::ofstream(infoPathOf(folder, name)) << formatSessionInfo(info);
    writeBytes(storePathOf(folder, name), Bytes(storeFileSize, 0));
    writtenAt(infoPathOf(folder, name), -age);
    writtenAt(storePathOf(folder, name), -age);
    return name;
}

// Ended sessions written a minute apart, the newest `age` seconds ago.
void addFillers(const std::string& folder, int count, long long age = 8 * day) {
    for (int i = 0; i < count; ++i) addEntry(folder, age + i * 60, age + i * 60, 200 + i);
}

bool listed(const std::string& folder, const std::string& name) {
    for (const HistoryEntry& e : listHistory(folder))
        if (e.name == name) return true;
    return false;
}

// A process id that no process has now.
int deadProcess() {
    test::ChildRun run;
    run.argv = {"true"};
    test::ChildProcess child(run);
    child.wait();
    return static_cast<int>(child.pid());
}

// The windowless program started in the current folder, its keys followed by a wait that
// outlasts the test, its output in driver-out.txt.
test::ChildProcess startDriver(const std::string& keys) {
    std::ofstream("keys.txt") << keys << "<wait 2000000000>";
    test::ChildRun run;
    run.argv = {QUENVARD_HEADLESS, "--seed", "1", "--keys", "keys.txt"};
    run.ownHome = false;
    run.outputFile = "driver-out.txt";
    run.errorToOutput = true;
    return test::ChildProcess(run);
}

// The keep rule: beyond the 50 written last, an entry stays while its session runs or for a
// week after its last write, whatever its name says.
TEST(HistoryKeepRule, BeyondTheNewestFifty) {
    struct Case {
        const char* what;
        long long age, nameAge;
        std::function<int()> pid;
        const char* end;
        bool kept;
    };
    const Case cases[] = {
        {.what = "a running session, last written a month ago",
         .age = 30 * day,
         .nameAge = 30 * day,
         .pid = [] { return static_cast<int>(getpid()); },
         .end = sessionEnds::running,
         .kept = true},
        {.what = "a killed session, a month ago",
         .age = 30 * day,
         .nameAge = 30 * day,
         .pid = deadProcess,
         .end = sessionEnds::running,
         .kept = false},
        {.what = "a session ended a month ago",
         .age = 30 * day,
         .nameAge = 30 * day,
         .pid = deadProcess,
         .end = sessionEnds::quit,
         .kept = false},
        {.what = "a session ended a day ago",
         .age = 1 * day,
         .nameAge = 1 * day,
         .pid = deadProcess,
         .end = sessionEnds::quit,
         .kept = true},
        {.what = "named tomorrow, written a month ago",
         .age = 30 * day,
         .nameAge = -1 * day,
         .pid = deadProcess,
         .end = sessionEnds::quit,
         .kept = false},
        {.what = "named a month ago, written an hour ago",
         .age = hour,
         .nameAge = 30 * day,
         .pid = deadProcess,
         .end = sessionEnds::quit,
         .kept = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string history = (folder.path() / "history").string();
        // 55 entries written after the probe: those beyond the 50 go when older than a week.
        const bool oldFillers = c.age > 8 * day;
        addFillers(history, 55, oldFillers ? 8 * day : 60);
        std::string probe = addEntry(history, c.age, c.nameAge, c.pid(), c.end);
        pruneHistory(history);
        EXPECT_EQ(listed(history, probe), c.kept);
        EXPECT_EQ(listHistory(history).size(), (oldFillers ? keptSessions : 55) + c.kept);
    }
}

// Entries dated in the future by a clock that ran ahead sort behind everything written today,
// so that a new session is never taken for the oldest.
TEST(HistoryKeepRule, AClockPutBackMakesNoNewSessionTheOldest) {
    TempFolder folder;
    ScopedStateHome state;
    for (int i = 0; i < 50; ++i) {
        std::string name = addEntry(state.folder(), 0, -1 * day, 300 + i);
        writtenAt(infoPathOf(state.folder(), name), day + i);
        writtenAt(storePathOf(state.folder(), name), day + i);
    }
    test::Run first("4<wait 3000><Esc>j");
    first.app->keepHistory = true;
    first.runAll();
    test::Run second("<Right>3<wait 3000><Esc>j");
    second.app->keepHistory = true;
    second.runAll();
    std::vector<HistoryEntry> here = state.here();
    ASSERT_EQ(here.size(), 2u);
    // Those of unknown age count as the oldest: two of them made room.
    std::vector<HistoryEntry> all = state.entries();
    ASSERT_EQ(all.size(), keptSessions);
    EXPECT_EQ(all[0].name, here[0].name);
    EXPECT_EQ(all[1].name, here[1].name);
    EXPECT_EQ(readBytes(here[0].storePath), packed(second.editor().model.store));
    EXPECT_EQ(readBytes(here[1].storePath), packed(first.editor().model.store));
}

// The issue's own case: a session that still runs survives the sessions that start and end
// meanwhile, and after a SIGKILL --recover brings its picture back.
TEST(HistoryKeepRule, ARunningSessionIsNeverPruned) {
    TempFolder folder;
    ScopedStateHome state;
    const Bytes picture = pictureFile(11);
    folder.write("PIC.LGO", picture);
    test::ChildProcess driver = startDriver("lPIC.LGO<Enter>");
    std::string entry;
    for (int i = 0; i < 3000 && entry.empty(); ++i) {
        for (const HistoryEntry& e : state.here())
            if (readBytes(e.storePath) == picture) entry = e.name;
        if (entry.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(entry.empty());
    // As if it had run untouched for a month, with many sessions since.
    writtenAt(infoPathOf(state.folder(), entry), -30 * day);
    writtenAt(storePathOf(state.folder(), entry), -30 * day);
    addFillers(state.folder(), 55);
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    test::Run other("4<wait 3000><Esc>j");
    other.app->keepHistory = true;
    other.runAll();
    fs::current_path("..");
    EXPECT_TRUE(listed(state.folder(), entry));
    driver.signal(SIGKILL);
    driver.wait();

    test::Run recovered("", {"--recover"});
    recovered.app->keepHistory = true;
    ASSERT_TRUE(recovered.start());
    EXPECT_EQ(test::messageLine(recovered), "Sitzung wiederhergestellt");
    EXPECT_EQ(packed(recovered.editor().model.store), picture);
}

// The old BACKUP.LGO is dated by when it was kept: a month-old one among many entries stays.
TEST(HistoryKeepRule, AnOldBackupIsNotPrunedAtOnce) {
    TempFolder folder;
    ScopedStateHome state;
    const Bytes old = pictureFile(12);
    folder.write("BACKUP.LGO", old);
    writtenAt(folder.path() / "BACKUP.LGO", -30 * day);
    addFillers(state.folder(), 55);
    folder.write("PIC.LGO", pictureFile(13));
    test::Run run("lPIC.LGO<Enter><Esc>j");
    run.app->keepHistory = true;
    EXPECT_EQ(run.runAll(), 0);
    int kept = 0;
    for (const HistoryEntry& e : state.here())
        if (e.info.end == sessionEnds::oldBackup && readBytes(e.storePath) == old) ++kept;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(folder.read("BACKUP.LGO"), pictureFile(13));
}

// Where the backup would replace what the history cannot keep, or follow a link planted by
// another user in a shared folder, the file stays; the picture is in the history and its
// path is printed before the report.
TEST(HistoryHostile, BackupTargetsThatMustStay) {
    struct Case {
        const char* what;
        bool needsRoot;
        // Makes BACKUP.LGO (or the save's target) in the work folder; returns the file that
        // must stay as it is.
        std::function<fs::path(const fs::path& work, const fs::path& victim)> plant;
        std::string keys;
        FaultPlan faults;
        int status;
        bool historyPathPrinted;
    };
    const std::string quit = "lPIC.LGO<Enter><Esc>j";
    auto bigFile = [](const fs::path& work, const fs::path&) {
        writeBytes(work / "BACKUP.LGO", document(100 * 1024));
        return work / "BACKUP.LGO";
    };
    // A link to the victim's file (a logo file, else a 100 KB document); `foreign`: another
    // user's.
    auto link = [](const char* name, bool logo, bool foreign) {
        return [=](const fs::path& work, const fs::path& victim) {
            writeBytes(victim, logo ? pictureFile(21) : document(100 * 1024));
            fs::create_symlink(victim, work / name);
            if (foreign) {
                EXPECT_EQ(lchown((work / name).c_str(), otherUser, otherUser), 0);
            }
            return victim;
        };
    };
    auto aFifo = [](const fs::path& work, const fs::path&) {
        mkfifo((work / "BACKUP.LGO").c_str(), 0600);
        return work / "BACKUP.LGO";
    };
    const std::string save = "lPIC.LGO<Enter>sLINK.LGO<Enter>j";
    const FaultPlan createFails{"", "X.LGO", -1};
    auto ownLinkToDocument = link("BACKUP.LGO", false, false);
    auto foreignLinkToDocument = link("BACKUP.LGO", false, true);
    auto foreignLinkToLogo = link("BACKUP.LGO", true, true);
    auto foreignSaveName = link("LINK.LGO", true, true);
    const Case cases[] = {
        {.what = "a 100 KB file",
         .needsRoot = false,
         .plant = bigFile,
         .keys = quit,
         .faults = {},
         .status = 5,
         .historyPathPrinted = true},
        {.what = "a 100 KB file, the backup of a run-time error",
         .needsRoot = false,
         .plant = bigFile,
         .keys = "lPIC.LGO<Enter>sX.LGO<Enter>",
         .faults = createFails,
         .status = 5,
         .historyPathPrinted = true},
        {.what = "a FIFO",
         .needsRoot = false,
         .plant = aFifo,
         .keys = quit,
         .faults = {},
         .status = 5,
         .historyPathPrinted = true},
        {.what = "the user's own link to a 100 KB document",
         .needsRoot = false,
         .plant = ownLinkToDocument,
         .keys = quit,
         .faults = {},
         .status = 5,
         .historyPathPrinted = true},
        {.what = "another user's link to a document",
         .needsRoot = true,
         .plant = foreignLinkToDocument,
         .keys = quit,
         .faults = {},
         .status = 5,
         .historyPathPrinted = true},
        {.what = "another user's link to a logo file",
         .needsRoot = true,
         .plant = foreignLinkToLogo,
         .keys = quit,
         .faults = {},
         .status = 5,
         .historyPathPrinted = true},
        {.what = "another user's link as the name saved to",
         .needsRoot = true,
         .plant = foreignSaveName,
         .keys = save,
         .faults = {},
         .status = 5,
         .historyPathPrinted = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && lacksSecondUser(c.what)) continue;
        TempFolder folder;
        ScopedStateHome state;
        const fs::path work = sharedFolder(folder);
        fs::create_directory(folder.path() / "victim");
        const fs::path mustStay = c.plant(work, folder.path() / "victim" / "DOC.LGO");
        const bool fifo = fs::is_fifo(mustStay);
        const Bytes before = fifo ? Bytes{} : readBytes(mustStay);
        const Bytes picture = pictureFile(22);
        writeBytes(work / "PIC.LGO", picture);
        fs::current_path(work);
        test::Run run(c.keys, {}, c.faults);
        run.app->keepHistory = true;
        run.runAll();
        fs::current_path(folder.path());
        EXPECT_EQ(run.status, c.status) << run.output;
        if (fifo)
            EXPECT_TRUE(fs::is_fifo(mustStay));
        else
            EXPECT_EQ(readBytes(mustStay), before);
        std::vector<HistoryEntry> entries = state.entries();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(readBytes(entries[0].storePath), picture);
        bool printed = run.output.find(entries[0].storePath + "\n") != std::string::npos;
        EXPECT_EQ(printed, c.historyPathPrinted) << run.output;
    }
}

// The links that the rule for shared folders lets the backup follow are followed as before.
TEST(HistoryHostile, LinksInASharedFolderThatAreFollowed) {
    struct Case {
        const char* what;
        bool needsRoot;
        uid_t linkOwner;  // of the link; the folder is the test's own
    };
    const Case cases[] = {
        {.what = "the user's own link", .needsRoot = false, .linkOwner = geteuid()},
        {.what = "the folder owner's link", .needsRoot = true, .linkOwner = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && lacksSecondUser(c.what)) continue;
        TempFolder folder;
        ScopedStateHome state;
        const fs::path work = sharedFolder(folder);
        const fs::path target = folder.path() / "MINE.LGO";
        const Bytes old = pictureFile(31);
        writeBytes(target, old);
        fs::create_symlink(target, work / "BACKUP.LGO");
        ASSERT_EQ(lchown((work / "BACKUP.LGO").c_str(), c.linkOwner, c.linkOwner), 0);
        writeBytes(work / "PIC.LGO", pictureFile(32));
        fs::current_path(work);
        test::Run run("lPIC.LGO<Enter><Esc>j");
        run.app->keepHistory = true;
        EXPECT_EQ(run.runAll(), 0) << run.output;
        fs::current_path(folder.path());
        EXPECT_TRUE(fs::is_symlink(work / "BACKUP.LGO"));
        EXPECT_EQ(readBytes(target), pictureFile(32));
        bool oldKept = false;
        for (const HistoryEntry& e : state.entries())
            oldKept =
                oldKept || (e.info.end == sessionEnds::oldBackup && readBytes(e.storePath) == old);
        EXPECT_TRUE(oldKept);
    }
}

// Links planted at the names the history's writers once used truncate nothing: the idle
// write and the crash-time write make new files of names nobody can foresee.
TEST(HistoryHostile, PlantedNamesInTheHistoryFolder) {
    for (bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "the crash-time write" : "the idle write");
        TempFolder folder;
        ScopedStateHome state;
        const Bytes victim = document(100 * 1024);
        writeBytes(folder.path() / "DOC", victim);
        const Bytes first = pictureFile(41), second = pictureFile(42);
        folder.write("A.LGO", first);
        folder.write("B.LGO", second);
        // At the fixed names the writers once used, and at the store file itself.
        auto plant = [&](const HistoryEntry& e) {
            for (const std::string& path :
                 {e.storePath + ".tmp", e.infoPath + ".tmp", e.storePath}) {
                fs::remove(path);
                fs::create_symlink(folder.path() / "DOC", path);
            }
        };
        if (!crash) {
            test::Run run("lA.LGO<Enter><wait 3000>lB.LGO<Enter><wait 3000><Esc>j");
            run.app->keepHistory = true;
            ASSERT_TRUE(run.start());
            bool planted = false;
            while (run.pass()) {
                std::vector<HistoryEntry> here = state.here();
                if (!planted && !here.empty()) {
                    plant(here[0]);
                    planted = true;
                }
            }
            EXPECT_TRUE(planted);
        } else {
            test::ChildProcess driver = startDriver("lB.LGO<Enter>");
            bool planted = false;
            for (int i = 0; i < 3000 && !planted; ++i) {
                std::vector<HistoryEntry> here = state.here();
                if (!here.empty() && readBytes(here[0].storePath) == second) {
                    plant(here[0]);
                    planted = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            driver.signal(planted ? SIGSEGV : SIGKILL);
            ASSERT_TRUE(planted);
            driver.wait();
        }
        EXPECT_EQ(readBytes(folder.path() / "DOC"), victim);
        std::vector<HistoryEntry> here = state.here();
        ASSERT_EQ(here.size(), 1u);
        EXPECT_EQ(readBytes(here[0].storePath), second);
        EXPECT_FALSE(fs::is_symlink(here[0].storePath));
        EXPECT_EQ(here[0].info.end, crash ? sessionEnds::crash : sessionEnds::quit);
        for (const auto& f : fs::directory_iterator(state.folder()))
            EXPECT_NE(f.path().filename().string().rfind(".quenvard-", 0), 0u) << f.path();
    }
}

// A history folder that is not the user's own, or that others may write to, is refused with
// a message; the next place is used.
TEST(HistoryHostile, AHistoryFolderNotTheUsers) {
    struct Case {
        const char* what;
        bool needsRoot;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {.what = "open to others",
         .needsRoot = false,
         .spoil = [](const std::string& f) { chmod(f.c_str(), 0777); }},
        {.what = "another user's",
         .needsRoot = true,
         .spoil =
             [](const std::string& f) { EXPECT_EQ(chown(f.c_str(), otherUser, otherUser), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && lacksSecondUser(c.what)) continue;
        TempFolder folder;
        ScopedStateHome state;
        const std::string oldHome = std::getenv("HOME");
        setenv("HOME", folder.path().c_str(), 1);
        ASSERT_TRUE(makeFolders(state.folder()));
        c.spoil(state.folder());
        folder.write("PIC.LGO", pictureFile(51));
        test::DriverResult result = test::runDriver("lPIC.LGO<Enter><Esc>j", {});
        setenv("HOME", oldHome.c_str(), 1);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("session history folder " + state.folder() + " refused"),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(fs::is_empty(state.folder()));
        const std::string fallback = (folder.path() / ".local/state/quenvard").string();
        std::vector<HistoryEntry> entries = listHistory(fallback);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(readBytes(entries[0].storePath), pictureFile(51));
    }
}

// Where the history goes with no usable home: the account's home, then a private folder
// under TMPDIR.
TEST(HistoryHostile, HistoryPlaceWithoutAHome) {
    TempFolder folder;
    const std::string base = folder.path().string();
    const std::string uid = std::to_string(geteuid());
    fs::create_directory(base + "/blocked");
    std::ofstream(base + "/blocked/.local") << "a file where a folder would go";
    struct Case {
        const char* what;
        StatePlaces places;
        std::string folder;  // "" where it is a fresh one under the temporary folder
        bool noted;
    };
    const Case cases[] = {
        {.what = "the state home",
         .places = {base + "/state", base + "/home", base + "/account", base},
         .folder = base + "/state/quenvard",
         .noted = false},
        {.what = "a relative state home",
         .places = {"state", base + "/home", base + "/account", base},
         .folder = base + "/home/.local/state/quenvard",
         .noted = false},
        {.what = "no HOME: the account's home",
         .places = {"", "", base + "/account", base},
         .folder = base + "/account/.local/state/quenvard",
         .noted = true},
        {.what = "nothing there: TMPDIR",
         .places = {"", "", base + "/blocked", base + "/tmp"},
         .folder = base + "/tmp/quenvard-" + uid,
         .noted = true},
        {.what = "TMPDIR's folder open to others: a fresh one",
         .places = {"", "", "", base + "/open"},
         .folder = "",
         .noted = true},
        {.what = "TMPDIR's folder a link: a fresh one",
         .places = {"", "", "", base + "/linked"},
         .folder = "",
         .noted = true},
    };
    fs::create_directories(base + "/tmp");
    fs::create_directories(base + "/open/quenvard-" + uid);
    chmod((base + "/open/quenvard-" + uid).c_str(), 0777);
    // A link planted under the fixed name, even to a private folder of the user's.
    fs::create_directories(base + "/linked");
    fs::create_directories(base + "/mine");
    chmod((base + "/mine").c_str(), 0700);
    fs::create_directory_symlink(base + "/mine", base + "/linked/quenvard-" + uid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryPlace place = openHistoryPlace(c.places);
        if (c.folder.empty()) {
            EXPECT_EQ(place.folder.rfind(c.places.tempFolder + "/quenvard-" + uid + "-", 0), 0u)
                << place.folder;
        } else {
            EXPECT_EQ(place.folder, c.folder);
        }
        std::string why;
        EXPECT_TRUE(ownPrivateFolder(place.folder, why)) << why;
        struct stat st {};
        ASSERT_EQ(stat(place.folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        bool noted = false;
        for (const std::string& note : place.notes)
            noted = noted || note == "session history kept in " + place.folder;
        EXPECT_EQ(noted, c.noted);
    }
}

// The case, as another user: no HOME (cron, env -i), a folder it may not write to.
// The picture goes to a private folder under TMPDIR, whose path is printed.
TEST(HistoryHostile, NoHomeAndAReadOnlyFolder) {
    if (!root()) GTEST_SKIP() << "needs a second user: run as root";
    struct passwd* account = getpwuid(otherUser);
    if (!account || access(account->pw_dir, F_OK) == 0) GTEST_SKIP() << "nobody has a home here";
    TempFolder folder;
    chmod(folder.path().c_str(), 0755);
    const fs::path work = folder.path() / "work";
    const fs::path temp = folder.path() / "tmp";
    fs::create_directories(work);
    fs::create_directories(temp);
    chmod(temp.c_str(), 01777);
    const Bytes picture = pictureFile(61);
    writeBytes(work / "PIC.LGO", picture);
    std::ofstream(folder.path() / "keys.txt") << "lPIC.LGO<Enter><Esc>j";
    test::ChildRun run;
    run.argv = {QUENVARD_HEADLESS, "--seed", "1", "--keys", (folder.path() / "keys.txt").string()};
    run.folder = work.string();
    run.ownHome = false;
    run.emptyEnvironment = true;
    run.environment = {{"TMPDIR", temp.string()}};
    run.user = static_cast<int>(otherUser);
    const test::ChildResult result = test::runChild(run);
    const std::string& out = result.out;
    const std::string& err = result.err;
    ASSERT_GE(result.status, 0);
    EXPECT_EQ(result.status, 5) << out << err;
    const std::string history = (temp / ("quenvard-" + std::to_string(otherUser))).string();
    EXPECT_NE(err.find("session history kept in " + history), std::string::npos) << err;
    std::vector<HistoryEntry> entries = listHistory(history);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(readBytes(entries[0].storePath), picture);
    EXPECT_NE(out.find(entries[0].storePath + "\n"), std::string::npos) << out;
    struct stat st {};
    ASSERT_EQ(stat(history.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, otherUser);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// --restore writes only a whole store; anything else leaves FILE as it was.
TEST(HistoryHostile, RestoreOnlyAWholeStore) {
    struct Case {
        const char* what;
        std::function<void(const std::string& store)> spoil;
    };
    const Case cases[] = {
        {.what = "cut to 100 bytes",
         .spoil = [](const std::string& s) { fs::resize_file(s, 100); }},
        {.what = "grown to 9000 bytes",
         .spoil = [](const std::string& s) { fs::resize_file(s, 9000); }},
        {.what = "a FIFO",
         .spoil =
             [](const std::string& s) {
                 fs::remove(s);
                 mkfifo(s.c_str(), 0600);
             }},
        {.what = "a folder",
         .spoil =
             [](const std::string& s) {
                 fs::remove(s);
                 fs::create_directory(s);
             }},
        {.what = "missing", .spoil = [](const std::string& s) { fs::remove(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ScopedStateHome state;
        state.addSession(pictureFile(71));
        std::vector<HistoryEntry> entries = state.entries();
        ASSERT_EQ(entries.size(), 1u);
        c.spoil(entries[0].storePath);
        const Bytes mine = document(5000);
        folder.write("OUT.LGO", mine);
        test::ToolResult result = test::runTool({"history", "--restore", "1", "-o", "OUT.LGO"});
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find("session 1 is not a whole store"), std::string::npos)
            << result.err;
        EXPECT_EQ(folder.read("OUT.LGO"), mine);
    }
}

TEST(HistoryHostile, RestoreSaysTheRange) {
    TempFolder folder;
    ScopedStateHome state;
    struct Case {
        const char* number;
        int sessions;
        const char* says;
    };
    const Case cases[] = {
        {.number = "0", .sessions = 3, .says = "history: no session 0; they are 1 to 3"},
        {.number = "4", .sessions = 3, .says = "history: no session 4; they are 1 to 3"},
        {.number = "-2", .sessions = 3, .says = "history: no session -2; they are 1 to 3"},
        {.number = "2", .sessions = 1, .says = "history: no session 2; 1 is the only one kept"},
        {.number = "1", .sessions = 0, .says = "history: no session 1; none are kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        fs::remove_all(state.folder());
        for (int i = 0; i < c.sessions; ++i)
            state.addSession(pictureFile(80 + static_cast<uint32_t>(i)));
        ASSERT_EQ(state.entries().size(), static_cast<size_t>(c.sessions));
        test::ToolResult result =
            test::runTool({"history", "--restore", c.number, "-o", "OUT.LGO"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, std::string("quenvard-tool: ") + c.says + "\n");
        EXPECT_FALSE(folder.exists("OUT.LGO"));
    }
}

TEST(HistoryHostile, ControlCharactersEscaped) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {.text = "plain /home/dg0abc", .shown = "plain /home/dg0abc"},
        {.text = "\x1b]0;owned\x07", .shown = "\\x1b]0;owned\\x07"},
        {.text = "\x1b[2J\r\n\t", .shown = "\\x1b[2J\\x0d\\x0a\\x09"},
        {.text = "back\\slash", .shown = "back\\\\slash"},
        {.text = "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac", .shown = "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac"},
        {.text = "c1 \xc2\x9b"
                 "31m",
         .shown = "c1 \\xc2\\x9b31m"},
        {.text = "8-bit \x9b"
                 "31m del \x7f",
         .shown = "8-bit \\x9b31m del \\x7f"},
        {.text = "overlong \xc0\xaf cut \xe2\x82", .shown = "overlong \\xc0\\xaf cut \\xe2\\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown);

    // The listing shows a folder name with escape sequences in it escaped.
    TempFolder folder;
    ScopedStateHome state;
    const std::string hostile = "work\x1b[31m\x07";
    fs::create_directory(hostile);
    fs::current_path(hostile);
    state.addSession(pictureFile(91));
    fs::current_path(folder.path());
    test::ToolResult list = test::runTool({"history"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(list.out.find('\x07'), std::string::npos);
    EXPECT_NE(list.out.find("work\\x1b[31m\\x07"), std::string::npos) << list.out;

    // So do the tool's messages about files.
    test::ToolResult missing = test::runTool({"info", "GONE\x1b[2J.LGO"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos);
    EXPECT_NE(missing.err.find("GONE\\x1b[2J.LGO"), std::string::npos) << missing.err;
    // And its reports about them.
    folder.write("PIC\x1b[2J.LGO", pictureFile(92));
    test::ToolResult info = test::runTool({"info", "PIC\x1b[2J.LGO"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.find('\x1b'), std::string::npos);
    EXPECT_NE(info.out.find("PIC\\x1b[2J.LGO: "), std::string::npos) << info.out;
}

}  // namespace
}  // namespace qv
