/*
 * Lays out the command line help in two columns and translates its fixed labels. CLI11 calls the
 * make_ overrides while it builds a help page; options and subcommands go through twoColumns,
 * which pads the name and passes the description to wrapText. Widths are counted in UTF-8
 * characters throughout, so translated text lines up. wrapText also serves descriptions that span
 * the full width, and synopsis builds the usage line separately.
 */
#include "tool/help_format.h"

#include <algorithm>
#include <cctype>

#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr size_t nameColumn = 30;

// Characters, not bytes: UTF-8's continuation bytes count for none.
size_t columns(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// A name in the left column and its description beside it, wrapped.
std::string twoColumns(const std::string& name, const std::string& description) {
    std::string out = "  " + name;
    if (description.empty()) return out + "\n";
    // The two leading blanks count too. A name of 27 characters gives 29 columns and one blank of
    // padding; one of 28 reaches column 30, so its description starts on the next line.
    if (columns(out) >= nameColumn)
        out += "\n" + std::string(nameColumn, ' ');
    else
        out += std::string(nameColumn - columns(out), ' ');
    return out + wrapText(description, helpColumns - nameColumn, nameColumn) + "\n";
}

}  // namespace

// Between figures, " x " is part of a size ("4 x 4") that no line break splits: held as
// this byte while the lines are made.
constexpr char sizeBlank = '\x01';

std::string wrapText(const std::string& original, size_t width, size_t indent) {
    std::string text = original;
    // Both blanks are replaced, so "4 x 4" has no blank left to split at and counts as one word of
    // 5 characters.
    for (size_t at = text.find(" x "); at != std::string::npos; at = text.find(" x ", at + 1))
        if (at > 0 && at + 3 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[at + 3])))
            text[at] = text[at + 2] = sizeBlank;
    std::string out;
    size_t at = 0;
    // The test is <= so that a text ending in a line break still gets its last, empty line; the
    // break below ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(at, end - at);
        size_t used = 0;
        for (size_t w = 0; w < paragraph.size();) {
            size_t wordEnd = paragraph.find(' ', w);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            std::string word = paragraph.substr(w, wordEnd - w);
            w = wordEnd + 1;
            // Runs of blanks give empty words, which are dropped, so a run shrinks to one blank.
            if (word.empty()) continue;
            // The 1 is the blank before the word: at width 10, two words of 5 need 11 and break.
            // With used at 0 there is no break, so an overlong word can't cause an empty line.
            if (used > 0 && used + 1 + columns(word) > width) {
                out += "\n" + std::string(indent, ' ');
                used = 0;
            }
            if (used > 0) {
                out += ' ';
                ++used;
            }
            out += word;
            used += columns(word);
        }
        if (end == text.size()) break;
        out += "\n" + std::string(indent, ' ');
        at = end + 1;
    }
    std::replace(out.begin(), out.end(), sizeBlank, ' ');
    return out;
}

HelpFormatter::HelpFormatter() {
    // The English label stays the key that CLI11 looks up; only the text shown for it changes.
    for (const char* label : {TT_("Usage"), TT_("OPTIONS"), TT_("Positionals"), TT_("REQUIRED"),
                              TT_("Excludes"), TT_("Needs"), TT_("SUBCOMMAND"), TT_("Env")})
        this->label(label, toolText(label));
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    std::string description = app->get_description();
    return description.empty() ? "" : wrapText(description, helpColumns, 0) + "\n";
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool positional) const {
    return twoColumns(make_option_name(opt, positional) + make_option_opts(opt),
                      make_option_desc(opt));
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
    return twoColumns(sub->get_display_name(true), sub->get_description());
}

std::string HelpFormatter::synopsis(const CLI::App& command) const {
    std::string text = "quenvard-tool " + command.get_name();
    // The options part appears only if the command has at least one option that isn't purely
    // positional.
    if (!command.get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty())
        text += " [" + get_label("OPTIONS") + "]";
    for (const CLI::Option* o :
         command.get_options([](const CLI::Option* o) { return o->get_positional(); }))
        text += " " + make_option_usage(o);
    return text;
}

}  // namespace qv::tool
