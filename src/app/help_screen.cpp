#include "app/help_screen.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "app/commands.h"
#include "picture/colours.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int glyph = 8;
constexpr int margin = 8;
constexpr int titleTop = 8;
constexpr int entriesTop = 28;
constexpr int lineHeight = 10;
constexpr int rowsPerColumn = helpEntriesPerPage / 2;
constexpr int columnWidth = Display::width / 2;
constexpr int keyWidth = 13 * glyph;  // "Strg+BildAuf" and a blank
constexpr int mouseTop = entriesTop + rowsPerColumn * lineHeight + 12;
constexpr int footerTop = Display::height - 16;

const char* const backText =
    "Eine Taste: zur\x81"
    "ck";
const char* const nextText = "Eine Taste: weiter";
const char* const title = "Quenvard V2.3 - Tasten und Maus";
const char* const mouseLines[] = {
    "Maus im Fenster (nicht in Dialogen):",
    "  Klick links in das Editierfenster: Cursor dorthin.",
    // Two literals, so that the ü's escape ends before the "b".
    ("  Ziehen mit links: jeder \x81"
     "berfahrene Punkt wird mit der Malstufe gemalt."),
    "  Klick rechts auf einen Punkt: seine Stufe wird die Malstufe.",
    "  Klick in den Streifen: Fenster und Cursor dorthin.",
    "  Rad: Logo-Modus 8 Spalten, Film-Modus ein Bild weiter (wie BildAuf/BildAb).",
    "Strg+Umschalt+Z wiederholt wie Strg+Y.",
};

struct NamedScan {
    uint8_t code;
    const char* name;
};
constexpr NamedScan kScanNames[] = {
    {scan::home, "Pos1"},
    {scan::end, "Ende"},
    {scan::insert, "Einfg"},
    {scan::del, "Entf"},
    {scan::ctrlPageUp, "Strg+BildAuf"},
    {scan::ctrlPageDown, "Strg+BildAb"},
    {scan::pageUp, "BildAuf"},
    {scan::pageDown, "BildAb"},
    {scan::right, "Pfeil rechts"},
    {scan::left, "Pfeil links"},
    {scan::down, "Pfeil unten"},
    {scan::up, "Pfeil oben"},
};

void drawEntry(Display& d, const Command& command, int x, int y) {
    d.setColour(colours::emblem);
    d.text(x, y, helpKeyName(command));
    d.setColour(colours::text);
    d.text(x + keyWidth, y, command.help);
}

}  // namespace

std::string helpKeyName(const Command& command) {
    if (command.extended) {
        // Built by appending, which keeps GCC 12's -Wrestrict quiet at -O3.
        std::string name = command.code >= scan::f1 && command.code <= scan::f10 ? "F" : "";
        if (!name.empty()) return name.append(std::to_string(command.code - scan::f1 + 1));
        for (const NamedScan& named : kScanNames)
            if (named.code == command.code) return named.name;
        return name.append("Taste 0,").append(std::to_string(command.code));
    }
    switch (command.code) {
        case keys::space:
            return "Leertaste";
        case keys::enter:
            return "Enter";
        case keys::tab:
            return "Tab";
        case keys::esc:
            return "Esc";
        case keys::ctrlZ:
            return "Strg+Z";
        case keys::ctrlY:
            return "Strg+Y";
        default:
            return std::string(1, static_cast<char>(command.code));
    }
}

int helpPageCount(std::span<const Command> entries) {
    return static_cast<int>((entries.size() + helpEntriesPerPage - 1) / helpEntriesPerPage);
}

void drawHelpPage(Display& d, std::span<const Command> entries, int page) {
    const int pages = helpPageCount(entries);
    d.setColour(colours::background);
    d.bar(0, 0, Display::width - 1, Display::height - 1);
    d.setColour(colours::panelFrame);
    d.bar(0, titleTop + 12, Display::width - 1, titleTop + 13);
    d.setColour(colours::emblem);
    d.text(margin, titleTop, title);
    const size_t first = static_cast<size_t>(page) * helpEntriesPerPage;
    for (size_t i = first; i < entries.size() && i < first + helpEntriesPerPage; ++i) {
        int place = static_cast<int>(i - first);
        drawEntry(d, entries[i], margin + (place / rowsPerColumn) * columnWidth,
                  entriesTop + (place % rowsPerColumn) * lineHeight);
    }
    d.setColour(colours::text);
    if (page == pages - 1) {
        int y = mouseTop;
        for (const char* line : mouseLines) {
            d.text(margin, y, line);
            y += lineHeight;
        }
    }
    d.setColour(colours::emblem);
    std::array<char, 64> footer{};
    int length =
        std::snprintf(footer.data(), footer.size(), "%s", page == pages - 1 ? backText : nextText);
    if (pages > 1)
        length += std::snprintf(footer.data() + length, footer.size() - static_cast<size_t>(length),
                                "  Seite %d/%d", page + 1, pages);
    d.text(margin, footerTop, std::string_view(footer.data(), static_cast<size_t>(length)));
}

// "?": the help over the whole screen; a key turns the page, and after the last one brings
// back exactly the screen that was there. The key does nothing else.
void helpCommand(App& app) {
    Editor& e = app.editor;
    Display& d = e.display;
    d.capture(0, 0, Display::width - 1, Display::height - 1, app.savedScreen);
    const int pages = helpPageCount(commandTable());
    for (int page = 0; page < pages; ++page) {
        drawHelpPage(d, commandTable(), page);
        if (e.readKey() == keys::extended) e.readKey();
    }
    d.putImage(0, 0, app.savedScreen);
    e.key = keys::space;
}

}  // namespace qv
