// QUENVARD.TXT, the manual's key table and the editor's manual page name every key of the
// command table, and no other.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/command_table.h"
#include "platform/keyboard.h"
#include "support/file_contents.h"

namespace qv {
namespace {

// "F1" .. "F12"; built by appending, which keeps GCC 12's -Wrestrict quiet at -O3.
std::string functionKeyName(int number) {
    std::string name = "F";
    name += std::to_string(number);
    return name;
}

using Key = std::pair<bool, int>;  // extended?, code

// Key names as the English and the German text write them.
const std::map<std::string, std::vector<Key>>& keyNames() {
    // The table is built on the first call and kept for the rest of the run, so the returned
    // reference stays valid. A name maps to a list of keys because one word can stand for several:
    // "arrows" gives four.
    static const std::map<std::string, std::vector<Key>> names = [] {
        std::map<std::string, std::vector<Key>> n;
        auto ext = [](uint8_t scan) { return Key{true, scan}; };
        // This relies on the scan codes of F1 to F4 being consecutive: k = 3 pairs "F4" with
        // scan::f1 + 3. No higher function key gets a name here.
        for (int k = 0; k < 4; ++k)
            n[functionKeyName(k + 1)] = {ext(static_cast<uint8_t>(scan::f1 + k))};
        n["Home"] = n["Pos1"] = {ext(scan::home)};
        n["End"] = n["Ende"] = {ext(scan::end)};
        n["Ins"] = n["Einfg"] = {ext(scan::insert)};
        n["Del"] = n["Entf"] = {ext(scan::del)};
        n["Ctrl+PgUp"] = n["Strg+BildAuf"] = {ext(scan::ctrlPageUp)};
        n["Ctrl+PgDn"] = n["Strg+BildAb"] = {ext(scan::ctrlPageDown)};
        n["PgUp"] = n["BildAuf"] = {ext(scan::pageUp)};
        n["PgDn"] = n["BildAb"] = {ext(scan::pageDown)};
        n["→"] = {ext(scan::right)};
        n["←"] = {ext(scan::left)};
        n["↓"] = {ext(scan::down)};
        n["↑"] = {ext(scan::up)};
        n["arrows"] = {ext(scan::right), ext(scan::left), ext(scan::down), ext(scan::up)};
        n["space"] = n["Leertaste"] = {{false, keys::space}};
        n["Enter"] = {{false, keys::enter}};
        n["Tab"] = {{false, keys::tab}};
        n["Esc"] = {{false, keys::esc}};
        // Ctrl with a letter arrives as a plain code, hence false, unlike Ctrl+PgUp above, which
        // has an extended scan code of its own.
        n["Ctrl+Z"] = n["Strg+Z"] = {{false, keys::ctrlZ}};
        n["Ctrl+C"] = n["Strg+C"] = {{false, keys::ctrlC}};
        n["Ctrl+X"] = n["Strg+X"] = {{false, keys::ctrlX}};
        n["Ctrl+V"] = n["Strg+V"] = {{false, keys::ctrlV}};
        // Ctrl+Shift+Z arrives as the code of Ctrl+Y.
        n["Ctrl+Y"] = n["Strg+Y"] = n["Ctrl+Shift+Z"] =
            n["Strg+Umschalt+Z"] = {{false, keys::ctrlY}};
        return n;
    }();
    return names;
}

// "F1 … F4", "Home / End", "h H", "1 2 3 4": names apart by blanks, "/" or ",".
void addKeys(const std::string& field, std::set<Key>& keys, std::vector<std::string>& unknown) {
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, so no flush is needed after the loop. Splitting goes
    // byte by byte, which leaves "…" and the arrow signs whole, since the bytes of a multi-byte
    // UTF-8 character never equal an ASCII separator.
    for (char c : field + " ") {
        if (c == ' ' || c == '/' || c == ',' || c == '`') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // An ellipsis adds only the keys strictly between its neighbours, as the two ends are
        // words of their own. "F1 … F4" runs f from 2 to 3 here and gets F1 and F4 from the lookup
        // below. Without a word on both sides, or after a word that does not start with F, the
        // ellipsis ends up in unknown.
        if ((w == "…" || w == "...") && i > 0 && i + 1 < words.size() && words[i - 1][0] == 'F') {
            for (int f = std::stoi(words[i - 1].substr(1)) + 1;
                 f < std::stoi(words[i + 1].substr(1)); ++f)
                keys.insert(keyNames().at(functionKeyName(f)).front());
        } else if (keyNames().count(w)) {
            for (const Key& k : keyNames().at(w)) keys.insert(k);
        } else if (w.size() == 1) {
            // A one-byte word is the key's own character, with case kept: "h H" yields two keys.
            // The cast through uint8_t keeps the code from turning negative where char is signed.
            keys.insert({false, static_cast<uint8_t>(w[0])});
        } else {
            unknown.push_back(w);
        }
    }
}

// The set merges table entries that share a key, such as one for each mode, so the texts need to
// name that key only once.
std::set<Key> tableKeys() {
    std::set<Key> keys;
    for (const Command& c : commandTable()) keys.insert({c.extended, c.code});
    return keys;
}

// The first column of the table under "## Keys".
std::set<Key> manualKeys(std::vector<std::string>& unknown) {
    std::istringstream in(test::slurp(QUENVARD_SOURCE_DIR "/docs/editor.md"));
    std::set<Key> keys;
    bool inKeys = false;
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        // Only an exact "## Keys" opens the section, and the next "## " heading closes it. A "###
        // " line does neither.
        if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
        // The order of the tests matters: rows is counted only for table lines inside the section,
        // so the one skipped by rows++ == 0 is the header of the key table and not of an earlier
        // one.
        if (!inKeys || line.rfind("| ", 0) != 0 || rows++ == 0 || line.rfind("|--", 0) == 0)
            continue;
        // In "| h H | text" the search finds " |" at 5, and 5 - 2 = 3 characters from position 2
        // give "h H".
        addKeys(line.substr(2, line.find(" |", 1) - 2), keys, unknown);
    }
    return keys;
}

// The tags of the section KEYS: `.B "F1 \(en F4"`, the key names as the manual writes them.
std::set<Key> manPageKeys(std::vector<std::string>& unknown) {
    std::istringstream in(test::slurp(QUENVARD_SOURCE_DIR "/dist/man/quenvard.1"));
    std::set<Key> keys;
    bool inKeys = false, tag = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) inKeys = line == ".SH KEYS";
        const size_t open = line.find('"'), close = line.rfind('"');
        // A tag line without a pair of quotes cannot be split into keys. It is reported whole, so
        // that the test fails instead of passing over the entry.
        if (inKeys && tag && (open == std::string::npos || open == close)) {
            unknown.push_back(line);
        } else if (inKeys && tag) {
            std::string name;
            for (size_t i = open + 1; i < close; ++i) {
                // The escapes are turned into the characters addKeys knows: "F1 \(en F4" becomes
                // "F1 … F4". The loop's own ++i steps over the last character of the escape, hence
                // 3 for a length of 4.
                if (line.compare(i, 4, "\\(en") == 0) {
                    name += "…";
                    i += 3;
                } else if (line.compare(i, 2, "\\-") == 0) {
                    name += '-';
                    i += 1;
                } else {
                    name += line[i];
                }
            }
            addKeys(name, keys, unknown);
        }
        // Set after the line has been handled, so the flag describes the line before: only the
        // line directly after .TP is read as a tag.
        tag = line == ".TP";
    }
    return keys;
}

// The entries of the section "BEFEHLE": a line that starts with its keys, two blanks, the text.
std::set<Key> descriptionKeys(std::vector<std::string>& unknown) {
    std::istringstream in(test::slurp(QUENVARD_SOURCE_DIR "/QUENVARD.TXT"));
    std::set<Key> keys;
    bool inCommands = false;
    for (std::string line; std::getline(in, line);) {
        // With the carriage return left on, neither the heading comparison nor the test for an
        // empty line would match in a CRLF file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A heading is a line of nothing but capitals A to Z. Every heading reassigns inCommands,
        // so the one after BEFEHLE ends the section.
        bool heading = !line.empty() &&
                       line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        if (heading) inCommands = line == "BEFEHLE";
        if (!inCommands || heading || line.empty() || line[0] == ' ' || line[0] == '-') continue;
        // Single blanks may stand between keys, and two in a row end them. A line without two
        // blanks is read as keys to its end.
        addKeys(line.substr(0, line.find("  ")), keys, unknown);
    }
    return keys;
}

// The keys one set has and the other lacks, as "scan 59" or "'W'".
std::string difference(const std::set<Key>& a, const std::set<Key>& b) {
    std::string text;
    // This looks in one direction only, a without b, so a full comparison takes two calls with the
    // arguments swapped.
    for (const Key& k : a)
        if (!b.count(k))
            text += k.first ? " scan " + std::to_string(k.second)
                            : " '" + std::string(1, static_cast<char>(k.second)) + "'";
    return text;
}

void expectTableKeys(const std::set<Key>& named, const std::vector<std::string>& unknown) {
    std::set<Key> table = tableKeys();
    EXPECT_EQ(difference(table, named), "") << "keys of the table not named";
    EXPECT_EQ(difference(named, table), "") << "keys named that the table lacks";
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty vector.
    EXPECT_TRUE(unknown.empty()) << "unknown key name: " << unknown.front();
}

TEST(CommandReference, QuenvardTxtNamesTheTablesKeys) {
    std::vector<std::string> unknown;
    std::set<Key> named = descriptionKeys(unknown);
    expectTableKeys(named, unknown);
}

TEST(CommandReference, ManualNamesTheTablesKeys) {
    std::vector<std::string> unknown;
    std::set<Key> named = manualKeys(unknown);
    expectTableKeys(named, unknown);
}

TEST(CommandReference, ManPageNamesTheTablesKeys) {
    std::vector<std::string> unknown;
    std::set<Key> named = manPageKeys(unknown);
    expectTableKeys(named, unknown);
}

}  // namespace
}  // namespace qv
