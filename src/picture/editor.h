#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/picture_store.h"
#include "platform/platform.h"

namespace qv {

constexpr int logoLastColumn = 255;
constexpr int filmLastColumn = 63;
constexpr int lastRow = 31;
constexpr int windowCells = 16;
constexpr int blockColumns = 32;
constexpr int frameColumns = 64;
constexpr int transferBufferSize = 2048;
constexpr int fillStackSize = 8192;
constexpr int maxStringLength = 255;

struct EditorState {
    bool filmMode = false;
    int16_t logo = 0;
    int16_t frame = 0;
    int16_t lastColumn = logoLastColumn;
    int16_t firstRow = 1;
    int16_t windowColumn = 0;
    int16_t windowRow = 0;
    int16_t cursorColumn = 0;
    int16_t cursorRow = 1;
    int16_t paintShade = 1;
    bool drawMode = false;
    bool copyPending = false;
    bool placePending = false;
    int16_t markedFrame = 0;
};

// The picture store with the editor state beside it, the work buffers of the commands and
// the platform they draw on. Made once at start-up; tests make a fresh one.
class Editor {
  public:
    explicit Editor(Platform& p)
        : platform(p), display(p.display), keyboard(p.keyboard), clock(p.clock), files(p.files) {}

    Platform& platform;
    Display& display;
    Keyboard& keyboard;
    Clock& clock;
    FileSystem& files;

    PictureStore store;
    EditorState state;
    Random random;
    Image textureTile;
    Image cellTile;

    // The main loop's current key; dialogues set it to a blank so no later entry runs.
    uint8_t key = 0;

    // The file picker's result and the names bound to the two file objects.
    std::string currentFileName;
    std::string storeFileName;
    std::string bmpFileName;

    std::array<uint8_t, transferBufferSize> transferBuffer{};
    std::array<uint8_t, 256> lineBuffer{};
    std::array<uint8_t, fillStackSize> fillColumns{};
    std::array<uint8_t, fillStackSize> fillRows{};
    int fillStackPeak = 0;  // the deepest the last fill went, entries

    // The current picture: logo `logo` in logo mode, frame `frame` in film mode.
    int pictureX(int c) const { return (state.frame % 4) * frameColumns + c; }
    int picturePlane() const { return state.frame / 4 + state.logo; }
    uint8_t pictureCell(int c, int r) const { return store.cell(pictureX(c), r, picturePlane()); }
    void setPictureCell(int c, int r, int shade) {
        store.setCell(pictureX(c), r, picturePlane(), static_cast<uint8_t>(shade));
    }
    int cursorPictureColumn() const { return state.windowColumn + state.cursorColumn; }
    int cursorPictureRow() const { return state.windowRow + state.cursorRow; }
    // First column of the 32-column block that holds the cursor.
    int cursorBlockStart() const { return blockColumns * (cursorPictureColumn() / blockColumns); }

    uint8_t readKey() { return keyboard.readKey(); }
    bool keyWaiting() { return keyboard.keyWaiting(); }
};

}  // namespace qv
