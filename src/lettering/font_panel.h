#pragma once
#include <string>

#include "lettering/lettering_state.h"
#include "picture/editor.h"

namespace qv {

extern const char* const fontListEnd;  // "-ENDE-"

// The font name field of the font panel: cleared, then the name.
void clearFontNameField(Display& display);
void showFontName(Display& display, const std::string& name);
// The name alone, over what the field shows.
void writeFontName(Display& display, const std::string& name);
// The label of the font chooser and its erasing.
void drawFontLabel(Display& display);
void eraseFontLabel(Display& display);

// Shows and returns the n-th font set of the font folder (n from 1), or "-ENDE-" past the end.
std::string showFontEntry(Editor& editor, const Lettering& lettering, int n);

// The preview of the current font set in the current lettering size. Clears the glyph buffer
// first and leaves in it the last record loaded.
void drawFontPreview(Editor& editor, Lettering& lettering);

}  // namespace qv
