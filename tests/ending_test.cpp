// Ending the windowed program without the question: closing the window and the ending
// signals take the way of a confirmed quit, so the work is saved in BACKUP.LGO.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/quit.h"
#include "files/store_file.h"
#include "platform/pc_text.h"
#include "platform/sdl/sdl_platform.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/state_home.h"
#include "support/x_server.h"

namespace qv {
namespace {

using test::TempFolder;
using test::XServer;

// Long enough for the fade-in to be over, so that the signal finds the main loop waiting.
constexpr useconds_t settleMicroseconds = 1500 * 1000;

std::vector<uint8_t> packedStore(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

// The editor in-process on the SDL backend: a quit event from the window system ends it as
// Esc and "j" do, with the backup of the picture and the exit text.
TEST(Ending, ClosingTheWindowSavesTheWork) {
    TempFolder folder;
    folder.write("BACKUP.LGO", std::vector<uint8_t>(100, 0x55));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform sdl;
    Display display(sdl);
    sdl.attach(display);
    FileSystem files;
    Platform platform{display, sdl, sdl, files};
    auto app = std::make_unique<App>(platform);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(startUp(*app, test::startOptions()));
    app->model.store.setCell(5, 10, 0, 2);
    app->model.store.setCell(200, 31, 3, 3);
    const std::vector<uint8_t> expected = packedStore(app->model.store);
    // The quit comes with keys behind it; none of them may run first.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    for (const char* text : {"4", "n", "4"}) {
        SDL_Event key{};
        key.type = SDL_TEXTINPUT;
        std::snprintf(key.text.text, sizeof key.text.text, "%s", text);
        ASSERT_EQ(SDL_PushEvent(&key), 1);
    }
    int status = -1;
    try {
        for (int pass = 0; pass < 3; ++pass) mainLoopPass(*app);
    } catch (const QuitRequested&) {
        status = finishQuit(*app);
    }
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("BACKUP.LGO"), expected);
    EXPECT_EQ(app->model.store.cell(0, 1, 0), 0);  // the "4" did not paint
    EXPECT_EQ(out, pcToUtf8(exitText()));
    EXPECT_FALSE(display.isOpen());
}

// The real program, on the dummy video driver: each ending signal saves and ends with 0.
TEST(Ending, SignalsEndTheWindowedProgramWithTheBackup) {
    TempFolder folder;
    struct Child {
        int sig;
        std::string dir;
        std::unique_ptr<test::ChildProcess> process;
    };
    std::vector<Child> children;
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        std::string dir = "run-" + std::to_string(sig);
        std::filesystem::create_directory(dir);
        // An old backup that the ending must replace.
        std::ofstream(dir + "/BACKUP.LGO") << "old";
        test::ChildRun run;
        run.argv = {QUENVARD_SDL};
        run.folder = dir;
        run.ownHome = false;
        run.outputFile = "out.txt";
        run.environment = {{"SDL_VIDEODRIVER", "dummy"}};
        children.push_back({sig, dir, std::make_unique<test::ChildProcess>(run)});
    }
    usleep(settleMicroseconds);
    for (const Child& child : children) child.process->signal(child.sig);
    for (const Child& child : children) {
        SCOPED_TRACE(strsignal(child.sig));
        const test::ChildResult& result = child.process->wait();
        ASSERT_GE(result.status, 0);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(folder.read(child.dir + "/BACKUP.LGO"), std::vector<uint8_t>(storeFileSize, 0));
        std::vector<uint8_t> out = folder.read(child.dir + "/out.txt");
        EXPECT_EQ(std::string(out.begin(), out.end()), pcToUtf8(exitText()));
    }
}

// The windowed program under a real X server, started with a picture from the history: when
// its window is destroyed, its connection killed or the server gone, the picture is kept in
// BACKUP.LGO and the history, and the X error is reported.
TEST(Ending, LosingTheXServerKeepsTheWork) {
    if (!test::onPath("Xvfb") || !test::onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    struct Case {
        const char* what;
        int status;
        const char* said;  // on standard error
        const char* end;   // in the history
    };
    const Case cases[] = {
        {.what = "window destroyed", .status = 0, .said = "BadWindow", .end = sessionEnds::quit},
        {.what = "client killed",
         .status = 1,
         .said = "X connection",
         .end = sessionEnds::displayLost},
        {.what = "server killed",
         .status = 1,
         .said = "X connection",
         .end = sessionEnds::displayLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        test::ScopedStateHome state;
        PictureStore store;
        store.setCell(40, 3, 1, 2);
        store.setCell(255, 31, 3, 1);
        const std::vector<uint8_t> picture = packedStore(store);
        state.addSession(picture);
        folder.write("BACKUP.LGO", std::vector<uint8_t>(100, 0x55));
        XServer x;
        ASSERT_FALSE(x.display().empty());
        test::ChildRun run = x.windowRun({QUENVARD_SDL, "--recover"});
        test::ChildProcess program(run);
        bool shown = x.xdotool({"search", "--sync", "--name", "^Quenvard( |$)"});
        // Started up and waiting for keys once the session wrote its own entry (a generous
        // wait, not a measure of speed).
        for (int i = 0; i < 3000 && state.here().size() < 2; ++i) usleep(10 * 1000);
        EXPECT_EQ(state.here().size(), 2u);
        if (std::string(c.what) == "window destroyed")
            EXPECT_TRUE(x.xdotool({"search", "--name", "^Quenvard( |$)", "windowclose"}));
        else if (std::string(c.what) == "client killed")
            EXPECT_TRUE(x.xdotool({"search", "--name", "^Quenvard( |$)", "windowkill"}));
        else
            x.stop();
        const test::ChildResult& result = program.wait();
        ASSERT_TRUE(shown);
        ASSERT_GE(result.status, 0);
        EXPECT_EQ(result.status, c.status);
        std::vector<uint8_t> err = folder.read("err.txt");
        EXPECT_NE(std::string(err.begin(), err.end()).find(c.said), std::string::npos);
        EXPECT_EQ(folder.read("BACKUP.LGO"), picture);
        std::vector<HistoryEntry> here = state.here();
        // The old backup (kept last), this session, the one it recovered.
        ASSERT_EQ(here.size(), 3u);
        EXPECT_EQ(here[0].info.end, sessionEnds::oldBackup);
        EXPECT_EQ(here[1].info.end, c.end);
        EXPECT_EQ(folder.read(here[1].storePath), picture);
    }
}

}  // namespace
}  // namespace qv
