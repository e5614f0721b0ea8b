// The editor among FIFOs, folders, links, modes, a file-size limit and a vanished folder: no
// open waits, a load that cannot open its file says why, a save keeps what the file was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "app/app.h"
#include "app/open_failure.h"
#include "platform/headless/key_script.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"
#include "support/tool_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::TempFolder;

// A clock that notes the message line at every wait.
class MessageClock : public Clock {
  public:
    MessageClock(HeadlessPlatform& inner, Display& display) : inner_(inner), display_(display) {}
    int32_t hundredths() override { return inner_.hundredths(); }
    void waitMs(int ms) override {
        waits.push_back({ms, test::messageText(display_)});
        inner_.waitMs(ms);
    }

    struct Wait {
        int ms;
        std::string message;
    };
    std::vector<Wait> waits;

  private:
    HeadlessPlatform& inner_;
    Display& display_;
};

std::set<std::string> entries(const fs::path& folder = ".") {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// The files every case starts from: special files under names the editor opens.
void makeSpecialFiles(const TempFolder& folder) {
    folder.write("PLAIN.LGO", Bytes(8192, 0x1B));
    ASSERT_EQ(mkfifo("PIPE.LGO", 0644), 0);
    ASSERT_EQ(mkfifo("PIPE.BMP", 0644), 0);
    fs::create_directory("DIR.LGO");
    fs::create_symlink("NOWHERE.LGO", "DANGLING.LGO");
    fs::create_symlink("LOOP.LGO", "LOOP.LGO");
}

TEST(LoadFailure, SaysWhyAndKeepsTheStore) {
    const struct {
        std::string keys;
        const char* message;  // nullptr: no message, no wait
        std::string failOpen;
    } cases[] = {
        {"lNONE.LGO<Enter>", "Nicht gefunden: NONE.LGO", ""},
        {"lNODIR/X.LGO<Enter>", "Nicht gefunden: NODIR/X.LGO", ""},
        {"lDANGLING.LGO<Enter>", "Nicht gefunden: DANGLING.LGO", ""},
        {"lLOOP.LGO<Enter>", "Nicht gefunden: LOOP.LGO", ""},
        {"lDIR.LGO<Enter>", "Keine Datei: DIR.LGO", ""},
        {"lPIPE.LGO<Enter>", "Keine Datei: PIPE.LGO", ""},
        {"lPLAIN.LGO<Enter>", "Kein Zugriff: PLAIN.LGO", "PLAIN.LGO"},
        {"LPIPE.BMP<Enter>", "Keine Datei: PIPE.BMP", ""},
        {"LNONE.BMP<Enter>", "Nicht gefunden: NONE.BMP", ""},
        // The list's end entry is no file: it says nothing, as Esc.
        {"l<Enter>+<Enter>", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        makeSpecialFiles(folder);
        HeadlessPlatform::Options options;
        options.script = parseKeyScript(c.keys);
        options.startMs = 0;
        HeadlessPlatform headless(options);
        Display display(headless);
        headless.attach(display);
        FileSystem files(FaultPlan{c.failOpen, "", -1});
        MessageClock clock(headless, display);
        Platform platform{display, headless, clock, files};
        App app(platform);
        ASSERT_TRUE(startUp(app, test::startOptions()));
        test::fillRandom(app.model.store, 5);
        const PictureStore before = app.model.store;
        clock.waits.clear();
        mainLoopPass(app);

        if (c.message) {
            ASSERT_EQ(clock.waits.size(), 1u);
            EXPECT_EQ(clock.waits[0].ms, openFailureMs);
            EXPECT_EQ(clock.waits[0].message, c.message);
        } else {
            EXPECT_TRUE(clock.waits.empty());
        }
        EXPECT_EQ(test::messageText(display), "");
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int x = 0; x < PictureStore::columns; ++x)
                for (int y = 1; y < PictureStore::rows; ++y)
                    ASSERT_EQ(app.model.store.cell(x, y, z), before.cell(x, y, z));
    }
}

test::ChildResult runDriver(const std::string& keys, long long fileSizeLimit = -1) {
    {
        std::ofstream out("keys.txt", std::ios::binary);
        out << keys;
    }
    test::ChildRun run;
    run.argv = {QUENVARD_HEADLESS, "--seed", "1", "--keys", "keys.txt"};
    run.fileSizeLimit = fileSizeLimit;
    test::ChildResult result = test::runChild(run);
    fs::remove("keys.txt");
    return result;
}

std::string lastLine(const std::string& out) {
    size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

// Opens that would wait for a writer, and creates that would replace or wait on a FIFO, end
// at once: a FIFO is no file.
TEST(FileKinds, NothingWaitsOnAFifo) {
    const struct {
        const char* what;
        std::string keys;
        int status;
        const char* report;  // the last line of the output, for a status other than 0
    } cases[] = {
        {"font file a FIFO", "aB<Enter><Esc>j", 0, nullptr},
        {"save onto a FIFO", "sPIPE.LGO<Enter>j", 5, "Runtime error 5 at create PIPE.LGO."},
        {"BMP export onto a FIFO", "SPIPE.BMP<Enter>", 5, "Runtime error 5 at create PIPE.BMP."},
        {"EPROM image onto a FIFO", "e27c128<Enter><Enter><Enter>PIPE.LGO<Enter>", 5,
         "Runtime error 5 at create PIPE.LGO."},
        {"save through a loop of links", "sLOOP.LGO<Enter>", 3,
         "Runtime error 3 at create LOOP.LGO."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        makeSpecialFiles(folder);
        ASSERT_EQ(mkfifo("NIX.LGO", 0644), 0);
        fs::create_directory("char");
        folder.write("char/FIXRUND.FN1", Bytes(8192, 0xFF));
        ASSERT_EQ(mkfifo("char/FIXRUND.FN2", 0644), 0);
        folder.write("char/FIXRUND.FN3", Bytes(8192, 0xFF));

        test::ChildResult result = runDriver(c.keys);
        EXPECT_EQ(result.status, c.status) << result.out;
        if (c.report) {
            EXPECT_EQ(lastLine(result.out), c.report);
        }
        for (const char* fifo : {"PIPE.LGO", "PIPE.BMP", "NIX.LGO", "char/FIXRUND.FN2"})
            EXPECT_TRUE(fs::is_fifo(fifo)) << fifo;
        EXPECT_FALSE(fs::exists("OUT.BIN"));
    }
}

// "s", "S" and "e" over a file of mode 0600, a link to a file in another folder, a hard link.
TEST(FileKinds, SavingKeepsWhatTheFileWas) {
    TempFolder folder;
    const Bytes old{'o', 'l', 'd'};
    fs::create_directory("SUB");
    for (const char* name : {"PRIVATE.LGO", "SHARED.LGO", "SUB/TARGET.LGO", "SUB/PIC.BMP"})
        folder.write(name, old);
    ASSERT_EQ(chmod("PRIVATE.LGO", 0600), 0);
    ASSERT_EQ(chmod("SUB/PIC.BMP", 0604), 0);
    fs::create_symlink("SUB/TARGET.LGO", "LINK.LGO");
    fs::create_symlink("SUB/PIC.BMP", "LINK.BMP");
    fs::create_hard_link("SHARED.LGO", "OTHER.LGO");
    folder.write("NIX.LGO", Bytes(8192, 0x11));
    folder.write("NIX.FLM", Bytes(8192, 0x22));
    bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown("PRIVATE.LGO", 4321, 4322), 0);
    }

    test::ChildResult result = runDriver(
        "sPRIVATE.LGO<Enter>jsLINK.LGO<Enter>jsSHARED.LGO<Enter>jSLINK.BMP<Enter>"
        "e27c128<Enter>+<Enter><Enter>LINK.LGO<Enter><Esc>j");
    ASSERT_EQ(result.status, 0) << result.out;

    const Bytes empty(8192, 0);
    EXPECT_EQ(folder.read("PRIVATE.LGO"), empty);
    struct stat st {};
    ASSERT_EQ(stat("PRIVATE.LGO", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
    EXPECT_TRUE(fs::is_symlink("LINK.LGO"));
    EXPECT_TRUE(fs::is_symlink("LINK.BMP"));
    // The EPROM image of NIX.LGO and NIX.FLM was the last thing written through LINK.LGO.
    Bytes image(16384, 0x22);
    std::fill_n(image.begin(), 8192, 0x11);
    EXPECT_EQ(folder.read("SUB/TARGET.LGO"), image);
    EXPECT_EQ(folder.read("SUB/PIC.BMP").size(), 4086u);
    ASSERT_EQ(stat("SUB/PIC.BMP", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(folder.read("SHARED.LGO"), empty);
    EXPECT_EQ(folder.read("OTHER.LGO"), old);
    // Nothing else, and no temporary file, in either folder.
    EXPECT_EQ(entries(),
              (std::set<std::string>{"PRIVATE.LGO", "SHARED.LGO", "OTHER.LGO", "LINK.LGO",
                                     "LINK.BMP", "NIX.LGO", "NIX.FLM", "SUB", "BACKUP.LGO"}));
    EXPECT_EQ(entries("SUB"), (std::set<std::string>{"TARGET.LGO", "PIC.BMP"}));
}

// A write-protected file is not replaced behind its back (root may write any file).
TEST(FileKinds, WriteProtectedFileStays) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write a write-protected file";
    TempFolder folder;
    const Bytes old{'o', 'l', 'd'};
    folder.write("RO.LGO", old);
    ASSERT_EQ(chmod("RO.LGO", 0444), 0);
    test::ChildResult result = runDriver("sRO.LGO<Enter>");
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(lastLine(result.out), "Runtime error 5 at create RO.LGO.");
    EXPECT_EQ(folder.read("RO.LGO"), old);
}

// A file-size limit below a store file: the save is error 101, not death by SIGXFSZ, and
// leaves the old file and no part of the new one.
TEST(FileKinds, FileSizeLimitIsAWriteError) {
    TempFolder folder;
    const Bytes old{'o', 'l', 'd'};
    folder.write("A.LGO", old);
    test::ChildResult result = runDriver("sA.LGO<Enter>j", 2048);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 101);
    EXPECT_EQ(lastLine(result.out), "Runtime error 101 at write A.LGO.");
    EXPECT_EQ(folder.read("A.LGO"), old);
    for (const std::string& name : entries())
        EXPECT_TRUE(name == "A.LGO" || name == "BACKUP.LGO") << name;
    if (folder.exists("BACKUP.LGO")) {
        EXPECT_EQ(folder.read("BACKUP.LGO").size(), 8192u);
    }
}

// Saves killed at random moments: the file saved over is always whole, the old bytes or the
// new. An unnamed temporary file goes with the process; one that got its hidden name just
// before the kill is removed by the next save into that folder.
TEST(FileKinds, KilledSavesLeaveNothingBehind) {
    TempFolder folder;
    folder.write("A.LGO", Bytes(8192, 0x77));
    // The first save asks before it replaces A.LGO; the others save the file it made current.
    std::string keys = "sA.LGO<Enter>j";
    for (int n = 1; n < 300; ++n) keys += "sA.LGO<Enter>";
    {
        std::ofstream out("keys.txt", std::ios::binary);
        out << keys;
    }
    std::mt19937 random(11);
    for (int kill = 0; kill < 30; ++kill) {
        test::ChildRun run;
        run.argv = {QUENVARD_HEADLESS, "--keys", "keys.txt"};
        run.ownHome = false;
        test::ChildProcess driver(run);
        ASSERT_GT(driver.pid(), 0);
        usleep(static_cast<useconds_t>(2000 + random() % 40000));
        driver.signal(SIGKILL);
        driver.wait();
        Bytes now = folder.read("A.LGO");
        ASSERT_TRUE(now == Bytes(8192, 0x77) || now == Bytes(8192, 0)) << "kill " << kill;
    }
    test::ChildResult result = runDriver("sA.LGO<Enter>j");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(folder.read("A.LGO"), Bytes(8192, 0));
    EXPECT_EQ(entries(), (std::set<std::string>{"A.LGO"}));
}

// The current folder removed while the editor runs: a save there is error 3.
TEST(FileKinds, VanishedFolderIsError3) {
    TempFolder folder;
    fs::path gone = folder.path() / "gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    test::Run run("sA.LGO<Enter>");
    ASSERT_TRUE(run.start());
    fs::remove(gone);
    while (run.pass()) {
    }
    fs::current_path(folder.path());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(std::regex_match(lastLine(run.output),
                                 std::regex("Runtime error 3 at (create|close) A.LGO.")))
        << run.output;
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace qv
