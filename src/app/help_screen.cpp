#include "app/help_screen.h"

#include <initializer_list>
#include <string_view>

#include "app/commands.h"
#include "picture/colours.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int glyph = 8;
constexpr int margin = 8;
constexpr int titleTop = 8;
constexpr int entriesTop = 28;
constexpr int lineHeight = 10;
// With 66 entries a page this is 33 rows, which puts the mouse lines at 28 + 33 * 10 + 12 = 370,
// below a full column.
constexpr int rowsPerColumn = helpEntriesPerPage / 2;
constexpr int columnWidth = Display::width / 2;
constexpr int keyWidth = 13 * glyph;  // "Strg+BildAuf" and a blank
constexpr int mouseTop = entriesTop + rowsPerColumn * lineHeight + 12;
constexpr int footerTop = Display::height - 16;

const char* const backText =
    NL_("Eine Taste: zur\x81"
        "ck");
const char* const nextText = NL_("Eine Taste: weiter");
const char* const pageText = NL_("  Seite %d/%d");
// A whole literal, as the catalogue needs its ids; the build checks it against the version.
// After the program's name and version, which no translation holds.
constexpr const char* titleName = "Quenvard V" QUENVARD_VERSION " - ";
constexpr const char* title = NL_("Tasten und Maus");
const char* const mouseLines[] = {
    NL_("Maus im Fenster (nicht in Dialogen):"),
    NL_("  Klick links in das Editierfenster: Cursor dorthin."),
    // Two literals, so that the ü's escape ends before the "b".
    NL_("  Ziehen mit links: jeder \x81"
        "berfahrene Punkt wird mit der Malstufe gemalt."),
    NL_("  Klick rechts auf einen Punkt: seine Stufe wird die Malstufe."),
    NL_("  Klick in den Streifen: Fenster und Cursor dorthin."),
    NL_("  Nach g k K x X (m): Ziehen von Ecke zu Ecke zeichnet (w\x84hlt aus);"),
    NL_("  nach Strg+V schiebt Ziehen die Kopie."),
    NL_("  Rad: Logo-Modus 8 Spalten, Film-Modus ein Bild weiter (wie BildAuf/BildAb)."),
    NL_("Strg+Umschalt+Z wiederholt wie Strg+Y."),
};

// Pairs the scan code of an extended key with its name; function keys are absent because
// helpKeyName works out theirs.
struct NamedScan {
    uint8_t code;
    const char* name;
};
constexpr NamedScan kScanNames[] = {
    {scan::home, NK_("Pos1")},
    {scan::end, NK_("Ende")},
    {scan::insert, NK_("Einfg")},
    {scan::del, NK_("Entf")},
    {scan::ctrlPageUp, NK_("Strg+BildAuf")},
    {scan::ctrlPageDown, NK_("Strg+BildAb")},
    {scan::pageUp, NK_("BildAuf")},
    {scan::pageDown, NK_("BildAb")},
    {scan::right, NK_("Pfeil rechts")},
    {scan::left, NK_("Pfeil links")},
    {scan::down, NK_("Pfeil unten")},
    {scan::up, NK_("Pfeil oben")},
};

// The text with its "%d"s, in order, replaced by the numbers. A translation is never a printf
// format: whatever else it holds ("%n", "%s") is shown as it is.
std::string withNumbers(const std::string& text, std::initializer_list<int> numbers) {
    std::string shown;
    const int* next = numbers.begin();
    for (size_t at = 0; at < text.size(); ++at) {
        if (next != numbers.end() && text.compare(at, 2, "%d") == 0) {
            shown += std::to_string(*next++);
            ++at;
        } else {
            shown += text[at];
        }
    }
    return shown;
}

void drawEntry(Display& d, const Command& command, int x, int y) {
    d.setColour(colours::emblem);
    d.text(x, y, helpKeyName(command));
    d.setColour(colours::text);
    d.text(x + keyWidth, y, tr(command.help));
}

}  // namespace

std::string helpKeyName(const Command& command) {
    if (command.extended) {
        // Built by appending, which keeps GCC 12's -Wrestrict quiet at -O3.
        std::string name = command.code >= scan::f1 && command.code <= scan::f10 ? "F" : "";
        if (!name.empty()) return name.append(std::to_string(command.code - scan::f1 + 1));
        for (const NamedScan& named : kScanNames)
            if (named.code == command.code) return tr(named.name);
        return name.append(tr(NK_("Taste 0,"))).append(std::to_string(command.code));
    }
    switch (command.code) {
        case keys::space:
            return tr(NK_("Leertaste"));
        case keys::enter:
            return "Enter";
        case keys::tab:
            return "Tab";
        case keys::esc:
            return "Esc";
        case keys::ctrlZ:
            return tr(NK_("Strg+Z"));
        case keys::ctrlY:
            return tr(NK_("Strg+Y"));
        case keys::ctrlC:
            return tr(NK_("Strg+C"));
        case keys::ctrlX:
            return tr(NK_("Strg+X"));
        case keys::ctrlV:
            return tr(NK_("Strg+V"));
        default:
            return std::string(1, static_cast<char>(command.code));
    }
}

int helpPageCount(std::span<const Command> entries) {
    // Adding 65 before dividing rounds up: 66 entries give 131 / 66 = 1 page, 67 give 2, and an
    // empty table gives 0.
    return static_cast<int>((entries.size() + helpEntriesPerPage - 1) / helpEntriesPerPage);
}

void drawHelpPage(Display& d, std::span<const Command> entries, int page) {
    const int pages = helpPageCount(entries);
    d.setColour(colours::background);
    d.bar(0, 0, Display::width - 1, Display::height - 1);
    d.setColour(colours::panelFrame);
    d.bar(0, titleTop + 12, Display::width - 1, titleTop + 13);
    d.setColour(colours::emblem);
    d.text(margin, titleTop, titleName + tr(title));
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
            d.text(margin, y, tr(line));
            y += lineHeight;
        }
    }
    d.setColour(colours::emblem);
    std::string footer = tr(page == pages - 1 ? backText : nextText);
    if (pages > 1) footer += withNumbers(tr(pageText), {page + 1, pages});
    d.text(margin, footerTop, footer);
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
    d.putBitmap(0, 0, app.savedScreen);
    e.takeKey();
}

}  // namespace qv
