#pragma once
#include <span>
#include <string>

#include "app/command_table.h"

namespace qv {

// The help screen: every key of the command table with its help text, in two columns, then a
// few lines on the mouse.
// 33 rows a column leave room for the mouse lines above the footer.
constexpr int helpEntriesPerPage = 66;

// The key's name as the help screen shows it, PC characters ("Pos1", "Strg+Z", "h").
std::string helpKeyName(const Command& command);
// Draws page `page` (from 0) of the help for these entries over the whole screen.
void drawHelpPage(Display& display, std::span<const Command> entries, int page);
int helpPageCount(std::span<const Command> entries);

}  // namespace qv
