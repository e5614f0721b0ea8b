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

// clang-format off
constexpr Command kCommands[] = {
    {ext, scan::f1,           logo, selectLogo1},
    {ext, scan::f2,           logo, selectLogo2},
    {ext, scan::f3,           logo, selectLogo3},
    {ext, scan::f4,           logo, selectLogo4},
    {ext, scan::home,         both, windowHome},
    {ext, scan::end,          both, windowEnd},
    {ext, scan::insert,       both, insertCell},
    {ext, scan::del,          both, deleteCell},
    {ext, scan::ctrlPageUp,   film, playForwards},
    {ext, scan::ctrlPageDown, film, playBackwards},
    {ext, scan::pageUp,       film, nextFrame},
    {ext, scan::pageDown,     film, previousFrame},
    {ext, scan::pageDown,     logo, scrollRight},
    {ext, scan::pageUp,       logo, scrollLeft},
    {ext, scan::right,        both, cursorRight},
    {ext, scan::left,         both, cursorLeft},
    {ext, scan::down,         both, cursorDown},
    {ext, scan::up,           both, cursorUp},
    {key, '1',                both, paintShade0},
    {key, '2',                both, paintShade1},
    {key, '3',                both, paintShade2},
    {key, '4',                both, paintShade3},
    {key, keys::space,        both, toggleDrawMode},
    {key, 'h',                both, mirrorLeftRight},
    {key, 'H',                both, mirrorBlockLeftRight},
    {key, 'v',                both, mirrorTopBottom},
    {key, 'V',                both, mirrorBlockTopBottom},
    {key, 'z',                both, dragPicture},
    {key, 'Z',                both, dragBlock},
    {key, 'c',                both, copyPicture},
    {key, 'C',                both, copyBlock},
    {key, 'p',                both, placePicture},
    {key, 'P',                both, placeBlock},
    {key, 'r',                both, invertPicture},
    {key, 'R',                both, invertBlock},
    {key, 'w',                both, swapShades},
    {key, 'W',                both, swapShades},
    {key, 'd',                both, fillPicture},
    {key, 'D',                both, fillBlock},
    {key, 'n',                both, clearStore},
    {key, 'N',                both, clearBlock},
    {key, 'f',                both, floodFillCommand},
    {key, 'F',                both, floodFillCommand},
    {key, keys::enter,        both, completePending},
    {key, keys::tab,          both, switchMode},
    {key, 's',                both, saveFile},
    {key, 'S',                both, exportBmpCommand},
    {key, 'l',                both, loadFile},
    {key, 'L',                both, importBmpCommand},
    {key, 'e',                both, buildEpromCommand},
    {key, 'q',                both, chooseFontCommand},
    {key, 'Q',                both, nextLetteringSize},
    {key, 'a',                both, letterCallSign},
    {key, keys::esc,          both, escapeCommand},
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
