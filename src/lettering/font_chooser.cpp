/*
 * Runs a key loop over the font list, showing and previewing entry n each round. The shown name
 * goes straight into lettering.fontName, so Enter only ends the loop.
 */
#include "lettering/font_chooser.h"

#include "lettering/font_panel.h"
#include "picture/views.h"

namespace qv {
namespace {

enum class Step { none, next, previous };

// Reads one key, an extended key whole, and tells which way it steps.
Step readStep(Editor& editor, uint8_t& key) {
    key = editor.readKey();
    if (key == keys::extended) {
        // The second byte must be read here, or the next round would take it for a key of its own.
        uint8_t code = editor.readKey();
        if (code == scan::pageUp || code == scan::right || code == scan::up) return Step::next;
        if (code == scan::pageDown || code == scan::left || code == scan::down)
            return Step::previous;
        return Step::none;
    }
    if (key == '+') return Step::next;
    if (key == '-') return Step::previous;
    return Step::none;
}

}  // namespace

void chooseFont(Editor& editor, Lettering& lettering) {
    eraseWindowFrame(editor);
    clearFontNameField(editor.display);
    int n = 1;
    uint8_t key = 0;
    do {
        lettering.fontName = showFontEntry(editor, lettering, n);
        drawFontPreview(editor, lettering);
        Step step = readStep(editor, key);
        // With 3 sets, n = 4 shows fontListEnd and n goes no higher.
        if (step == Step::next && lettering.fontName != fontListEnd) ++n;
        if (step == Step::previous && n > 1) --n;
    } while (key != keys::enter);
    eraseFontLabel(editor.display);
    editor.takeKey();
}

}  // namespace qv
