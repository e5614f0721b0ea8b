// The editor's state for the page's live region and its buttons' names: the message line's
// text, read back from the screen's pixels through the font (every message is drawn there,
// whatever wrote it); the mode, picture, cursor and paint shade; what a key does.
#include "app/web/page_status.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "app/command_table.h"
#include "picture/colours.h"
#include "platform/font8x8.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int lineLeft = 330, lineTop = 170, lineCharacters = 32, cellSize = 8;

App* statusApp = nullptr;
std::string lineText;
std::string helpText;
std::array<int, 6> where{};

// The character whose glyph the cell's text pixels form, printable ones first; '?' for none.
char readCell(const Display& display, int x) {
    std::array<uint8_t, cellSize> rows{};
    for (int row = 0; row < cellSize; ++row)
        for (int col = 0; col < cellSize; ++col)
            if (display.pixel(x + col, lineTop + row) == colours::text)
                rows[row] |= static_cast<uint8_t>(0x80 >> col);
    for (int i = 0; i < 256; ++i) {
        int ch = (i + ' ') % 256;
        bool same = true;
        for (int row = 0; row < cellSize && same; ++row) same = font8x8[ch][row] == rows[row];
        if (same) return static_cast<char>(ch);
    }
    return '?';
}

}  // namespace

void attachPageStatus(App& app) {
    statusApp = &app;
}

}  // namespace qv

using namespace qv;

extern "C" {

// The message line as it shows now, UTF-8, without the blanks at its end.
EMSCRIPTEN_KEEPALIVE const char* qv_page_message_line() {
    if (!statusApp) return "";
    std::string pc;
    for (int i = 0; i < lineCharacters; ++i)
        pc += readCell(statusApp->editor.display, lineLeft + i * cellSize);
    pc.erase(pc.find_last_not_of(' ') + 1);
    lineText = pcToUtf8(pc);
    return lineText.c_str();
}

// Film mode (0/1), the logo (from 1) or frame (from 0), the cursor's column and row in the
// picture (from 0), the paint shade, and draw mode (0/1).
EMSCRIPTEN_KEEPALIVE const int* qv_page_where() {
    if (!statusApp) return nullptr;
    const Model& m = statusApp->model;
    const EditorState& s = m.state;
    where = {s.filmMode ? 1 : 0,
             s.filmMode ? s.frame : s.logo + 1,
             m.cursorPictureColumn(),
             s.windowRow + s.cursorRow,
             s.paintShade,
             s.drawMode ? 1 : 0};
    return where.data();
}

// What a key does, as the help screen says it (each mode's command, " / " between them), UTF-8;
// "" for a key no command takes.
EMSCRIPTEN_KEEPALIVE const char* qv_page_key_help(int extended, int code) {
    helpText.clear();
    for (const Command& command : commandTable()) {
        if (command.extended != (extended != 0) || command.code != code || !*command.help) continue;
        std::string help = tr(command.help);
        if (helpText.find(help) != std::string::npos) continue;
        if (!helpText.empty()) helpText += " / ";
        helpText += help;
    }
    helpText = pcToUtf8(helpText);
    return helpText.c_str();
}

}  // extern "C"
