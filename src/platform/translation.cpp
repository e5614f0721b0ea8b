/*
 * Turns German PC texts into the user's language and remembers each answer. Either
 * startTranslation picks the source, gettext or a platform function, and empties the cache; tr
 * then asks that source once for each text. Before a start tr gives the German back, and the
 * clearing drops those entries.
 */
#include "platform/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "platform/pc_text.h"

namespace qv {
namespace {

bool started = false;
TextLookup platformLookup = nullptr;

// Growing the map does not move its strings, so a reference from tr holds until the next
// startTranslation clears them.
std::unordered_map<std::string, std::string>& translations() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

}  // namespace

void startTranslation(const std::string& folder) {
    // Only the messages' category: numbers, character classes and collation stay "C".
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(textDomain, folder.c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
    translations().clear();
    platformLookup = nullptr;
    started = true;
}

void startTranslation(TextLookup lookup) {
    translations().clear();
    platformLookup = lookup;
    started = true;
}

std::string catalogueFolder(const std::string& program) {
    // Taking an error code keeps is_directory from throwing; a folder that cannot be examined is
    // passed over.
    std::error_code ignored;
    for (const char* candidate : {"/locale", "/../share/locale"})
        if (!program.empty() && std::filesystem::is_directory(program + candidate, ignored))
            return program + candidate;
    return "/usr/share/locale";
}

const std::string& tr(const std::string& german) {
    // The entry starts as the German, so a missing translation needs no further step.
    auto [entry, added] = translations().try_emplace(german, german);
    // The empty id is the catalogue's header.
    if (added && started && !german.empty()) {
        std::string id = pcToUtf8(german);
        if (platformLookup) {
            if (char* text = platformLookup(id.c_str())) {
                entry->second = utf8ToPc(text);
                std::free(text);
            }
        } else {
            const char* text = dgettext(textDomain, id.c_str());
            // dgettext returns the id itself when it finds no translation.
            if (std::strcmp(text, id.c_str()) != 0) entry->second = utf8ToPc(text);
        }
    }
    return entry->second;
}

const std::string& tr(const char* german) {
    return tr(std::string(german));
}

bool isYesKey(uint8_t key) {
    // Field: 1 character, the key that answers yes to a yes/no question
    const std::string& yes = tr("j");
    // A translation longer than one byte is ignored, leaving only "j".
    return key == 'j' || (yes.size() == 1 && key == static_cast<uint8_t>(yes[0]));
}

}  // namespace qv
