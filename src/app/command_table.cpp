/*
 * Binds keys to the editor's commands through one constant table and answers whether a row applies
 * in the current mode. A row joins a key code and a mode to a function taking the App, and carries
 * the undo kind, the step name and the help line, so key handling, undo and help can draw on the
 * same data. Callers get the rows in table order from `commandTable` and ask `actsInMode` about a
 * row before running it. Nothing here changes at run time: the state that commands work on arrives
 * with the App.
 */
#include "app/command_table.h"

#include "app/commands.h"
#include "platform/keyboard.h"
#include "platform/translation.h"

namespace qv {
namespace {

// Fills `Command::extended`. The flag is part of the key's identity, because scan codes and
// characters share one range of numbers. On a PC keyboard the up arrow has scan code 72, which is
// also the character 'H': without the flag, `cursorUp` and `mirrorBlockLeftRight` could not be
// told apart.
constexpr bool ext = true;
// Marks a row whose code is a character, control characters such as Enter, Tab and Esc included.
// Case counts: 'h' mirrors the picture, 'H' the block.
constexpr bool key = false;
// A row for both modes claims its key entirely. A second row with the same flag and code would
// overlap with it in at least one mode, and then the order of the rows would matter.
constexpr Modes both = Modes::both;
// Logo and film rows may share a key, since no mode accepts both. Page Up and Page Down rely on
// this: Page Up is `scrollLeft` in logo mode and `nextFrame` in film mode.
constexpr Modes logo = Modes::logoOnly;
constexpr Modes film = Modes::filmOnly;
// For commands that leave the store alone, such as moving the view, saving or copying the
// selection, and for undo and redo themselves. These rows have an empty step name, so a row
// changed to another kind needs a name as well.
constexpr StepKind no = StepKind::none;
// Says that the command can change the store, not that it does so each time: `importBmpCommand`
// leaves the store as it was when the file cannot be opened. The row needs a step name for undo
// and redo to show.
constexpr StepKind yes = StepKind::step;
// Used by the four arrow keys alone, which share one step name because their moves are joined. In
// draw mode, right, right, down make one undo step; pressing '2' after the second move ends that
// step, and the move down begins another.
constexpr StepKind run = StepKind::drawRun;
// `Command` has no field for Ctrl. The combination has a scan code of its own, which is how
// `playForwards` and `nextFrame` can both sit on Page Up in film mode.
constexpr uint8_t ctrlPgUp = scan::ctrlPageUp;
constexpr uint8_t ctrlPgDn = scan::ctrlPageDown;

// clang-format off
// The help texts and step names are PC characters: \x81 u, \x84 a, \x94 o umlaut.
constexpr Command kCommands[] = {
//   key                 mode  command               undo step name                      help
    {ext, scan::f1,      logo, selectLogo1,          no,  "",                          NH_("Logo 1 zeigen")},
    {ext, scan::f2,      logo, selectLogo2,          no,  "",                          NH_("Logo 2 zeigen")},
    {ext, scan::f3,      logo, selectLogo3,          no,  "",                          NH_("Logo 3 zeigen")},
    {ext, scan::f4,      logo, selectLogo4,          no,  "",                          NH_("Logo 4 zeigen")},
    {ext, scan::home,    both, windowHome,           no,  "",                          NH_("Fenster nach links oben")},
    {ext, scan::end,     both, windowEnd,            no,  "",                          NH_("Fenster nach rechts unten")},
    {ext, scan::insert,  both, insertCell,           yes, NS_("Punkt einf\x81gen"),     NH_("Punkt einf\x81gen")},
    {ext, scan::del,     both, deleteCell,           yes, NS_("Punkt l\x94schen"),      NH_("Punkt l\x94schen")},
    {ext, ctrlPgUp,      film, playForwards,         no,  "",                          NH_("Film vorw\x84rts abspielen")},
    {ext, ctrlPgDn,      film, playBackwards,        no,  "",                          NH_("Film r\x81" "ckw\x84rts abspielen")},
    {ext, scan::pageUp,  film, nextFrame,            no,  "",                          NH_("Film: n\x84" "chstes Bild")},
    {ext, scan::pageDown,film, previousFrame,        no,  "",                          NH_("Film: voriges Bild")},
    {ext, scan::pageDown,logo, scrollRight,          no,  "",                          NH_("Logo: Fenster nach rechts")},
    {ext, scan::pageUp,  logo, scrollLeft,           no,  "",                          NH_("Logo: Fenster nach links")},
    {ext, scan::right,   both, cursorRight,          run, NS_("Malmodus"),              NH_("Cursor nach rechts")},
    {ext, scan::left,    both, cursorLeft,           run, NS_("Malmodus"),              NH_("Cursor nach links")},
    {ext, scan::down,    both, cursorDown,           run, NS_("Malmodus"),              NH_("Cursor nach unten")},
    {ext, scan::up,      both, cursorUp,             run, NS_("Malmodus"),              NH_("Cursor nach oben")},
    {key, '1',           both, paintShade0,          yes, NS_("Malen"),                 NH_("Stufe 0 malen (leer)")},
    {key, '2',           both, paintShade1,          yes, NS_("Malen"),                 NH_("Stufe 1 malen (grau)")},
    {key, '3',           both, paintShade2,          yes, NS_("Malen"),                 NH_("Stufe 2 malen (hellgrau)")},
    {key, '4',           both, paintShade3,          yes, NS_("Malen"),                 NH_("Stufe 3 malen (schwarz)")},
    {key, keys::space,   both, toggleDrawMode,       no,  "",                          NH_("Malmodus an / aus")},
    {key, 'h',           both, mirrorLeftRight,      yes, NS_("horizontal spiegeln"),   NH_("Bild horizontal spiegeln")},
    {key, 'H',           both, mirrorBlockLeftRight, yes, NS_("Block spiegeln (H)"),    NH_("Block horizontal spiegeln")},
    {key, 'v',           both, mirrorTopBottom,      yes, NS_("vertikal spiegeln"),     NH_("Bild vertikal spiegeln")},
    {key, 'V',           both, mirrorBlockTopBottom, yes, NS_("Block spiegeln (V)"),    NH_("Block vertikal spiegeln")},
    {key, 'z',           both, dragPicture,          yes, NS_("Ziehen"),                NH_("Bild ziehen (rollen)")},
    {key, 'Z',           both, dragBlock,            yes, NS_("Block ziehen"),          NH_("Block ziehen (rollen)")},
    {key, 'c',           both, copyPicture,          yes, NS_("Kopieren"),              NH_("Kopieren (mischen)")},
    {key, 'C',           both, copyBlock,            yes, NS_("Block kopieren"),        NH_("Block kopieren (mischen)")},
    {key, 'p',           both, placePicture,         yes, NS_("Plazieren"),             NH_("Plazieren (ersetzen)")},
    {key, 'P',           both, placeBlock,           yes, NS_("Block plazieren"),       NH_("Block plazieren")},
    {key, 'r',           both, invertPicture,        yes, NS_("invertieren"),           NH_("Bild invertieren")},
    {key, 'R',           both, invertBlock,          yes, NS_("Block invertieren"),     NH_("Block invertieren")},
    {key, 'w',           both, swapShades,           yes, NS_("Wechsel"),               NH_("Stufen wechseln")},
    {key, 'W',           both, swapShadesInSelection,yes, NS_("Wechsel"),               NH_("Stufen wechseln (Auswahl)")},
    {key, 'd',           both, fillPicture,          yes, NS_("Bild f\x81llen"),        NH_("Bild mit Malstufe f\x81llen")},
    {key, 'D',           both, fillBlock,            yes, NS_("Block f\x81llen"),       NH_("Block mit Malstufe f\x81llen")},
    {key, 'n',           both, clearStore,           yes, NS_("Speicher leeren"),       NH_("Ganzen Speicher leeren")},
    {key, 'N',           both, clearBlock,           yes, NS_("Block leeren"),          NH_("Block leeren")},
    {key, 'f',           both, floodFillCommand,     yes, NS_("Fl\x84" "che f\x81llen"),  NH_("Fl\x84" "che f\x81llen")},
    {key, 'F',           both, floodFillInSelection, yes, NS_("Fl\x84" "che f\x81llen"),  NH_("Fl\x84" "che f\x81llen (Auswahl)")},
    {key, keys::enter,   both, completePending,      yes, NS_("Kopieren/Plazieren"),    NH_("Kopieren/Plazieren beenden")},
    {key, keys::tab,     both, switchMode,           no,  "",                          NH_("Logo-/Film-Modus wechseln")},
    {key, 's',           both, saveFile,             no,  "",                          NH_("Logo/Film speichern")},
    {key, 'S',           both, exportBmpCommand,     no,  "",                          NH_("BMP/PNG/GIF speichern")},
    {key, 'l',           both, loadFile,             yes, NS_("Laden"),                 NH_("Logo/Film laden")},
    {key, 'L',           both, importBmpCommand,     yes, NS_("Bild laden"),            NH_("BMP/PNG/JPEG/... laden")},
    {key, 'e',           both, buildEpromCommand,    no,  "",                          NH_("Eprom-Bild erstellen")},
    {key, 'q',           both, chooseFontCommand,    no,  "",                          NH_("Schrift w\x84hlen")},
    {key, 'Q',           both, nextLetteringSize,    no,  "",                          NH_("Schriftgr\x94\xe1" "e wechseln")},
    {key, 'a',           both, letterCallSign,       yes, NS_("Call eingeben"),         NH_("Call (Text) eingeben")},
    {key, keys::esc,     both, escapeCommand,        no,  "",                          NH_("Abbrechen / Beenden")},
    // Keys the table above leaves free.
    {key, 'u',           both, undoCommand,          no,  "",                          NH_("R\x81" "ckg\x84ngig")},
    {key, keys::ctrlZ,   both, undoCommand,          no,  "",                          NH_("R\x81" "ckg\x84ngig")},
    {key, 'U',           both, redoCommand,          no,  "",                          NH_("Wiederholen")},
    {key, keys::ctrlY,   both, redoCommand,          no,  "",                          NH_("Wiederholen")},
    {key, '?',           both, helpCommand,          no,  "",                          NH_("Diese Hilfe")},
    {key, 'o',           film, cycleOnionSkinCommand,no,  "",                          NH_("Zwiebelhaut: vor/beide/aus")},
    {key, 'i',           film, insertFrameCommand,   yes, NS_("Bild einf\x81gen"),      NH_("Film: leeres Bild davor")},
    {key, 't',           film, deleteFrameCommand,   yes, NS_("Bild tilgen"),           NH_("Film: Bild tilgen")},
    {key, 'b',           film, duplicateFrameCommand,yes, NS_("Bild doppeln"),          NH_("Film: Bild ins n\x84" "chste")},
    {key, '<',           film, moveFrameEarlier,     yes, NS_("Bild schieben"),         NH_("Film: Bild nach vorn")},
    {key, '>',           film, moveFrameLater,       yes, NS_("Bild schieben"),         NH_("Film: Bild nach hinten")},
    {key, '+',           both, zoomCommand,          no,  "",                          NH_("Zoom: 16, 32, ganzes Bild")},
    {key, 'g',           both, lineCommand,          yes, NS_("Linie"),                 NH_("Linie zeichnen")},
    {key, 'k',           both, rectangleCommand,     yes, NS_("Rechteck"),              NH_("Rechteck zeichnen")},
    {key, 'K',           both, filledRectangleCommand,yes,NS_("Rechteck voll"),         NH_("Rechteck voll zeichnen")},
    {key, 'x',           both, ellipseCommand,       yes, NS_("Ellipse"),               NH_("Ellipse zeichnen")},
    {key, 'X',           both, filledEllipseCommand, yes, NS_("Ellipse voll"),          NH_("Ellipse voll zeichnen")},
    {key, 'm',           both, selectCommand,        no,  "",                          NH_("Auswahl aufziehen")},
    {key, keys::ctrlC,   both, copySelection,        no,  "",                          NH_("Auswahl kopieren")},
    {key, keys::ctrlX,   both, cutSelection,         yes, NS_("Ausschneiden"),          NH_("Auswahl ausschneiden")},
    {key, keys::ctrlV,   both, pasteCommand,         yes, NS_("Einf\x81gen"),           NH_("Kopie einf\x81gen")},
};
// clang-format on

}  // namespace

// The span refers to the constant array itself, which lives as long as the program, so callers may
// keep the span or pointers to its rows and have nothing to free.
std::span<const Command> commandTable() {
    // The span takes its length from the array's type, so a row added to the table is included
    // without a count to update.
    return kCommands;
}

// Looks at the row's mode only; the caller still has to compare the code and the extended flag.
// With `filmMode` true, the Page Up row for `nextFrame` gives true and the one for `scrollLeft`
// false.
bool actsInMode(const Command& command, bool filmMode) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when `Modes` gains a value.
    switch (command.modes) {
        case Modes::both:
            return true;
        case Modes::logoOnly:
            // Logo mode has no flag of its own: it is simply film mode being off, so exactly one
            // of the two restricted kinds applies at a time.
            return !filmMode;
        case Modes::filmOnly:
            return filmMode;
    }
    // Reached only if `modes` holds a value outside the three enumerators. Such a row then acts in
    // no mode, and the function still returns a value on every path.
    return false;
}

}  // namespace qv
