#include "key_generator.h"

#include <array>
#include <iterator>

namespace qv::soak {
namespace {

// Plain keys: every plain key of the command table and keys that no entry tests. Esc and "j"
// are left to escape() and clearingCommand(); "/" is left out so that no typed name reaches
// outside the soak's folder.
const char* const plainKeys[] = {
    "1",          "2",          "3", "4", "<Space>",   "h",         "H",     "v", "V", "z",
    "Z",          "c",          "C", "p", "P",         "r",         "R",     "w", "W", "d",
    "D",          "n",          "N", "f", "F",         "<Enter>",   "<Tab>", "s", "S", "l",
    "L",          "e",          "q", "Q", "a",         "0",         "5",     "6", "7", "8",
    "9",          "x",          "E", "A", "J",         "b",         "g",     "k", "m", "o",
    "t",          "u",          "y", "K", "T",         "Y",         "+",     "-", ".", ":",
    "_",          "\\",         "[", "^", "<lt>",      "<BS>",      "ä",     "ß", "Ö", "<code 1>",
    "<code 127>", "<code 255>", "U", "?", "<code 25>", "<code 26>",
};

// Extended keys: those of the table first, then others.
const char* const extendedKeys[] = {
    "<F1>",    "<F2>",     "<F3>",      "<F4>",    "<Home>", "<End>",   "<Ins>",
    "<Del>",   "<C-PgUp>", "<C-PgDn>",  "<PgUp>",  "<PgDn>", "<Right>", "<Left>",
    "<Down>",  "<Up>",     "<F5>",      "<F10>",   "<F11>",  "<F12>",   "<C-Home>",
    "<C-End>", "<C-Left>", "<C-Right>", "<S-Tab>",
};

// Keys that dialogues read: digits, letters, list steps, the cursor keys, F1..F4.
const char* const dialogueKeys[] = {
    "0",      "1",    "2",      "3",    "4",    "5",    "7",      "8",      "9",
    "a",      "B",    "x",      "+",    "-",    "<BS>", "<PgUp>", "<PgDn>", "<Right>",
    "<Left>", "<Up>", "<Down>", "<F1>", "<F2>", "<F3>", "<F4>",   "<Home>",
};

// The names typed into the picker. NODIR/ names a folder that is not there.
const char* const storeNames[] = {"A.LGO",   "B.FLM", "D.LGO",      "E.FLM",      "NIX.LGO",
                                  "NIX.FLM", "C.BMP", "BACKUP.LGO", "NODIR/A.LGO"};
const char* const bmpNames[] = {"C.BMP", "F.BMP", "C.BMP", "F.BMP", "C.BMP",
                                "F.BMP", "C.BMP", "F.BMP", "A.LGO", "NODIR/F.BMP"};
const char* const imageNames[] = {"G.BIN", "H.FLM", "A.LGO"};
const char* const epromTypes[] = {"27c128", "27c256", "27C512", "27c010", "256", "27x", "27c040"};
const char* const listSteps[] = {"+", "-", "<PgUp>", "<PgDn>", "<Right>", "<Left>", "x"};

template <typename T, size_t N>
constexpr int count(const T (&)[N]) {
    return static_cast<int>(N);
}

}  // namespace

void KeyGenerator::key(const std::string& token) {
    text_ += token;
    ++keys_;
}

void KeyGenerator::plainKey() {
    key(plainKeys[below(count(plainKeys))]);
}

void KeyGenerator::extendedKey() {
    if (chance(5)) {
        // Any scan code, also those no key of the table has.
        key("<scan " + std::to_string(1 + below(255)) + ">");
        return;
    }
    key(extendedKeys[below(count(extendedKeys))]);
}

void KeyGenerator::singleKey() {
    if (chance(35))
        extendedKey();
    else
        plainKey();
}

// Esc cancels a pending copy, ends a dialogue or asks "Beenden ?"; the "n" answers that.
// Now and then an extended key comes first. The question tests its two codes one by one, so
// the scan code 110 answers no by itself, and 106, the code of "j", is never sent here: it
// would confirm the quit.
void KeyGenerator::escape() {
    key("<Esc>");
    if (chance(10))
        key("<scan 110>");
    else if (chance(10))
        key(extendedKeys[below(count(extendedKeys))]);
    key("n");
}

void KeyGenerator::wait(int minMs, int maxMs) {
    text_ += "<wait " + std::to_string(minMs + below(maxMs - minMs + 1)) + ">";
}

// A typed name, a list walk ended by Enter, or Esc.
void KeyGenerator::fileName(const char* const* names, int n) {
    int how = below(10);
    if (how < 6) {
        for (const char* c = names[below(n)]; *c; ++c) key(std::string(1, *c));
        key("<Enter>");
    } else if (how < 9) {
        key("<Enter>");
        for (int steps = below(4); steps > 0; --steps) key(listSteps[below(count(listSteps))]);
        key("<Enter>");
    } else {
        escape();
    }
}

void KeyGenerator::fileCommand() {
    switch (below(4)) {
        case 0:
            key("s");
            fileName(storeNames, count(storeNames));
            break;
        case 1:
            key("l");
            fileName(storeNames, count(storeNames));
            break;
        case 2:
            key("S");
            fileName(bmpNames, count(bmpNames));
            break;
        default:
            key("L");
            fileName(bmpNames, count(bmpNames));
            break;
    }
}

void KeyGenerator::epromCommand() {
    key("e");
    const char* type = epromTypes[below(count(epromTypes))];
    for (const char* c = type; *c; ++c) key(std::string(1, *c));
    key("<Enter>");
    // Enough answers for the largest type; the rest land in the main loop.
    int prompts = 2 * (std::string(type) == "27c040" ? 32 : 2 + below(7));
    for (int p = 0; p < prompts; ++p) {
        if (chance(3)) {
            escape();
            break;
        }
        for (int steps = below(3); steps > 0; --steps) key(listSteps[below(count(listSteps))]);
        key("<Enter>");
    }
    fileName(imageNames, count(imageNames));
}

// A command that reads keys of its own, with a few such keys and an ending.
void KeyGenerator::dialogueCommand() {
    static const char* const commands[] = {"z", "Z", "w", "W", "c", "C", "p", "P",
                                           "f", "F", "a", "q", "Q", "a", "c", "p"};
    key(commands[below(count(commands))]);
    for (int n = below(8); n > 0; --n) key(dialogueKeys[below(count(dialogueKeys))]);
    if (chance(80))
        key("<Enter>");
    else if (chance(50))
        escape();
}

// Fill or clear after "Löschen ?": the one place where "j" is typed.
void KeyGenerator::clearingCommand() {
    static const char* const commands[] = {"d", "D", "N", "d", "D", "N", "n"};
    key(commands[below(count(commands))]);
    key(chance(70) ? "j" : "n");
}

void KeyGenerator::playback() {
    key(chance(50) ? "<C-PgUp>" : "<C-PgDn>");
    wait(50, 1500);
    singleKey();
}

// Cursor steps and painting, in and out of draw mode.
void KeyGenerator::strokes() {
    static const char* const keys[] = {"<Right>", "<Left>", "<Up>",    "<Down>", "1", "2",
                                       "3",       "4",      "<Space>", "u",      "U"};
    for (int n = 3 + below(20); n > 0; --n) key(keys[below(count(keys))]);
}

// A point on the screen, mostly in the edit window or the strip preview.
std::string KeyGenerator::point() {
    int x = 0, y = 0;
    switch (below(4)) {
        case 0:
        case 1:
            x = 20 + below(272);
            y = 60 + below(272);
            break;
        case 2:
            x = 44 + below(524);
            y = 340 + below(80);
            break;
        default:
            x = below(640);
            y = below(480);
            break;
    }
    return std::to_string(x) + " " + std::to_string(y);
}

// Clicks, right clicks, drags and the wheel; they are no keys.
void KeyGenerator::mouse() {
    switch (below(5)) {
        case 0:
            text_ += "<click " + point() + ">";
            break;
        case 1:
            text_ += "<rclick " + point() + ">";
            break;
        case 2:
        case 3:
            text_ += "<drag " + point() + " " + point() + ">";
            break;
        default:
            text_ += "<wheel " + std::to_string(below(7) - 3) + ">";
            break;
    }
}

std::string KeyGenerator::chunk(long long keys, long long& made) {
    text_.clear();
    keys_ = 0;
    while (keys_ < keys) {
        int pick = below(100);
        if (pick < 44)
            singleKey();
        else if (pick < 48)
            mouse();
        else if (pick < 60)
            strokes();
        else if (pick < 66)
            wait(1, 600);
        else if (pick < 70)
            escape();
        else if (pick < 73)
            playback();
        else if (pick < 76)
            clearingCommand();
        else if (pick < 84)
            fileCommand();
        else if (pick < 86)
            epromCommand();
        else
            dialogueCommand();
        text_ += '\n';
    }
    made = keys_;
    return text_;
}

}  // namespace qv::soak
