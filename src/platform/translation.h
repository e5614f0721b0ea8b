#pragma once
#include <cstdint>
#include <string>

// Markers for texts that tables hold and the catalogue translates where they are shown: the
// German text is the message id. Each marker names the field the text must fit
// (scripts/update-po gives the catalogue the widths):
#define N_(text) text   // the message line
#define NS_(text) text  // an undo step's name, after "Rückgängig: " on the message line
#define NH_(text) text  // a command's help text, beside its key name
#define NK_(text) text  // a key's name on the help screen
#define NL_(text) text  // a line of the help screen or the exit text

namespace qv {

// The catalogue's domain: quenvard.mo under FOLDER/LANGUAGE/LC_MESSAGES.
constexpr const char* textDomain = "quenvard";

// Chooses the language from the environment as every program does (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG; the C and POSIX locales keep the German) and reads the catalogues from
// the folder. Without it every text stays German.
void startTranslation(const std::string& catalogueFolder);
// The page's way: the texts come from the platform's own lookup, which returns the UTF-8
// translation of a UTF-8 id in memory the caller frees, or nullptr for none.
using TextLookup = char* (*)(const char* utf8Id);
void startTranslation(TextLookup lookup);
// The folder of installed catalogues for a program in `programFolder`: beside the program in
// its build tree, share/locale of its prefix when installed.
std::string catalogueFolder(const std::string& programFolder);

// A PC text in the user's language: its German is the message id, the catalogue is UTF-8.
// The German itself when no catalogue has it.
const std::string& tr(const char* german);
const std::string& tr(const std::string& german);

// Whether a yes/no prompt takes this key as yes: "j" always, and the language's own yes key
// (the catalogue's translation of the key "j", "y" in English). A language's prompts name
// their keys in the catalogue ("Quit? (y/n)"); the German ones show none.
bool isYesKey(uint8_t key);

}  // namespace qv
