// The message catalogues: every text translated, each translation fits the field its German
// is shown in, and the catalogue template holds what the sources mark.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/pc_text.h"
#include "platform/translation.h"
#include "support/child_run.h"

namespace qv {
namespace {

// Turns gettext catalogues into entry lists and compares each language's list with the template's,
// matched by id. The screen texts take their field width from the template entry, while the tool's
// texts are compared by their placeholders and plural forms. Two readers share one scheme: unquote
// strips a line's quotes, a remembered string receives continuation lines, and a blank line or the
// end of the file closes the entry. Two further tests stand apart: one runs the template script as
// a child, the other replaces the lookup behind tr, which stays in force until it is replaced
// again.
struct Entry {
    std::string id, text;
    int width = -1;  // from "#. Field: N characters ..."
    bool fuzzy = false;
};

// The text runs from the first quote to the line's last character, which is dropped as the closing
// quote, so a line must end right there. Whatever comes before the first quote is skipped, so
// keyword lines and bare continuation lines are read alike.
std::string unquote(const std::string& line) {
    std::string body = line.substr(line.find('"') + 1);
    body.pop_back();
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            out += body[i];
            continue;
        }
        // Backslash and follower are consumed as a pair, so an escaped backslash followed by n
        // yields a backslash and an n, not a line break. A follower other than n or t stands for
        // itself, as with an escaped quote.
        char c = body[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// A PO file's entries, the header left out.
std::vector<Entry> readCatalogue(const std::string& path) {
    std::ifstream in(path);
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the latter. A
    // file that does not open yields an empty list.
    EXPECT_TRUE(in) << path;
    std::vector<Entry> entries;
    Entry entry;
    // Points into entry at the string that the next quoted line extends; null while no msgid or
    // msgstr is open.
    std::string line, *continued = nullptr;
    const std::regex field(R"(^#\. Field: (\d+) )");
    // The header has an empty msgid and so is dropped here, as is the empty entry that a second
    // blank line in a row would close.
    auto finish = [&] {
        if (!entry.id.empty()) entries.push_back(entry);
        entry = Entry{};
        continued = nullptr;
    };
    while (std::getline(in, line)) {
        std::smatch m;
        if (line.empty()) {
            finish();
        } else if (std::regex_search(line, m, field)) {
            entry.width = std::stoi(m[1]);
        } else if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            entry.fuzzy = true;
        } else if (line.rfind("msgid ", 0) == 0) {
            // The blank in the prefix keeps msgid_plural out. A long text starts with an empty
            // msgid line, and the quoted lines after it are appended through continued.
            entry.id = unquote(line);
            continued = &entry.id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            entry.text = unquote(line);
            continued = &entry.text;
        } else if (line[0] == '"' && continued) {
            *continued += unquote(line);
        }
    }
    // The last entry need not have a blank line after it, so it is closed here.
    finish();
    return entries;
}

// The languages the project keeps whole; any other may be partial, its missing texts shown in
// German.
const std::set<std::string> wholeLanguages = {"en"};

// Splits at any white space, so the file must hold nothing but language codes.
std::vector<std::string> languages() {
    std::ifstream in(QUENVARD_SOURCE_DIR "/po/LINGUAS");
    std::vector<std::string> list;
    for (std::string word; in >> word;) list.push_back(word);
    return list;
}

TEST(Catalogue, TemplateHoldsWhatTheSourcesMark) {
    test::ChildRun check;
    check.argv = {"/usr/bin/python3", QUENVARD_SOURCE_DIR "/scripts/update-po", "--check"};
    test::ChildResult result = test::runChild(check);
    EXPECT_EQ(result.status, 0) << result.err;
}

TEST(Catalogue, EveryTextTranslatedAndFitsItsField) {
    std::map<std::string, Entry> marked;
    for (const Entry& e : readCatalogue(QUENVARD_SOURCE_DIR "/po/quenvard.pot")) {
        // An entry without a field comment still has width -1. The length check below would let it
        // through, because -1 cast to size_t is the largest value, so this line has to catch it.
        EXPECT_GT(e.width, 0) << "no field for \"" << e.id << "\"";
        // The German fits its own field: the widths are the screen's.
        EXPECT_LE(utf8Length(e.id), static_cast<size_t>(e.width)) << e.id;
        marked[e.id] = e;
    }
    // An unreadable or nearly empty template would otherwise let the loops below pass without
    // checking anything.
    ASSERT_GT(marked.size(), 100u);
    ASSERT_FALSE(languages().empty());
    for (const std::string& language : languages()) {
        std::map<std::string, Entry> translated;
        for (const Entry& e : readCatalogue(QUENVARD_SOURCE_DIR "/po/" + language + ".po"))
            translated[e.id] = e;
        for (const auto& [id, pot] : marked) {
            SCOPED_TRACE(language + ": \"" + id + "\"");
            auto found = translated.find(id);
            bool whole = wholeLanguages.count(language) > 0;
            // A partial language may lack a text, leave it empty or have it fuzzy. A finished text
            // is held to the same checks as in a whole language.
            if (!whole &&
                (found == translated.end() || found->second.fuzzy || found->second.text.empty()))
                continue;
            // Must stop the test, because found is dereferenced next; the remaining texts and
            // languages then go unchecked.
            ASSERT_NE(found, translated.end());
            const Entry& e = found->second;
            EXPECT_FALSE(e.fuzzy);
            EXPECT_FALSE(e.text.empty());
            EXPECT_LE(utf8Length(e.text), static_cast<size_t>(pot.width)) << e.text;
            // Every character has a glyph in the screen font.
            std::string pc = utf8ToPc(e.text);
            // A text comes back from the round trip unchanged only if the PC character set could
            // hold all of it.
            EXPECT_EQ(pcToUtf8(pc), e.text);
            // A text the program pads or joins keeps its leading and trailing blanks.
            EXPECT_EQ(id.front() == ' ', e.text.front() == ' ') << e.text;
            // Only the presence of a blank is compared, not how many there are; a blank the
            // translation adds fails as well.
            EXPECT_EQ(id.back() == ' ', e.text.back() == ' ') << e.text;
        }
        for (const auto& [id, e] : translated)
            EXPECT_TRUE(marked.count(id)) << language << ": no longer in the sources: " << id;
    }
}

// A catalogue that lacks a text leaves it German; the texts it has are shown translated.
TEST(Catalogue, PartialTranslationFallsBackToGerman) {
    // The lookup answers null for a text it lacks, and tr then gives back the id itself, which is
    // the German text.
    startTranslation([](const char* id) -> char* {
        return std::string_view(id) == "Laden" ? strdup("Load") : nullptr;
    });
    EXPECT_EQ(tr("Laden"), "Load");
    EXPECT_EQ(tr("Speicher leeren"), "Speicher leeren");
    // The lookup outlives this test, so one that finds nothing takes its place and later tests in
    // the same process see German again.
    startTranslation([](const char*) -> char* { return nullptr; });
}

// quenvard-tool's catalogues: English ids, UTF-8 for a terminal, no fields; plurals.
struct ToolEntry {
    std::string id, plural;
    std::vector<std::string> texts;  // msgstr, or msgstr[0], msgstr[1], ...
    bool fuzzy = false;
};

std::vector<ToolEntry> readToolCatalogue(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<ToolEntry> entries;
    ToolEntry entry;
    std::string line, *continued = nullptr;
    auto finish = [&] {
        if (!entry.id.empty()) entries.push_back(entry);
        entry = ToolEntry{};
        continued = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.empty()) {
            finish();
        } else if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            entry.fuzzy = true;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            entry.plural = unquote(line);
            continued = &entry.plural;
        } else if (line.rfind("msgid ", 0) == 0) {
            entry.id = unquote(line);
            continued = &entry.id;
        } else if (line.rfind("msgstr", 0) == 0) {
            // The prefix matches both msgstr and msgstr[0], and the forms are kept in file order.
            // Adding one may move the strings, so continued is set anew straight after.
            entry.texts.push_back(unquote(line));
            continued = &entry.texts.back();
        } else if (line[0] == '"' && continued) {
            *continued += unquote(line);
        }
    }
    finish();
    return entries;
}

// The {name}s a text puts values in.
std::multiset<std::string> placeholders(const std::string& text) {
    // Only lower-case letters between braces count: "{n} of {total}" gives {n} and {total}, while
    // "{}" or "{x1}" gives nothing.
    std::multiset<std::string> names;
    static const std::regex name(R"(\{[a-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name);
         it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

TEST(Catalogue, ToolTextsTranslatedWithTheirValues) {
    std::vector<ToolEntry> marked =
        readToolCatalogue(QUENVARD_SOURCE_DIR "/po/tool/quenvard-tool.pot");
    ASSERT_GT(marked.size(), 200u);
    std::ifstream list(QUENVARD_SOURCE_DIR "/po/tool/LINGUAS");
    std::vector<std::string> toolLanguages;
    for (std::string word; list >> word;) toolLanguages.push_back(word);
    ASSERT_FALSE(toolLanguages.empty());
    for (const std::string& language : toolLanguages) {
        std::map<std::string, ToolEntry> translated;
        for (const ToolEntry& e :
             readToolCatalogue(QUENVARD_SOURCE_DIR "/po/tool/" + language + ".po"))
            translated[e.id] = e;
        for (const ToolEntry& pot : marked) {
            SCOPED_TRACE(language + ": \"" + pot.id + "\"");
            auto found = translated.find(pot.id);
            // No language may be partial here: a text that is missing, fuzzy or empty fails.
            ASSERT_NE(found, translated.end());
            const ToolEntry& e = found->second;
            EXPECT_FALSE(e.fuzzy);
            EXPECT_EQ(e.plural, pot.plural);
            // A text with a plural needs exactly two forms, one without exactly one.
            EXPECT_EQ(e.texts.size(), pot.plural.empty() ? 1u : 2u);
            for (const std::string& text : e.texts) {
                EXPECT_FALSE(text.empty());
                // Every value the program puts in has its place, and no other.
                std::multiset<std::string> wanted = placeholders(pot.id);
                // Both forms are measured against the plural id, so the singular form needs the
                // same values too, apart from {n}.
                if (!pot.plural.empty()) wanted = placeholders(pot.plural);
                std::multiset<std::string> given = placeholders(text);
                // The count is optional, as a singular may spell it out. Erasing by key removes
                // every copy, and the comparison as sets lets a text repeat a value.
                given.erase("{n}");
                wanted.erase("{n}");
                EXPECT_EQ(std::set<std::string>(given.begin(), given.end()),
                          std::set<std::string>(wanted.begin(), wanted.end()))
                    << text;
                // A text the program joins keeps its leading and trailing blanks.
                EXPECT_EQ(pot.id.front() == ' ', text.front() == ' ') << text;
                EXPECT_EQ(pot.id.back() == ' ', text.back() == ' ') << text;
            }
        }
        // The reverse direction: an entry whose id has left the template fails, even if it is
        // translated.
        for (const auto& [id, e] : translated)
            EXPECT_TRUE(std::any_of(marked.begin(), marked.end(),
                                    [&](const ToolEntry& m) { return m.id == id; }))
                << language << ": no longer in the sources: " << id;
    }
}

}  // namespace
}  // namespace qv
