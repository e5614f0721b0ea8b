// The window around the editor: refusing to run unseen, its title, fullscreen.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/sdl/sdl_platform.h"
#include "support/headless_run.h"

namespace qv {
namespace {

using test::TempFolder;

// Without a display, and without SDL_VIDEODRIVER naming a driver, the windowed program ends
// at start-up as the display step says, instead of running on a driver that shows nothing.
TEST(Window, NoDisplayIsAFatalStartUpError) {
    TempFolder folder;
    pid_t pid = fork();
    if (pid == 0) {
        int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
        execl(QUENVARD_SDL, QUENVARD_SDL, nullptr);
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream in("out.txt");
    std::stringstream stream;
    stream << in.rdbuf();
    const std::string out = stream.str();
    EXPECT_EQ(out.rfind(".. keine VGA-Grafik !: no display", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
}

struct DummyWindow {
    DummyWindow() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdl.attach(display);
    }
    SdlPlatform sdl;
    Display display{sdl};
};

void pushKey(SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST(Window, TitleNamesTheDocument) {
    DummyWindow w;
    std::string error;
    ASSERT_TRUE(w.display.open(error)) << error;
    EXPECT_STREQ(SDL_GetWindowTitle(w.sdl.window()), "Quenvard");
    w.display.showDocumentName("SUN.LGO");
    EXPECT_STREQ(SDL_GetWindowTitle(w.sdl.window()), "Quenvard \xE2\x80\x94 SUN.LGO");
    // A name typed in the editor is PC text: 148 is "ö".
    w.display.showDocumentName("K\x94LN.FLM");
    EXPECT_STREQ(SDL_GetWindowTitle(w.sdl.window()), "Quenvard \xE2\x80\x94 K\xC3\xB6LN.FLM");
}

// F11 and Alt+Enter toggle fullscreen in the window and never reach the editor; Enter does.
TEST(Window, FullscreenKeysStayInTheWindow) {
    DummyWindow w;
    std::string error;
    ASSERT_TRUE(w.display.open(error)) << error;
    auto fullscreen = [&] {
        return (SDL_GetWindowFlags(w.sdl.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    EXPECT_FALSE(fullscreen());
    pushKey(SDLK_F11, KMOD_NONE);
    EXPECT_FALSE(w.sdl.keyWaiting());
    EXPECT_TRUE(fullscreen());
    pushKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(w.sdl.keyWaiting());
    EXPECT_FALSE(fullscreen());
    pushKey(SDLK_RETURN, KMOD_NONE);
    ASSERT_TRUE(w.sdl.keyWaiting());
    EXPECT_EQ(w.sdl.readKey(), 13);
    EXPECT_FALSE(fullscreen());
}

}  // namespace
}  // namespace qv
