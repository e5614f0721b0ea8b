#include <array>
#include <charconv>
#include <string>

#include "picture/colours.h"
#include "picture/draw_mode_mark.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int messageLeft = 330, messageTop = 170;
// The onion skin's marks between the number (two digits at most) and the word.
constexpr int onionPreviousLeft = 344, onionNextLeft = 352, labelTop = 148;
// The cursor's position, right of the label's area on its row: "X 255  Y 31" at most. The
// lines below the label are the message line's and the file picker's name line's.
constexpr PixelRect positionArea{462, 148, 593, 163};
constexpr int positionLeft = 470, positionTop = 148;

}  // namespace

void drawLabel(Editor& editor) {
    Display& d = editor.display;
    const EditorState& s = editor.model.state;
    d.setColour(colours::background);
    d.bar(320, 148, 461, 163);
    d.setColour(colours::text);
    int number = s.filmMode ? s.frame : s.logo + 1;
    d.text(320, 148, std::to_string(number));
    // Field: 5 characters, beside the picture's number.
    d.text(360, 148, s.filmMode ? tr(":Film") : tr(":Logo"));
    // The area covers the mark too; it stays while draw mode is on.
    if (s.drawMode) drawDrawModeMark(d);
    if (!editor.onionSkinShown()) return;
    d.setColour(colours::onionPrevious);
    d.text(onionPreviousLeft, labelTop, "<");
    if (editor.onionSkin != Editor::OnionSkin::previousAndNext) return;
    d.setColour(colours::onionNext);
    d.text(onionNextLeft, labelTop, ">");
}

void drawCursorPosition(Editor& editor) {
    Display& d = editor.display;
    d.setColour(colours::background);
    d.bar(positionArea.left, positionArea.top, positionArea.right, positionArea.bottom);
    d.setColour(colours::text);
    // Put together without allocating: it follows every cursor step.
    std::array<char, 16> text{};
    char* end = text.data() + text.size();
    char* at = text.data();
    auto add = [&](std::string_view part) { at += part.copy(at, static_cast<size_t>(end - at)); };
    auto addNumber = [&](int n) { at = std::to_chars(at, end, n).ptr; };
    add("X ");
    addNumber(editor.model.cursorPictureColumn());
    add("  Y ");
    addNumber(editor.model.cursorPictureRow());
    d.text(positionLeft, positionTop,
           std::string_view(text.data(), static_cast<size_t>(at - text.data())));
}

void clearMessageLine(Editor& editor) {
    editor.display.setColour(colours::background);
    editor.display.bar(314, 170, 591, 189);
}

void showMessage(Editor& editor, std::string_view text) {
    clearMessageLine(editor);
    editor.display.setColour(colours::text);
    // A long file name is cut at the line's end: nothing would erase it beyond.
    editor.display.text(messageLeft, messageTop, text.substr(0, messageCharacters));
}

bool askYesNo(Editor& editor, const std::string& question) {
    eraseWindowFrame(editor);
    showMessage(editor, question);
    uint8_t answer = 0;
    do {
        // An extended key comes as two characters, each tested alone.
        answer = editor.readKey();
    } while (!isYesKey(answer) && answer != 'n');
    clearMessageLine(editor);
    drawLabel(editor);
    return isYesKey(answer);
}

}  // namespace qv
