#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/platform.h"

namespace qv {

constexpr int transferBufferSize = 2048;
constexpr int fillStackSize = 8192;
constexpr int maxStringLength = 255;

// The model with the platform it is drawn on, the key being read and the work buffers of the
// commands. Made once at start-up; tests make a fresh one.
class Editor : public Model {
  public:
    explicit Editor(Platform& p)
        : platform(p), display(p.display), keyboard(p.keyboard), clock(p.clock), files(p.files) {}

    Platform& platform;
    Display& display;
    Keyboard& keyboard;
    Clock& clock;
    FileSystem& files;

    Random random;
    Image textureTile;
    Image cellTile;

    // Film mode's onion skin: the neighbour frames marked in the edit window's empty cells.
    // A view only: it never reaches the store, and rests while a film plays.
    enum class OnionSkin : uint8_t { off, previous, previousAndNext };
    OnionSkin onionSkin = OnionSkin::off;
    bool playing = false;
    bool onionSkinShown() const {
        return onionSkin != OnionSkin::off && state.filmMode && !playing;
    }

    // The main loop's current key.
    uint8_t key = 0;
    // A command that read further keys calls takeKey: the main loop then runs no later entry
    // of the command table for the key that started it.
    void takeKey() { keyTaken = true; }
    bool keyTaken = false;

    // The file picker's result and the names bound to the two file objects.
    std::string currentFileName;
    std::string storeFileName;
    std::string bmpFileName;

    std::array<uint8_t, transferBufferSize> transferBuffer{};
    std::array<uint8_t, 256> lineBuffer{};
    std::array<uint8_t, fillStackSize> fillColumns{};
    std::array<uint8_t, fillStackSize> fillRows{};
    int fillStackPeak = 0;  // the deepest the last fill went, entries

    uint8_t readKey() { return keyboard.readKey(); }
    bool keyWaiting() { return keyboard.keyWaiting(); }
    bool idleKeyWaiting() { return keyboard.idleKeyWaiting(); }
};

}  // namespace qv
