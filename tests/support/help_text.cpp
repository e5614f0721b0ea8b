/*
 * Picks option and subcommand names out of help text, line by line, with patterns tied to the
 * two-blank indent.
 */
#include "support/help_text.h"

#include <regex>
#include <sstream>

namespace qv::test {

std::set<std::string> helpOptions(const std::string& help) {
    // Two blanks, then the option: the lines of a wrapped description stand further in.
    static const std::regex line(R"(^  (?:-[A-Za-z],)?--([a-z0-9][a-z0-9-]*))");
    std::set<std::string> found;
    std::istringstream in(help);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        // Group 1 is the name without its dashes: "  -h,--help" gives "help", and a line with a
        // short option alone gives nothing.
        if (std::regex_search(text, m, line)) found.insert(m[1]);
    }
    return found;
}

std::set<std::string> helpCommands(const std::string& help) {
    static const std::regex line(R"(^  ([a-z]+) {2,})");
    std::set<std::string> found;
    bool inList = false;
    std::istringstream in(help);
    for (std::string text; std::getline(in, text);) {
        // Stays set to the end of the text, so lines of the same shape before the heading are
        // passed over.
        if (text.rfind("Subcommands:", 0) == 0) inList = true;
        std::smatch m;
        if (inList && std::regex_search(text, m, line)) found.insert(m[1]);
    }
    return found;
}

}  // namespace qv::test
