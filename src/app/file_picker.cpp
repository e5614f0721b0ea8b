#include "app/file_picker.h"

#include "picture/colours.h"
#include "picture/views.h"
#include "platform/path.h"
#include "platform/pc_text.h"

namespace qv {

const char* const endEntry = "-ENDE-";

namespace {

constexpr int charWidth = 8;
constexpr int charHeight = 18;  // what a Backspace paints over
// The two ranges leave out 0x5B to 0x60, which are brackets, backslash, caret, underscore and
// backquote; the underscore is let back in on its own.
constexpr uint8_t firstAccepted = 0x20, lastUpperAccepted = 0x5A;
constexpr uint8_t firstLower = 0x61, lastLower = 0x7A;
constexpr uint8_t underscore = 0x5F;
// The umlauts and sharp s, typed as PC codes and stored in the name as UTF-8.
constexpr uint8_t acceptedLetters[] = {132, 148, 129, 142, 153, 154, 225};

bool acceptedCharacter(uint8_t c) {
    if ((c >= firstAccepted && c <= lastUpperAccepted) || (c >= firstLower && c <= lastLower))
        return true;
    if (c == underscore) return true;
    for (uint8_t letter : acceptedLetters)
        if (c == letter) return true;
    return false;
}

void clearNameLine(Editor& editor) {
    editor.display.setColour(colours::background);
    editor.display.bar(nameLine::left, nameLine::top, nameLine::right, nameLine::bottom);
}

// Folder names can be longer than the line; what does not fit is not drawn, so that the
// panel frame beside the line stays whole, and a mark at the line's end says it goes on.
constexpr size_t shownCharacters = (nameLine::right + 1 - nameLine::textX) / charWidth;

// The line has room for 32 characters: (591 + 1 - 330) / 8, rounded down.
void showOnNameLine(Editor& editor, const std::string& name) {
    clearNameLine(editor);
    editor.display.setColour(colours::text);
    editor.display.text(nameLine::textX, nameLine::textY, nameForScreen(name, shownCharacters));
}

// One key as the picker sees it: a plain character, or the scan code of an extended key.
struct Key {
    bool extended = false;
    uint8_t code = 0;
};

Key readWholeKey(Editor& editor) {
    Key key;
    key.code = editor.readKey();
    // An extended key arrives as two codes. Without reading the second here, its scan code would
    // be taken for a typed character on the next turn.
    if (key.code == keys::extended) {
        key.extended = true;
        key.code = editor.readKey();
    }
    return key;
}

enum class TypingEnd { enter, esc };

// `text` may start as an offered name: the first typed character replaces it, Backspace edits
// it.
TypingEnd typeName(Editor& editor, std::string& text, bool& typed) {
    TextTyping typing(editor.keyboard);
    bool offered = !text.empty();
    for (;;) {
        Key key = readWholeKey(editor);
        if (key.extended) continue;
        if (key.code == keys::enter) return TypingEnd::enter;
        if (key.code == keys::esc) return TypingEnd::esc;
        if (key.code == keys::backspace) {
            offered = false;
            if (text.empty()) continue;
            int n = static_cast<int>(utf8Length(text));
            popUtf8(text);
            editor.display.setColour(colours::background);
            int x = nameLine::textX - charWidth + charWidth * n;
            editor.display.bar(x, nameLine::top, x + charWidth + 1, nameLine::top + charHeight - 1);
            continue;
        }
        if (!acceptedCharacter(key.code)) continue;
        if (offered) {
            clearNameLine(editor);
            text.clear();
            offered = false;
        }
        size_t length = utf8Length(text);
        if (length >= nameLine::maxTyped) continue;
        const std::string pcChar(1, static_cast<char>(key.code));
        editor.display.setColour(colours::text);
        editor.display.text(nameLine::textX + charWidth * static_cast<int>(length), nameLine::textY,
                            pcChar);
        text += pcToUtf8(pcChar);
        typed = true;
    }
}

// Page up and the right and up arrows lead forwards in the list, as does plus; isPreviousKey takes
// their opposites.
bool isNextKey(const Key& key) {
    if (key.extended)
        return key.code == scan::pageUp || key.code == scan::right || key.code == scan::up;
    return key.code == '+';
}

bool isPreviousKey(const Key& key) {
    if (key.extended)
        return key.code == scan::pageDown || key.code == scan::left || key.code == scan::down;
    return key.code == '-';
}

// Returns the confirmed entry, or "" after Esc.
std::string chooseFromList(Editor& editor, FileKind kind, PickerMode mode, bool& cancelled) {
    int entry = 1;
    for (;;) {
        std::string shown = fileEntry(editor.files, kind, mode, entry);
        showOnNameLine(editor, shown);
        Key key = readWholeKey(editor);
        if (!key.extended && key.code == keys::enter) return shown;
        if (!key.extended && key.code == keys::esc) {
            clearNameLine(editor);
            cancelled = true;
            return {};
        }
        if (isNextKey(key) && shown != endEntry) ++entry;
        if (isPreviousKey(key) && entry > 1) --entry;
    }
}

}  // namespace

bool qualifies(const std::string& name, FileKind kind, PickerMode mode) {
    if (kind == FileKind::bmp) {
        for (const char* picture :
             {".BMP", ".PNG", ".JPG", ".JPEG", ".GIF", ".WEBP", ".TIF", ".TIFF", ".SVG"})
            if (hasExtension(name, picture)) return true;
        return false;
    }
    bool films = mode == PickerMode::nameOrList || mode == PickerMode::filmList;
    bool logos = mode == PickerMode::nameOrList || mode == PickerMode::logoList;
    return (films && hasExtension(name, ".FLM")) || (logos && hasExtension(name, ".LGO"));
}

std::string fileEntry(const FileSystem& files, FileKind kind, PickerMode mode, int n) {
    int count = 0;
    for (const std::string& name : files.listFiles("")) {
        // The count rises just for names that qualify, since && skips the increment for the
        // others. With A.LGO, B.BMP and C.FLM in nameOrList mode, n = 2 gives C.FLM and n = 3 the
        // end entry.
        if (qualifies(name, kind, mode) && ++count == n) return name;
    }
    return endEntry;
}

bool pickFile(Editor& editor, FileNames& names, FileKind kind, PickerMode mode,
              const std::string& offered) {
    eraseWindowFrame(editor);
    clearNameLine(editor);
    std::string result;
    bool typed = false;
    bool listAtOnce = mode == PickerMode::logoList || mode == PickerMode::filmList;
    bool cancelled = false;
    if (!listAtOnce) {
        result = offered;
        if (!offered.empty()) showOnNameLine(editor, offered);
        cancelled = typeName(editor, result, typed) == TypingEnd::esc;
        if (cancelled) {
            clearNameLine(editor);
            result.clear();
        }
    }
    // An offered name kept is a name; one deleted whole leaves the line untouched.
    if (!cancelled && !typed && result.empty() && mode != PickerMode::nameOnly)
        result = chooseFromList(editor, kind, mode, cancelled);

    if (!result.empty()) {
        if (kind == FileKind::bmp)
            names.bmp = result;
        else
            names.store = result;
    }
    names.current = result;
    editor.takeKey();
    return !cancelled;
}

}  // namespace qv
