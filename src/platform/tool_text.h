#pragma once
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text that a table holds and toolText translates where it is shown.
#define TT_(text) text

namespace qv {

// quenvard-tool's catalogue: quenvard-tool.mo under FOLDER/LANGUAGE/LC_MESSAGES. Its message
// ids are the tool's English texts, with {name} where a value goes in.
constexpr const char* toolTextDomain = "quenvard-tool";

// Chooses the tool's language from the environment as the editor chooses its own (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG; C and POSIX keep the English) and writes its texts in the
// locale's character set. Without it every text stays English.
void startToolTranslation(const std::string& catalogueFolder);

// A value put into a text for its {name}.
struct TextValue {
    std::string_view name;
    std::string value;
    TextValue(std::string_view n, std::string v) : name(n), value(std::move(v)) {}
    TextValue(std::string_view n, const char* v) : name(n), value(v) {}
    TextValue(std::string_view n, std::integral auto v) : name(n), value(std::to_string(v)) {}
};
using TextValues = std::initializer_list<TextValue>;

// The tool's text in the user's language, the values put in.
std::string toolText(const char* english, TextValues values = {});
std::string toolText(const std::string& english, TextValues values = {});
// The form for n ("1 section", "2 sections", and the language's own forms), {n} its number.
std::string toolPlural(const char* one, const char* many, unsigned long long n,
                       TextValues values = {});
// The English text with the values put in: for what programs read (JSON).
std::string englishText(const char* english, TextValues values = {});

}  // namespace qv
