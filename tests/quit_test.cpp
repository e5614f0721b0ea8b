#include "app/quit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

#include "files/store_file.h"
#include "support/child_run.h"
#include "support/headless_run.h"

namespace qv {
namespace {

using test::TempFolder;

// Compared byte for byte. The literal is split after \x9F because the following "e" is a hex digit
// and would become part of the escape.
const char* const kExitText =
    "\n"
    "                       Q U E N V A R D    V2.3     [29.12.95]\n"
    "                       -----------------------\n"
    "\n\n\n"
    " Quenvard dient zum Erstellen und Editieren von Logos und Filmen\n"
    " Eine genaue Beschreibung der Befehle steht in QUENVARD.TXT\n"
    "\n"
    " Gebrannt werden die Eproms foldenderma\xC3\x9F"
    "en:\n"
    "\n"
    " Eprom-Adresse $0000-$1FFF ... ERSTEN_VIER_LOGOS.LGO\n"
    " Eprom-Adresse $2000-$3FFF ......... ERSTER_FILM.FLM\n"
    " Eprom-Adresse $4000-$5FFF .. ZWEITEN_VIER_LOGOS.LGO\n"
    " Eprom-Adresse $6000-$7FFF ........ ZWEITER_FILM.FLM\n"
    "    ..... usw\n"
    "\n"
    " ... oder mit Hilfe der E-Funtion in Quenvard selbst.\n"
    "\n";

std::vector<uint8_t> packedStore(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

TEST(Quit, EscThenJWritesTheBackupAndTheExitText) {
    TempFolder folder;
    folder.write("BACKUP.LGO", std::vector<uint8_t>(100, 0x55));
    test::Run run("<Esc>j");
    ASSERT_TRUE(run.start());
    run.editor().model.store.setCell(5, 10, 0, 2);
    run.editor().model.store.setCell(200, 31, 3, 3);
    PictureStore expected = run.editor().model.store;
    run.pass();
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, kExitText);
    std::vector<uint8_t> backup = folder.read("BACKUP.LGO");
    ASSERT_EQ(backup.size(), 8192u);
    EXPECT_EQ(backup, packedStore(expected));
    EXPECT_EQ(backup[74], 0x20);
    // The fade-out ends black.
    for (int n = 0; n < 13; ++n) EXPECT_EQ(run.display.paletteRegister(n), Rgb6{});
    EXPECT_FALSE(run.display.isOpen());
}

TEST(Quit, EscThenNGoesOn) {
    TempFolder folder;
    test::Run run("<Esc>xyn");
    ASSERT_TRUE(run.start());
    // "x" and "y" do not answer the question and "n" declines it. The run then stops because the
    // script is used up, which is why quitConfirmed has to stay false.
    EXPECT_FALSE(run.pass() && run.pass());
    EXPECT_FALSE(run.app->quitConfirmed);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
    EXPECT_EQ(run.output, "");
}

TEST(Quit, PendingCopyIsCancelledFirst) {
    TempFolder folder;
    test::Run run("<Esc><Esc>j");
    ASSERT_TRUE(run.start());
    run.state().copyPending = true;
    // Fills the rectangle with colour 2, so that reading 6 at two opposite corners proves the
    // cancelling Esc drew over it.
    run.display.setColour(2);
    run.display.bar(500, 148, 561, 165);
    ASSERT_TRUE(run.pass());
    EXPECT_FALSE(run.state().copyPending);
    EXPECT_FALSE(run.state().placePending);
    EXPECT_EQ(run.pixel(500, 148), 6);
    EXPECT_EQ(run.pixel(561, 165), 6);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
    // The second Esc finds nothing pending, so it asks the question, and "j" quits.
    run.pass();
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(folder.exists("BACKUP.LGO"));
}

// The driver ends with the program's status and output, exactly as the real program.
TEST(Quit, ThroughTheDriver) {
    TempFolder folder;
    test::DriverResult result = test::runDriver("<Esc>j", {});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kExitText);
    // Nothing was painted, so the backup is a full store of zero bytes.
    EXPECT_EQ(folder.read("BACKUP.LGO"), std::vector<uint8_t>(8192, 0));
}

// A failed backup is reported; the old backup stays as it was; no exit text.
TEST(Quit, FailedBackupKeepsTheOldFile) {
    struct Case {
        FaultPlan faults;
        int status;
        std::string report;
    };
    FaultPlan create;
    create.failCreate = "BACKUP.LGO";
    FaultPlan full;
    full.failWriteAfter = 3000;
    const Case cases[] = {
        {.faults = create, .status = 5, .report = "Runtime error 5 at create BACKUP.LGO.\n"},
        {.faults = full, .status = 101, .report = "Runtime error 101 at write BACKUP.LGO.\n"}};
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<uint8_t> old(8192, 0x99);
        folder.write("BACKUP.LGO", old);
        test::Run run("<Esc>j", {}, c.faults);
        ASSERT_TRUE(run.start());
        run.pass();
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.report);
        EXPECT_EQ(folder.read("BACKUP.LGO"), old);
        // No temporary file is left behind.
        int files = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder.path())) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(files, 1);
    }
}

// A failed file operation elsewhere writes the backup before the report.
TEST(Quit, RuntimeErrorWritesTheBackupFirst) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    run.editor().model.store.setCell(5, 10, 0, 2);
    testing::internal::CaptureStdout();
    int status = reportFileError(*run.app, FileError{2, "open NIX.LGO"}, false);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "Runtime error 2 at open NIX.LGO.\n");
    EXPECT_EQ(folder.read("BACKUP.LGO")[74], 0x20);
}

// Ending signals take the quit path without the question.
TEST(Quit, SignalsSaveAndEndWithZero) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        TempFolder folder;
        {
            std::ofstream keys("k.txt");
            keys << "<wait 1000000000>";
        }
        test::ChildRun run;
        run.argv = {QUENVARD_HEADLESS, "--keys", "k.txt"};
        run.ownHome = false;
        run.outputFile = "out.txt";
        test::ChildProcess child(run);
        usleep(300 * 1000);
        child.signal(sig);
        const test::ChildResult& result = child.wait();
        ASSERT_GE(result.status, 0) << sig;
        EXPECT_EQ(result.status, 0) << sig;
        EXPECT_EQ(folder.read("BACKUP.LGO").size(), 8192u) << sig;
        EXPECT_EQ(folder.read("out.txt").size(), std::string(kExitText).size());
    }
}

}  // namespace
}  // namespace qv
