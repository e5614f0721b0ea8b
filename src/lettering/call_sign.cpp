/*
 * Lets the user type lettering straight into the picture, starting at the cursor. enterCallSign()
 * places a Pen from the cursor, then passes each accepted key to stamp() or erase(), which load a
 * glyph into the shared buffer, copy it cell by cell to the model and the strip, and move the pen.
 * Enter, Esc or an extended key ends the entry; the cursor then moves on by a line and the views
 * are redrawn.
 */
#include "lettering/call_sign.h"

#include <algorithm>

#include "lettering/glyph_loader.h"
#include "lettering/glyph_source.h"
#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr uint8_t firstIgnoredCode = 96;
constexpr int mediumBottomRow = 15, smallBottomRow = 7;
constexpr int smallLineStep = 8;

// One entry's pen: where the next glyph goes, and on which line.
struct Pen {
    int column = 0;
    // True when the last glyph reached the right edge: column then still points at that glyph
    // instead of past it.
    bool lineFull = false;
    int width = glyphSize;
    int top = 0;  // picture row of the glyphs' top row
};

void writeCell(Editor& editor, int c, int r, uint8_t shade) {
    editor.model.setPictureCell(c, r, shade);
    drawStripDot(editor, c, r, shadeColour(shade));
}

// Reads a key upper-cased; codes of 96 and above are skipped. An extended key is read whole
// and returned as 0.
uint8_t readLetteringKey(Editor& editor) {
    for (;;) {
        uint8_t key = editor.readKey();
        if (key == keys::extended) {
            // Takes the second half of the extended key, which would otherwise be read as a
            // letter.
            editor.readKey();
            return key;
        }
        // Lower-case letters lie above the limit, so they are converted before the test: 'a' (97)
        // becomes 65 and passes, while '{' (123) is skipped.
        if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
        if (key < firstIgnoredCode) return key;
    }
}

void stamp(Editor& editor, Lettering& lettering, Pen& pen, int code) {
    GlyphSource source = glyphSource(lettering.letteringSize, code);
    loadGlyph(editor.files, lettering, lettering.fontName + source.extension, source.record);
    for (int i = 0; i < pen.width; ++i)
        for (int j = 0; j < pen.width; ++j) {
            uint8_t v =
                glyphPixel(lettering.glyphBuffer, source.firstColumn + i, source.firstRow + j);
            // Value 0 is transparent: glyphs go over a drawing or over one another.
            if (v > 0) writeCell(editor, pen.column + i, pen.top + j, v);
        }
    // With a last column of 255 and a width of 16, a glyph at 224 moves the pen to 240; one at 240
    // leaves it there and sets lineFull.
    if (pen.column + pen.width <= editor.model.state.lastColumn)
        pen.column += pen.width;
    else
        pen.lineFull = true;  // the glyph ends on the last column; the next one goes over it
}

void erase(Editor& editor, Lettering& lettering, Pen& pen) {
    GlyphSource source = eraserSource();
    loadGlyph(editor.files, lettering, lettering.fontName + source.extension, source.record);
    int start = pen.column;
    // On a full line the pen already stands on the glyph to remove; otherwise that glyph is one
    // width to the left. The caller makes sure that column is at least one width, so start cannot
    // go below 0.
    if (pen.lineFull) {
        pen.lineFull = false;
    } else {
        start -= pen.width;
        pen.column = start;
    }
    // Unlike stamp(), this writes value 0 as well, so the whole square is overwritten and a
    // drawing beneath the glyph does not come back.
    for (int i = 0; i < pen.width; ++i)
        for (int j = 0; j < pen.width; ++j)
            writeCell(
                editor, start + i, pen.top + j,
                glyphPixel(lettering.glyphBuffer, source.firstColumn + i, source.firstRow + j));
}

// Medium and small glyphs stand on the cursor row; it must leave room above for them.
void moveToFirstLine(Editor& editor, int letteringSize) {
    EditorState& s = editor.model.state;
    int bottom = letteringSize == letteringSizes::medium  ? mediumBottomRow
                 : letteringSize == letteringSizes::small ? smallBottomRow
                                                          : 0;
    if (editor.model.cursorPictureRow() < bottom) {
        // With the window at the top, window rows and picture rows are the same, so bottom can be
        // used as the cursor row.
        s.windowRow = 0;
        setCursor(editor, s.cursorColumn, bottom);
    }
}

void moveToNextLine(Editor& editor, int letteringSize) {
    EditorState& s = editor.model.state;
    if (letteringSize != letteringSizes::small) {
        s.windowRow = static_cast<int16_t>(lastWindowRow(editor));
        setCursor(editor, s.cursorColumn, lastRow - s.windowRow);
    } else if (s.cursorRow < smallLineStep) {
        setCursor(editor, s.cursorColumn, s.cursorRow + smallLineStep);
    } else {
        // The picture row is worked out before windowRow changes, and held to the last row: from
        // row 28 the cursor goes to 31, not 36.
        int row = std::min(editor.model.cursorPictureRow() + smallLineStep, lastRow);
        s.windowRow = static_cast<int16_t>(lastWindowRow(editor));
        setCursor(editor, s.cursorColumn, row - s.windowRow);
    }
}

}  // namespace

void enterCallSign(Editor& editor, Lettering& lettering) {
    eraseWindowFrame(editor);
    const int size = lettering.letteringSize;
    moveToFirstLine(editor, size);
    Pen pen;
    pen.width = glyphWidth(size);
    pen.column = editor.model.cursorPictureColumn();
    // Glyphs are square, so the width is also the height: on cursor row 15 a width of 16 gives top
    // 0. moveToFirstLine() has to run first, or top could be negative.
    pen.top = size == letteringSizes::large ? 0 : editor.model.cursorPictureRow() - pen.width + 1;

    uint8_t key = 0;
    TextTyping typing(editor.keyboard);
    do {
        key = readLetteringKey(editor);
        // Backspace is limited by the picture's left edge, not by the column where typing began.
        if (key == keys::backspace && pen.column >= pen.width)
            erase(editor, lettering, pen);
        else if (pen.column + pen.width - 1 <= editor.model.state.lastColumn && hasGlyph(key))
            stamp(editor, lettering, pen, key);
    } while (key != keys::enter && key != keys::esc && key != keys::extended);

    moveToNextLine(editor, size);
    redrawStrip(editor);
    redrawEditWindow(editor);
    editor.takeKey();
}

}  // namespace qv
