#include "lettering/font_panel.h"

#include "lettering/font_folder.h"
#include "picture/colours.h"
#include "picture/grid.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {

const char* const fontListEnd = "-ENDE-";

namespace {

constexpr int nameX = 330, nameY = 280;
constexpr int fieldLeft = 314, fieldTop = 280, fieldRight = 481, fieldBottom = 301;
constexpr int labelX = 330, labelY = 260;
constexpr int labelLeft = 314, labelTop = 260, labelRight = 477, labelBottom = 279;
constexpr int charWidth = 8;
// A longer name is cut on the screen so that it stays inside the field.
constexpr size_t fieldCharacters = (fieldRight - nameX + 1) / charWidth;

}  // namespace

void clearFontNameField(Display& display) {
    display.setColour(colours::background);
    display.bar(fieldLeft, fieldTop, fieldRight, fieldBottom);
}

void showFontName(Display& display, const std::string& name) {
    clearFontNameField(display);
    writeFontName(display, name);
}

void writeFontName(Display& display, const std::string& name) {
    display.setColour(colours::text);
    // Set names are file names, in UTF-8; the screen shows their PC characters.
    display.text(nameX, nameY, nameForScreen(name, name.size()).substr(0, fieldCharacters));
}

void drawFontLabel(Display& display) {
    display.setColour(colours::text);
    // Field: 9 characters, before the font's name.
    display.text(labelX, labelY, tr("Schrift :"));
}

void eraseFontLabel(Display& display) {
    display.setColour(colours::background);
    display.bar(labelLeft, labelTop, labelRight, labelBottom);
}

std::string showFontEntry(Editor& editor, const Lettering& lettering, int n) {
    std::vector<std::string> names = fontSetNames(editor.files, lettering.programFolder);
    std::string entry = n >= 1 && static_cast<size_t>(n) <= names.size()
                            ? names[static_cast<size_t>(n - 1)]
                            : std::string(fontListEnd);
    showFontName(editor.display, entry);
    return entry;
}

}  // namespace qv
