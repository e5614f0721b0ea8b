// The window around the editor: refusing to run unseen, its title, fullscreen.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "app/window_icon.h"
#include "platform/sdl/sdl_platform.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/sdl_window.h"

namespace qv {
namespace {

using test::DummyWindow;
using test::TempFolder;

// Without a display, and without SDL_VIDEODRIVER naming a driver, the windowed program ends
// at start-up as the display step says, instead of running on a driver that shows nothing.
TEST(Window, NoDisplayIsAFatalStartUpError) {
    TempFolder folder;
    test::ChildRun run;
    run.argv = {QUENVARD_SDL};
    run.ownHome = false;
    run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    run.environment = {{"XDG_RUNTIME_DIR", folder.path().string()}};
    const test::ChildResult result = test::runChild(run);
    ASSERT_GE(result.status, 0);
    EXPECT_EQ(result.status, 1);
    const std::string& out = result.out;
    EXPECT_EQ(out.rfind(".. keine VGA-Grafik !: no display", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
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
    // The newcomer's hint stands at the end until it is taken away.
    w.display.showTitleHint("? zeigt die Tasten");
    EXPECT_STREQ(SDL_GetWindowTitle(w.sdl.window()),
                 "Quenvard \xE2\x80\x94 K\xC3\xB6LN.FLM \xE2\x80\x94 ? zeigt die Tasten");
    w.display.showDocumentName("");
    EXPECT_STREQ(SDL_GetWindowTitle(w.sdl.window()), "Quenvard \xE2\x80\x94 ? zeigt die Tasten");
    w.display.showTitleHint("");
    EXPECT_STREQ(SDL_GetWindowTitle(w.sdl.window()), "Quenvard");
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
    test::pushKeyDown(SDLK_F11, KMOD_NONE);
    EXPECT_FALSE(w.sdl.keyWaiting());
    EXPECT_TRUE(fullscreen());
    test::pushKeyDown(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(w.sdl.keyWaiting());
    EXPECT_FALSE(fullscreen());
    test::pushKeyDown(SDLK_RETURN, KMOD_NONE);
    ASSERT_TRUE(w.sdl.keyWaiting());
    EXPECT_EQ(w.sdl.readKey(), 13);
    EXPECT_FALSE(fullscreen());
}

// The 256-pixel icon is the design itself; a smaller one averages the design pixels each of its
// pixels covers (32 px: blocks of 8 x 8).
TEST(Window, IconsAreTheDesignAveragedDown) {
    WindowIcon large = drawIcon(256), small = drawIcon(32);
    ASSERT_EQ(large.rgba.size(), 256u * 256 * 4);
    ASSERT_EQ(small.rgba.size(), 32u * 32 * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < large.rgba.size(); i += 4)
        colours.insert(large.rgba[i] << 16 | large.rgba[i + 1] << 8 | large.rgba[i + 2]);
    EXPECT_EQ(colours.size(), 3u);  // ring, interior, emblem
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            for (int k = 0; k < 4; ++k) {
                int sum = 0;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i)
                        sum += large.rgba[((8 * y + j) * 256 + 8 * x + i) * 4 + k];
                ASSERT_EQ(small.rgba[(y * 32 + x) * 4 + k], (sum + 32) / 64) << x << "," << y;
            }
}

}  // namespace
}  // namespace qv
