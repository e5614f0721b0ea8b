/*
 * Reads a decimal distance and the key that ends it, echoing the digits on the message line.
 */
#include "app/drag_entry.h"

#include <string>

#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const dragMessage = N_("Ziehen 1..256 <>");
constexpr int distanceModulus = 256;

std::optional<DragDirection> directionOf(uint8_t scanCode) {
    switch (scanCode) {
        case scan::up:
            return DragDirection::up;
        case scan::down:
            return DragDirection::down;
        case scan::left:
            return DragDirection::left;
        case scan::right:
            return DragDirection::right;
        default:
            return std::nullopt;
    }
}

}  // namespace

DragEntry readDragEntry(Editor& editor) {
    // The digits are shown after the prompt as they come, as far as the line has room.
    std::string shown = tr(dragMessage) + " ";
    showMessage(editor, shown);
    uint16_t number = 0;  // wraps at 65536 as the digits come
    uint8_t key = editor.readKey();
    while (key >= '0' && key <= '9') {
        number = static_cast<uint16_t>(number * 10 + (key - '0'));
        // Digits beyond the line's room still count towards the number; they are just not shown.
        if (shown.size() < messageCharacters) {
            shown += static_cast<char>(key);
            showMessage(editor, shown);
        }
        key = editor.readKey();
    }
    DragEntry entry;
    // No digits, or 0, count as 1. Otherwise the remainder stays: 300 gives 44, and 256 gives 0.
    entry.distance = (number == 0 ? 1 : number) % distanceModulus;
    if (key == keys::extended) {
        entry.extended = true;
        // A scan code that is no arrow leaves the direction empty while extended stays true, which
        // tells it from an ordinary key.
        entry.direction = directionOf(editor.readKey());
    }
    editor.takeKey();
    return entry;
}

}  // namespace qv
