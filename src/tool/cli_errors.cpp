/*
 * Puts CLI11's parse errors into the user's language by taking the English sentence apart with
 * regular expressions and filling its pieces into a catalogue text. A message that fits no pattern
 * is returned unchanged.
 */
#include "tool/cli_errors.h"

#include <regex>

#include "platform/tool_text.h"

namespace qv::tool {
namespace {

// CLI11's English messages, their parts as the catalogue's names: {a}, {b}, {c}, {d} in order.
struct KnownMessage {
    const char* pattern;
    const char* text;
};
// The table is tried from the top and the first fit wins, so a broad pattern placed early hides
// narrower ones after it. The groups must stand in the order of {a} to {d}.
const KnownMessage knownMessages[] = {
    {"(.+) is required", TT_("{a} is required")},
    {"The following argument was not expected: (.*)",
     TT_("The following argument was not expected: {a}")},
    {"The following arguments were not expected: (.*)",
     TT_("The following arguments were not expected: {a}")},
    {"(\\S+): Value (.*) not in range (\\S+) to (\\S+)",
     TT_("{a}: Value {b} not in range {c} to {d}")},
    {"(\\S+): (.*) not in (\\{.*\\})", TT_("{a}: {b} not in {c}")},
    {"Could not convert: (\\S+) = (.*)", TT_("Could not convert: {a} = {b}")},
    {"(\\S+) excludes (\\S+)", TT_("{a} excludes {b}")},
    {"(\\S+) requires (\\S+)", TT_("{a} requires {b}")},
    {"(\\S+): (\\d+) required (\\S+) missing", TT_("{a}: {b} required {c} missing")},
    {"(\\S+): too many inputs for a flag", TT_("{a}: too many inputs for a flag")},
};

}  // namespace

std::string cliErrorText(const CLI::Error& error) {
    std::string message = error.what();
    for (const KnownMessage& known : knownMessages) {
        std::smatch m;
        if (!std::regex_match(message, m, std::regex(known.pattern))) continue;
        // Group 0 is the whole message, so the parts start at 1, and a group the pattern lacks
        // gives an empty string. "--type is required" gives a = "--type" and leaves b, c and d
        // empty. The match points into message, which therefore has to stay alive and unchanged
        // here.
        auto part = [&](size_t i) { return i < m.size() ? m[i].str() : std::string(); };
        return toolText(known.text,
                        {{"a", part(1)}, {"b", part(2)}, {"c", part(3)}, {"d", part(4)}});
    }
    return message;
}

}  // namespace qv::tool
