// The window's keys and mouse as the editor gets them: the undo chords, and mouse positions
// through the window's scaling and letterbox. Events are fed through SDL's own queue on its
// dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "support/sdl_window.h"

namespace qv {
namespace {

class SdlInput : public testing::Test, protected test::DummyWindow {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(display.open(error)) << error;
    }
    void TearDown() override { display.close(); }

    std::vector<int> keys() {
        std::vector<int> read;
        while (sdl.keyWaiting()) read.push_back(sdl.readKey());
        return read;
    }
};

TEST_F(SdlInput, UndoAndClipboardChordsGiveTheirCodes) {
    test::pushKeyDown(SDLK_z, KMOD_LCTRL);
    test::pushKeyDown(SDLK_y, KMOD_RCTRL);
    test::pushKeyDown(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    test::pushKeyDown(SDLK_z, KMOD_LCTRL | KMOD_LALT);  // no chord of ours
    test::pushKeyDown(SDLK_z, KMOD_NONE);               // a plain "z" comes as text input
    test::pushKeyDown(SDLK_c, KMOD_LCTRL);
    test::pushKeyDown(SDLK_x, KMOD_RCTRL);
    test::pushKeyDown(SDLK_v, KMOD_LCTRL);
    test::pushKeyDown(SDLK_v, KMOD_LCTRL | KMOD_LALT);
    EXPECT_EQ(keys(), (std::vector<int>{keys::ctrlZ, keys::ctrlY, keys::ctrlY, keys::ctrlC,
                                        keys::ctrlX, keys::ctrlV}));
}

TEST_F(SdlInput, MousePositionsGoThroughScaleAndLetterbox) {
    // Twice the size with a border of 60 and 20 pixels: screen pixel x lies at 60 + 2x.
    SDL_SetWindowSize(sdl.window(), 1400, 1000);
    display.setColour(1);
    display.putPixel(0, 0);
    display.present();

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 60 + 2 * 100 + 1;
    down.button.y = 20 + 2 * 50;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 59;  // in the letterbox left of the screen
    move.motion.y = 20 + 2 * 479 + 1;
    SDL_Event idleMove = move;
    idleMove.motion.state = 0;  // no button held: nothing
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_RIGHT;
    up.button.x = 1399;
    up.button.y = 0;
    SDL_Event middle = down;
    middle.button.button = SDL_BUTTON_MIDDLE;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    for (SDL_Event* e : {&down, &move, &idleMove, &middle, &up, &wheel})
        ASSERT_EQ(SDL_PushEvent(e), 1);

    EXPECT_FALSE(sdl.keyWaiting());
    using Kind = MouseEvent::Kind;
    struct Seen {
        Kind kind;
        MouseEvent::Button button;
        int x, y, notches;
    };
    std::vector<Seen> seen;
    MouseEvent e;
    while (sdl.nextMouseEvent(e)) seen.push_back({e.kind, e.button, e.x, e.y, e.notches});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, Kind::press);
    EXPECT_EQ(seen[0].button, MouseEvent::Button::left);
    EXPECT_EQ(seen[0].x, 100);
    EXPECT_EQ(seen[0].y, 50);
    EXPECT_EQ(seen[1].kind, Kind::move);
    EXPECT_EQ(seen[1].x, -1);
    EXPECT_EQ(seen[1].y, 479);
    EXPECT_EQ(seen[2].kind, Kind::release);
    EXPECT_EQ(seen[2].button, MouseEvent::Button::right);
    EXPECT_EQ(seen[2].x, 669);  // right of the screen, in the letterbox
    EXPECT_EQ(seen[2].y, -10);
    EXPECT_EQ(seen[3].kind, Kind::wheel);
    EXPECT_EQ(seen[3].notches, -2);  // a flipped wheel turns the other way
}

// A key read drops the mouse events waiting: a dialogue never sees them.
TEST_F(SdlInput, AKeyReadDropsTheMouse) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    test::pushKeyDown(SDLK_RETURN, KMOD_NONE);
    EXPECT_EQ(sdl.readKey(), 13);
    MouseEvent e;
    EXPECT_FALSE(sdl.nextMouseEvent(e));
}

}  // namespace
}  // namespace qv
