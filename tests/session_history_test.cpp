// The session history: written while the program waits for keys and at every end, so that no
// way of ending loses more than two seconds of work; --recover, the message after an unclean
// end, old backups kept, and the history path when BACKUP.LGO cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "files/history_folder.h"
#include "files/store_file.h"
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

// The start after a session here broke off: a question, or with a start file a message.
const char* const brokeQuestion =
    "Abgebrochen: zur\x81"
    "ckholen ? (j/n)";
const char* const brokeMessage = "Sitzung abgebrochen: --recover";
// Long enough that the driver is still in it when the test ends it.
const std::string endlessWait = "<wait 2000000000>";

Bytes packed(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

// A store file with row 0 empty, so that loading it and saving again gives the same bytes.
Bytes pictureFile(uint32_t seed) {
    PictureStore store;
    test::fillRandom(store, seed);
    return packed(store);
}

std::string end(const HistoryEntry& entry) {
    return entry.info.end;
}

// The windowless program started in the current folder, its output in out.txt and err.txt.
test::ChildProcess startDriver(const std::string& keys,
                               const std::vector<std::string>& arguments = {}) {
    std::ofstream("keys.txt", std::ios::binary) << keys;
    test::ChildRun run;
    run.argv = {QUENVARD_HEADLESS, "--seed", "1", "--keys", "keys.txt"};
    if (!arguments.empty()) run.argv.push_back("--");
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.ownHome = false;
    run.outputFile = "out.txt";
    run.errorFile = "err.txt";
    return test::ChildProcess(run);
}

// Waits (a generous while, not a measure of speed) until the history holds `bytes` for a
// session started here.
bool waitForEntry(const ScopedStateHome& state, const Bytes& bytes) {
    for (int i = 0; i < 3000; ++i) {
        for (const HistoryEntry& e : state.here())
            if (readBytes(e.storePath) == bytes) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The in-process editor with the history kept, as the programs keep it.
struct KeptRun : test::Run {
    explicit KeptRun(const std::string& keys, std::vector<std::string> args = {})
        : test::Run(keys, std::move(args)) {
        app->keepHistory = true;
    }
};

// After every key the history file holds the store as it was at some moment of the last two
// seconds (of the virtual clock), and two writes are at least a second apart.
TEST(SessionHistory, WrittenWhileIdleWithinTwoSecondsAtMostOnceASecond) {
    TempFolder folder;
    ScopedStateHome state;
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += "4<Right><wait 150>";
    keys += "<wait 3000>";
    KeptRun run(keys);
    ASSERT_TRUE(run.start());
    // The store after each key and from when it held.
    std::vector<std::pair<long long, Bytes>> stores{
        {run.headless.nowMs(), packed(run.editor().model.store)}};
    std::vector<long long> writes;
    Bytes onDisk;
    while (run.pass()) {
        long long now = run.headless.nowMs();
        stores.push_back({now, packed(run.editor().model.store)});
        std::vector<HistoryEntry> entries = state.here();
        if (entries.empty()) continue;
        ASSERT_EQ(entries.size(), 1u);
        Bytes bytes = readBytes(entries[0].storePath);
        if (bytes != onDisk) writes.push_back(now);
        onDisk = bytes;
        bool recent = false;
        for (size_t k = 0; k < stores.size(); ++k) {
            long long until = k + 1 < stores.size() ? stores[k + 1].first : now;
            if (stores[k].second == bytes && until >= now - 2000) recent = true;
        }
        EXPECT_TRUE(recent) << "at " << now << " ms the history is older than two seconds";
    }
    ASSERT_GE(writes.size(), 2u);
    // Seen after each key, which come 150 ms apart: a second between writes shows as more
    // than 850 ms.
    for (size_t i = 1; i < writes.size(); ++i) EXPECT_GT(writes[i] - writes[i - 1], 850);
    // The closing wait leaves the last store written; the run ended by the script is not
    // clean.
    std::vector<HistoryEntry> entries = state.here();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(readBytes(entries[0].storePath), packed(run.editor().model.store));
    EXPECT_EQ(end(entries[0]), sessionEnds::running);
    EXPECT_FALSE(entries[0].info.clean());
}

// Nothing is written for a session that never held anything, nor inside a key's work.
TEST(SessionHistory, NothingWrittenWithoutAWaitOrAPicture) {
    const char* scripts[] = {"", "<wait 5000>", "4<Right>4", "<wait 5000><Esc>j"};
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        TempFolder folder;
        ScopedStateHome state;
        KeptRun run(keys);
        run.runAll();
        EXPECT_TRUE(state.entries().empty());
    }
}

TEST(SessionHistory, KeepsTheLastFiftySessions) {
    TempFolder folder;
    ScopedStateHome state;
    ASSERT_TRUE(makeFolders(state.folder()));
    constexpr int older = 55;
    for (int i = 0; i < older; ++i) {
        std::string name = historyEntryName({1000000000 + i, 0}, 100 + i);
        SessionInfo info;
        info.pid = 100 + i;
        info.started = 1000000000 + i;
        info.end = sessionEnds::quit;
        info.folder = "/elsewhere";
        std::ofstream(infoPathOf(state.folder(), name)) << formatSessionInfo(info);
        std::ofstream(storePathOf(state.folder(), name)) << std::string(storeFileSize, '\0');
        // Written longer ago than the week that is kept whatever the count.
        for (const std::string& path :
             {infoPathOf(state.folder(), name), storePathOf(state.folder(), name)})
            fs::last_write_time(
                path, fs::file_time_type::clock::now() - std::chrono::hours(24 * (30 + older - i)));
    }
    KeptRun run("4<wait 3000>");
    run.runAll();
    std::vector<HistoryEntry> entries = state.entries();
    ASSERT_EQ(entries.size(), keptSessions);
    EXPECT_EQ(entries[0].info.folder, fs::current_path().string());
    // The six oldest went, with their store files.
    EXPECT_EQ(entries.back().info.pid, 100 + older - int(keptSessions) + 1);
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(state.folder())) files += f.is_regular_file();
    EXPECT_EQ(files, 2 * keptSessions);
}

// Every way the windowless program can be ended from outside, during a wait after a change:
// the history holds the picture; how it ended decides whether the next start here asks.
TEST(SessionHistory, EveryWayOutKeepsThePicture) {
    struct Case {
        int sig;
        bool diesOfIt;      // ends by the signal; else with status 0 through the quit
        const char* end;    // as the history tells it
        bool messageAfter;  // the next start here asks to bring the session back
    };
    const Case cases[] = {
        {.sig = SIGKILL, .diesOfIt = true, .end = sessionEnds::running, .messageAfter = true},
        {.sig = SIGSEGV, .diesOfIt = true, .end = sessionEnds::crash, .messageAfter = true},
        {.sig = SIGBUS, .diesOfIt = true, .end = sessionEnds::crash, .messageAfter = true},
        {.sig = SIGABRT, .diesOfIt = true, .end = sessionEnds::crash, .messageAfter = true},
        {.sig = SIGQUIT, .diesOfIt = false, .end = sessionEnds::quit, .messageAfter = false},
        {.sig = SIGTERM, .diesOfIt = false, .end = sessionEnds::quit, .messageAfter = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.sig));
        TempFolder folder;
        ScopedStateHome state;
        const Bytes picture = pictureFile(static_cast<uint32_t>(c.sig));
        folder.write("PIC.LGO", picture);
        test::ChildProcess driver = startDriver("lPIC.LGO<Enter>" + endlessWait);
        bool written = waitForEntry(state, picture);
        driver.signal(c.sig);
        const test::ChildResult& result = driver.wait();
        ASSERT_TRUE(written);
        if (c.diesOfIt) {
            ASSERT_EQ(result.signal, c.sig);
        } else {
            ASSERT_EQ(result.signal, 0);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(folder.read("BACKUP.LGO"), picture);
        }
        std::vector<HistoryEntry> entries = state.here();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(end(entries[0]), c.end);
        EXPECT_EQ(readBytes(entries[0].storePath), picture);

        test::Run next("");
        next.app->keepHistory = true;
        ASSERT_TRUE(next.start());
        EXPECT_EQ(test::messageLine(next), c.messageAfter ? brokeQuestion : "");
    }
}

// After a session here was killed, the start asks whether to bring it back: "j" does what
// --recover does, "n" starts empty; either way the session stays in the history, and the
// keys after the answer run as usual. A start file keeps its picture and only says so.
TEST(SessionHistory, StartAfterAKilledSessionAsksToBringItBack) {
    struct Case {
        const char* keys;
        std::vector<std::string> arguments;
        bool recovered;
        const char* message;
    };
    const Case cases[] = {
        {.keys = "j<F2>",
         .arguments = {},
         .recovered = true,
         .message = "Sitzung wiederhergestellt"},
        {.keys = "n<F2>", .arguments = {}, .recovered = false, .message = ""},
        // Other keys do not answer.
        {.keys = "x4<Esc>n<F2>", .arguments = {}, .recovered = false, .message = ""},
        {.keys = "<F2>", .arguments = {"OTHER.LGO"}, .recovered = false, .message = brokeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        ScopedStateHome state;
        const Bytes picture = pictureFile(9);
        const Bytes other = pictureFile(10);
        folder.write("PIC.LGO", picture);
        folder.write("OTHER.LGO", other);
        test::ChildProcess driver = startDriver("lPIC.LGO<Enter>" + endlessWait);
        bool written = waitForEntry(state, picture);
        driver.signal(SIGKILL);
        ASSERT_EQ(driver.wait().signal, SIGKILL);
        ASSERT_TRUE(written);

        KeptRun run(c.keys, c.arguments);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::messageLine(run), c.message);
        const Bytes expected = c.recovered           ? picture
                               : c.arguments.empty() ? Bytes(storeFileSize, 0)
                                                     : other;
        EXPECT_EQ(packed(run.editor().model.store), expected);
        run.pass();
        EXPECT_EQ(run.state().logo, 1) << "the key after the answer ran";
        std::vector<HistoryEntry> entries = state.here();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(readBytes(entries[0].storePath), picture);
    }
    // Kept after "n", it is asked for again at the next start, and "j" brings it back then.
    TempFolder folder;
    ScopedStateHome state;
    const Bytes picture = pictureFile(11);
    folder.write("PIC.LGO", picture);
    test::ChildProcess driver = startDriver("lPIC.LGO<Enter>" + endlessWait);
    ASSERT_TRUE(waitForEntry(state, picture));
    driver.signal(SIGKILL);
    driver.wait();
    KeptRun("n").runAll();
    KeptRun again("j");
    ASSERT_TRUE(again.start());
    EXPECT_EQ(packed(again.editor().model.store), picture);
}

// --recover starts with the store and mode of the newest earlier session started here.
TEST(SessionHistory, RecoverBringsBackTheLastSessionHere) {
    struct Case {
        const char* file;
        bool film;
    };
    for (const Case& c : {Case{"PIC.LGO", false}, Case{"PIC.FLM", true}}) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        ScopedStateHome state;
        const Bytes older = pictureFile(1);
        // Under the cursor's start place too, which start-up paints.
        Bytes newer = pictureFile(2);
        newer[storeFileOffset(0, 1, 0)] |= static_cast<uint8_t>(3 << storeFileShift(0));
        folder.write("OLD.LGO", older);
        folder.write(c.file, newer);
        // An earlier session elsewhere, then two here; the last one's script just ends.
        fs::create_directory("elsewhere");
        fs::current_path("elsewhere");
        KeptRun("lOLD.LGO<Enter><wait 3000>").runAll();
        fs::current_path("..");
        KeptRun("lOLD.LGO<Enter><wait 3000><Esc>j").runAll();
        KeptRun(std::string("l") + c.file + "<Enter><wait 3000>").runAll();

        KeptRun run("<Esc>j", {"--recover"});
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::messageLine(run), "Sitzung wiederhergestellt");
        EXPECT_EQ(run.state().filmMode, c.film);
        EXPECT_EQ(test::labelWord(run), c.film ? ":Film" : ":Logo");
        EXPECT_EQ(packed(run.editor().model.store), newer);
        while (run.pass()) {
        }
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(folder.read("BACKUP.LGO"), newer);
    }
}

TEST(SessionHistory, RecoverWithNothingToRecover) {
    TempFolder folder;
    ScopedStateHome state;
    KeptRun run("", {"--recover", "/0"});
    ASSERT_TRUE(run.start());
    EXPECT_EQ(test::messageLine(run), "Keine Sitzung hier");
    EXPECT_EQ(packed(run.editor().model.store), Bytes(storeFileSize, 0));
    EXPECT_EQ(run.state().firstRow, 0);
}

// Before BACKUP.LGO is replaced by other bytes, the old one goes into the history, once.
TEST(SessionHistory, OldBackupKeptBeforeItIsReplaced) {
    struct Case {
        const char* what;
        Bytes old;
    };
    const Case cases[] = {{.what = "a store", .old = pictureFile(7)},
                          {.what = "a short file", .old = Bytes{'o', 'l', 'd'}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ScopedStateHome state;
        folder.write("BACKUP.LGO", c.old);
        folder.write("PIC.LGO", pictureFile(8));
        KeptRun("lPIC.LGO<Enter><Esc>j").runAll();
        KeptRun("lPIC.LGO<Enter><Esc>j").runAll();  // the backup does not change: nothing kept
        std::vector<HistoryEntry> entries = state.here();
        ASSERT_EQ(entries.size(), 3u);
        int kept = 0;
        for (const HistoryEntry& e : entries) {
            if (end(e) != sessionEnds::oldBackup) continue;
            ++kept;
            EXPECT_EQ(readBytes(e.storePath), c.old);
        }
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(folder.read("BACKUP.LGO"), pictureFile(8));
    }
}

// A run that ends on a run-time error before anything changed leaves an existing backup.
TEST(SessionHistory, ErrorBeforeAnyChangeLeavesTheBackup) {
    for (bool backupThere : {true, false}) {
        SCOPED_TRACE(backupThere ? "backup there" : "no backup");
        TempFolder folder;
        ScopedStateHome state;
        fs::create_directory("char");
        // The start-up font preview reads a font file that is cut short.
        for (const char* name : {"char/FIXRUND.FN1", "char/FIXRUND.FN2", "char/FIXRUND.FN3"})
            folder.write(name, Bytes(100, 0x1B));
        const Bytes old = pictureFile(3);
        if (backupThere) folder.write("BACKUP.LGO", old);
        test::DriverResult result = test::runDriver("", {});
        EXPECT_EQ(result.status, 100) << result.out;
        EXPECT_EQ(folder.read("BACKUP.LGO"), backupThere ? old : Bytes(storeFileSize, 0));
    }
}

// When BACKUP.LGO cannot be written, the line before the report names the history file that
// holds the picture.
TEST(SessionHistory, HistoryPathWhenTheBackupFails) {
    struct Case {
        const char* what;
        std::function<void()> fault;  // made after loading the picture
        std::vector<std::string> arguments;
        FaultPlan faults;
    };
    const Case cases[] = {
        {.what = "a folder named BACKUP.LGO",
         .fault = [] { fs::create_directory("BACKUP.LGO"); },
         .arguments = {},
         .faults = {}},
        {.what = "the current folder removed",
         .fault = [] { fs::remove_all(fs::current_path()); },
         .arguments = {},
         .faults = {}},
        {.what = "create fails",
         .fault = [] {},
         .arguments = {},
         .faults = FaultPlan{"", "BACKUP.LGO", -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ScopedStateHome state;
        fs::create_directory("work");
        fs::current_path("work");
        const std::string here = fs::current_path().string();
        const Bytes picture = pictureFile(4);
        folder.write("work/PIC.LGO", picture);
        test::Run run("lPIC.LGO<Enter><Esc>j", c.arguments, c.faults);
        run.app->keepHistory = true;
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.pass());
        c.fault();
        while (run.pass()) {
        }
        fs::current_path(folder.path());
        EXPECT_NE(run.status, 0);
        size_t lastLine = run.output.rfind('\n', run.output.size() - 2);
        ASSERT_NE(lastLine, std::string::npos) << run.output;
        EXPECT_EQ(run.output.compare(lastLine + 1, 14, "Runtime error "), 0) << run.output;
        size_t before = run.output.rfind('\n', lastLine - 1);
        std::string path = run.output.substr(before + 1, lastLine - before - 1);
        EXPECT_EQ(readBytes(path), picture) << run.output;
        ASSERT_EQ(state.entries().size(), 1u);
        EXPECT_EQ(state.entries()[0].storePath, path);
        EXPECT_EQ(state.entries()[0].info.folder, here);
    }
}

// quenvard-tool history lists the sessions newest first and writes one out.
TEST(SessionHistory, ToolListsAndRestores) {
    TempFolder folder;
    ScopedStateHome state;
    test::ToolResult empty = test::runTool({"history"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.out.find("No sessions kept in " + state.folder()), std::string::npos);

    PictureStore logos;
    logos.setCell(3, 5, 0, 2);
    logos.setCell(100, 7, 2, 1);
    PictureStore film;
    film.setCell(64 + 1, 4, 0, 3);   // frame 1
    film.setCell(192 + 2, 4, 0, 1);  // frame 3
    film.setCell(5, 9, 1, 2);        // frame 4
    film.setCell(70, 9, 1, 2);       // frame 5
    folder.write("A.LGO", packed(logos));
    folder.write("B.FLM", packed(film));
    KeptRun("lA.LGO<Enter><Esc>j").runAll();
    KeptRun("lB.FLM<Enter><wait 3000>").runAll();

    test::ToolResult list = test::runTool({"history"});
    EXPECT_EQ(list.status, 0) << list.err;
    std::istringstream lines(list.out);
    std::string header, newest, older;
    std::getline(lines, header);
    std::getline(lines, newest);
    std::getline(lines, older);
    const std::string here = fs::current_path().string();
    for (const char* part : {"1 ", " film ", "not ended", "frames 1 3-5", here.c_str()})
        EXPECT_NE(newest.find(part), std::string::npos) << part << " in " << newest;
    for (const char* part : {"2 ", " logo ", "ended (quit)", "logos 0 2", here.c_str()})
        EXPECT_NE(older.find(part), std::string::npos) << part << " in " << older;

    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* file;  // written from this
    };
    const Case cases[] = {
        {.arguments = {"history", "--restore", "1", "-o", "OUT1.FLM"},
         .status = 0,
         .file = "B.FLM"},
        {.arguments = {"history", "--restore", "2", "-o", "OUT2.LGO"},
         .status = 0,
         .file = "A.LGO"},
        {.arguments = {"history", "--restore", "3", "-o", "OUT3.LGO"},
         .status = 1,
         .file = nullptr},
        {.arguments = {"history", "--restore", "0", "-o", "OUT4.LGO"},
         .status = 1,
         .file = nullptr},
        {.arguments = {"history", "--restore", "1"}, .status = 2, .file = nullptr},
        {.arguments = {"history", "-o", "OUT5.LGO"}, .status = 2, .file = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size() > 2 ? c.arguments[2] : c.arguments.back());
        test::ToolResult result = test::runTool(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        const std::string& output = c.arguments.back();
        if (c.file)
            EXPECT_EQ(folder.read(output), folder.read(c.file));
        else
            EXPECT_FALSE(folder.exists(output));
    }
}

}  // namespace
}  // namespace qv
