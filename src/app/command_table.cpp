#include "app/command_table.h"

#include "app/commands.h"
#include "platform/keyboard.h"

namespace qv {
namespace {

constexpr bool ext = true;
constexpr bool key = false;
constexpr Modes both = Modes::both;
constexpr Modes logo = Modes::logoOnly;
constexpr Modes film = Modes::filmOnly;
constexpr StepKind no = StepKind::none;
constexpr StepKind yes = StepKind::step;
constexpr StepKind run = StepKind::drawRun;
constexpr uint8_t ctrlPgUp = scan::ctrlPageUp;
constexpr uint8_t ctrlPgDn = scan::ctrlPageDown;

// clang-format off
// The help texts and step names are PC characters: \x81 u, \x84 a, \x94 o umlaut.
constexpr Command kCommands[] = {
//   key                 mode  command               undo step name                 help
    {ext, scan::f1,      logo, selectLogo1,          no,  "",                       "Logo 1 zeigen"},
    {ext, scan::f2,      logo, selectLogo2,          no,  "",                       "Logo 2 zeigen"},
    {ext, scan::f3,      logo, selectLogo3,          no,  "",                       "Logo 3 zeigen"},
    {ext, scan::f4,      logo, selectLogo4,          no,  "",                       "Logo 4 zeigen"},
    {ext, scan::home,    both, windowHome,           no,  "",                       "Fenster nach links oben"},
    {ext, scan::end,     both, windowEnd,            no,  "",                       "Fenster nach rechts unten"},
    {ext, scan::insert,  both, insertCell,           yes, "Punkt einf\x81gen",      "Punkt einf\x81gen"},
    {ext, scan::del,     both, deleteCell,           yes, "Punkt l\x94schen",       "Punkt l\x94schen"},
    {ext, ctrlPgUp,      film, playForwards,         no,  "",                       "Film vorw\x84rts abspielen"},
    {ext, ctrlPgDn,      film, playBackwards,        no,  "",                       "Film r\x81" "ckw\x84rts abspielen"},
    {ext, scan::pageUp,  film, nextFrame,            no,  "",                       "Film: n\x84" "chstes Bild"},
    {ext, scan::pageDown,film, previousFrame,        no,  "",                       "Film: voriges Bild"},
    {ext, scan::pageDown,logo, scrollRight,          no,  "",                       "Logo: Fenster nach rechts"},
    {ext, scan::pageUp,  logo, scrollLeft,           no,  "",                       "Logo: Fenster nach links"},
    {ext, scan::right,   both, cursorRight,          run, "Malmodus",               "Cursor nach rechts"},
    {ext, scan::left,    both, cursorLeft,           run, "Malmodus",               "Cursor nach links"},
    {ext, scan::down,    both, cursorDown,           run, "Malmodus",               "Cursor nach unten"},
    {ext, scan::up,      both, cursorUp,             run, "Malmodus",               "Cursor nach oben"},
    {key, '1',           both, paintShade0,          yes, "Malen",                  "Stufe 0 malen (leer)"},
    {key, '2',           both, paintShade1,          yes, "Malen",                  "Stufe 1 malen (grau)"},
    {key, '3',           both, paintShade2,          yes, "Malen",                  "Stufe 2 malen (hellgrau)"},
    {key, '4',           both, paintShade3,          yes, "Malen",                  "Stufe 3 malen (schwarz)"},
    {key, keys::space,   both, toggleDrawMode,       no,  "",                       "Malmodus an / aus"},
    {key, 'h',           both, mirrorLeftRight,      yes, "horizontal spiegeln",    "Bild horizontal spiegeln"},
    {key, 'H',           both, mirrorBlockLeftRight, yes, "Block spiegeln (H)",     "Block horizontal spiegeln"},
    {key, 'v',           both, mirrorTopBottom,      yes, "vertikal spiegeln",      "Bild vertikal spiegeln"},
    {key, 'V',           both, mirrorBlockTopBottom, yes, "Block spiegeln (V)",     "Block vertikal spiegeln"},
    {key, 'z',           both, dragPicture,          yes, "Ziehen",                 "Bild ziehen (rollen)"},
    {key, 'Z',           both, dragBlock,            yes, "Block ziehen",           "Block ziehen (rollen)"},
    {key, 'c',           both, copyPicture,          yes, "Kopieren",               "Kopieren (mischen)"},
    {key, 'C',           both, copyBlock,            yes, "Block kopieren",         "Block kopieren (mischen)"},
    {key, 'p',           both, placePicture,         yes, "Plazieren",              "Plazieren (ersetzen)"},
    {key, 'P',           both, placeBlock,           yes, "Block plazieren",        "Block plazieren"},
    {key, 'r',           both, invertPicture,        yes, "invertieren",            "Bild invertieren"},
    {key, 'R',           both, invertBlock,          yes, "Block invertieren",      "Block invertieren"},
    {key, 'w',           both, swapShades,           yes, "Wechsel",                "Stufen wechseln"},
    {key, 'W',           both, swapShades,           yes, "Wechsel",                "Stufen wechseln (wie w)"},
    {key, 'd',           both, fillPicture,          yes, "Bild f\x81llen",         "Bild mit Malstufe f\x81llen"},
    {key, 'D',           both, fillBlock,            yes, "Block f\x81llen",        "Block mit Malstufe f\x81llen"},
    {key, 'n',           both, clearStore,           yes, "Speicher leeren",        "Ganzen Speicher leeren"},
    {key, 'N',           both, clearBlock,           yes, "Block leeren",           "Block leeren"},
    {key, 'f',           both, floodFillCommand,     yes, "Fl\x84" "che f\x81llen", "Fl\x84" "che f\x81llen"},
    {key, 'F',           both, floodFillCommand,     yes, "Fl\x84" "che f\x81llen", "Fl\x84" "che f\x81llen (wie f)"},
    {key, keys::enter,   both, completePending,      yes, "Kopieren/Plazieren",     "Kopieren/Plazieren beenden"},
    {key, keys::tab,     both, switchMode,           no,  "",                       "Logo-/Film-Modus wechseln"},
    {key, 's',           both, saveFile,             no,  "",                       "Logo/Film speichern"},
    {key, 'S',           both, exportBmpCommand,     no,  "",                       "Logo als BMP speichern"},
    {key, 'l',           both, loadFile,             yes, "Laden",                  "Logo/Film laden"},
    {key, 'L',           both, importBmpCommand,     yes, "BMP laden",              "BMP-Bild laden"},
    {key, 'e',           both, buildEpromCommand,    no,  "",                       "Eprom-Bild erstellen"},
    {key, 'q',           both, chooseFontCommand,    no,  "",                       "Schrift w\x84hlen"},
    {key, 'Q',           both, nextLetteringSize,    no,  "",                       "Schriftgr\x94\xe1" "e wechseln"},
    {key, 'a',           both, letterCallSign,       yes, "Call eingeben",          "Call (Text) eingeben"},
    {key, keys::esc,     both, escapeCommand,        no,  "",                       "Abbrechen / Beenden"},
    // Keys the table above leaves free.
    {key, 'u',           both, undoCommand,          no,  "",                       "R\x81" "ckg\x84ngig"},
    {key, keys::ctrlZ,   both, undoCommand,          no,  "",                       "R\x81" "ckg\x84ngig"},
    {key, 'U',           both, redoCommand,          no,  "",                       "Wiederholen"},
    {key, keys::ctrlY,   both, redoCommand,          no,  "",                       "Wiederholen"},
    {key, '?',           both, helpCommand,          no,  "",                       "Diese Hilfe"},
};
// clang-format on

}  // namespace

std::span<const Command> commandTable() {
    return kCommands;
}

bool actsInMode(const Command& command, bool filmMode) {
    switch (command.modes) {
        case Modes::both:
            return true;
        case Modes::logoOnly:
            return !filmMode;
        case Modes::filmOnly:
            return filmMode;
    }
    return false;
}

}  // namespace qv
