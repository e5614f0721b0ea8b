/*
 * Looks up the tool's messages with gettext and puts values in for their {name} places.
 * startToolTranslation sets up the catalogue and the shared started flag; until then the lookups
 * use the English they were given. Values go in after the lookup, so a translation may reorder
 * them.
 */
#include "platform/tool_text.h"

#include <langinfo.h>
#include <libintl.h>

#include <clocale>

namespace qv {
namespace {

bool started = false;

// One pass from left to right, so braces inside a value are not filled in again. In "Read {n}
// files" open is 5, close is 7 and the scan resumes at 8. Unknown names stay as written, and of
// duplicate names the last wins.
std::string filledIn(std::string_view text, TextValues values) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t open = text.find('{', at);
        size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        std::string_view name = text.substr(open + 1, close - open - 1);
        const TextValue* value = nullptr;
        for (const TextValue& v : values)
            if (v.name == name) value = &v;
        if (value)
            out.append(value->value);
        else
            out.append(text.substr(open, close - open + 1));
        at = close + 1;
    }
    return out;
}

}  // namespace

void startToolTranslation(const std::string& folder) {
    // Only the messages' category stays set: numbers and character classes remain "C". The
    // character set is the one the user's terminal shows.
    std::setlocale(LC_MESSAGES, "");
    std::string codeset;
    // The name is copied at once, as the next setlocale may overwrite it.
    if (std::setlocale(LC_CTYPE, "")) codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    bindtextdomain(toolTextDomain, folder.c_str());
    if (!codeset.empty()) bind_textdomain_codeset(toolTextDomain, codeset.c_str());
    started = true;
}

std::string toolText(const char* english, TextValues values) {
    return filledIn(started ? dgettext(toolTextDomain, english) : english, values);
}

std::string toolText(const std::string& english, TextValues values) {
    return toolText(english.c_str(), values);
}

std::string toolPlural(const char* one, const char* many, unsigned long long n, TextValues values) {
    const char* text = n == 1 ? one : many;
    if (started) text = dngettext(toolTextDomain, one, many, static_cast<unsigned long>(n));
    // The number goes in first; other names are left standing for the second pass.
    std::string withN = filledIn(text, {{"n", n}});
    return filledIn(withN, values);
}

std::string englishText(const char* english, TextValues values) {
    return filledIn(english, values);
}

}  // namespace qv
