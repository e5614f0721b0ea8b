#pragma once
#include <cstdint>
#include <string>

#include "model/model.h"
#include "picture/cell_overlay.h"
#include "picture/edit_grid.h"
#include "platform/platform.h"

namespace qv {

constexpr int maxStringLength = 255;

// The screen's side of a run: the model it shows, the platform it is drawn on and the key
// being read. Made once at start-up; tests make a fresh one. The operations take the model
// alone and keep their work buffers in their own files.
class Editor {
  public:
    Editor(Model& m, Platform& p)
        : model(m),
          platform(p),
          display(p.display),
          keyboard(p.keyboard),
          clock(p.clock),
          files(p.files) {}

    Model& model;
    Platform& platform;
    Display& display;
    Keyboard& keyboard;
    Clock& clock;
    FileSystem& files;

    Random random;
    Bitmap textureTile;
    Bitmap cellTile;

    // Film mode's onion skin: the neighbour frames marked in the edit window's empty cells.
    // A view only: it never reaches the store, and rests while a film plays.
    enum class OnionSkin : uint8_t { off, previous, previousAndNext };
    OnionSkin onionSkin = OnionSkin::off;
    bool playing = false;
    bool onionSkinShown() const {
        return onionSkin != OnionSkin::off && model.state.filmMode && !playing;
    }
    // The edit window's zoom level, a view too: the undo steps and the session history keep
    // the cursor's cell, not the level, and the window is fitted to the level on the way back.
    Zoom zoom = Zoom::cells16;

    // A shape's preview or a floating piece, shown over the current picture.
    CellOverlay overlay;

    // The main loop's current key.
    uint8_t key = 0;
    // A command that read further keys calls takeKey: the main loop then runs no later entry
    // of the command table for the key that started it.
    void takeKey() { keyTaken = true; }
    bool keyTaken = false;

    uint8_t readKey() { return keyboard.readKey(); }
    bool keyWaiting() { return keyboard.keyWaiting(); }
    bool idleKeyWaiting() { return keyboard.idleKeyWaiting(); }
};

}  // namespace qv
