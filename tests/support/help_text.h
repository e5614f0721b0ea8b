#pragma once
#include <set>
#include <string>

namespace qv::test {

// What a program's --help (CLI11's layout) lists: the long options, from the lines that
// begin with an option ("help" for "-h,--help"), and the subcommands under "Subcommands:".
std::set<std::string> helpOptions(const std::string& help);
std::set<std::string> helpCommands(const std::string& help);

}  // namespace qv::test
