/*
 * Runs the two drag dialogues: digits give a distance, and the arrow key that ends them gives the
 * direction. readDragEntry gathers both, directionOf turns the scan code into a direction, and
 * then the picture or the cursor block is rotated and the views are repainted.
 */
#include "ops/drag_entry.h"

#include <optional>

#include "ops/drag.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const dragMessage = N_("Ziehen 1..256 <>");
constexpr int distanceModulus = 256;

struct DragEntry {
    int distance = 1;
    bool extended = false;  // ended by an extended key, whose scan code follows
    uint8_t scanCode = 0;
};

DragEntry readDragEntry(Editor& editor) {
    showMessage(editor, tr(dragMessage));
    uint16_t number = 0;  // wraps at 65536 as the digits come
    uint8_t key = editor.readKey();
    // The first key that is not a digit ends the number but is not dropped: it decides below how
    // the dialogue goes on.
    while (key >= '0' && key <= '9') {
        number = static_cast<uint16_t>(number * 10 + (key - '0'));
        key = editor.readKey();
    }
    DragEntry entry;
    // No digits, or a number of 0, count as 1; 300 leaves 44.
    entry.distance = (number == 0 ? 1 : number) % distanceModulus;
    if (key == keys::extended) {
        entry.extended = true;
        entry.scanCode = editor.readKey();
    }
    editor.takeKey();
    return entry;
}

// Extended keys other than the arrows give no direction, and the callers then leave the picture as
// it is.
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

void redrawViews(Editor& editor) {
    redrawStrip(editor);
    redrawEditWindow(editor);
}

}  // namespace

void dragPictureDialogue(Editor& editor) {
    DragEntry entry = readDragEntry(editor);
    // A plain key such as Enter ends the entry without a rotation.
    if (!entry.extended) return;
    if (auto direction = directionOf(entry.scanCode)) {
        rotatePicture(editor, *direction, entry.distance);
        redrawViews(editor);
    }
    clearMessageLine(editor);
}

void dragBlockDialogue(Editor& editor) {
    DragEntry entry = readDragEntry(editor);
    if (!entry.extended) return;
    if (auto direction = directionOf(entry.scanCode)) {
        rotateBlock(editor, *direction, entry.distance);
        redrawViews(editor);
    }
}

}  // namespace qv
