// The help screen: every key of the command table with its text; any key brings back exactly
// the screen that was there.
#include "app/help_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/command_table.h"
#include "picture/colours.h"
#include "picture/views.h"
#include "platform/translation.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

std::vector<uint8_t> screenOf(const test::Run& run) {
    return {run.display.pixels(), run.display.pixels() + Display::width * Display::height};
}

// "?" and a key for each page before: the run ends while that page is on the screen.
TEST(HelpScreen, ShowsEveryKeyOfTheTable) {
    auto table = commandTable();
    const int pages = helpPageCount(table);
    ASSERT_LE(pages, 2) << "the help should stay short";
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        TempFolder folder;
        std::string keys = "?";  // appended, which keeps GCC 12's -Wrestrict quiet at -O3
        keys.append(static_cast<size_t>(page), ' ');
        test::Run run(keys);
        ASSERT_TRUE(run.start());
        run.pass();
        const size_t first = static_cast<size_t>(page) * helpEntriesPerPage;
        for (size_t i = first; i < table.size() && i < first + helpEntriesPerPage; ++i) {
            const int rows = helpEntriesPerPage / 2;
            const int place = static_cast<int>(i - first);
            const int x = 8 + place / rows * 320;
            const int y = 28 + place % rows * 10;
            const std::string key = helpKeyName(table[i]);
            const std::string help = table[i].help;
            EXPECT_EQ(test::screenText(run.display, x, y, colours::emblem, 12), key) << i;
            EXPECT_EQ(test::screenText(run.display, x + 104, y, colours::text, 26), help) << key;
            EXPECT_LE(help.size(), 26u) << help;
        }
        const bool last = page == pages - 1;
        EXPECT_EQ(test::screenText(run.display, 8, 28 + helpEntriesPerPage / 2 * 10 + 12,
                                   colours::text, 40),
                  last ? "Maus im Fenster (nicht in Dialogen):" : "");
    }
}

// A table too long for one page is shown in pages; the mouse lines end the last one.
TEST(HelpScreen, ALongTableGoesOnOverPages) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    std::vector<Command> entries(commandTable().begin(), commandTable().end());
    entries.insert(entries.end(), commandTable().begin(), commandTable().begin() + 12);
    ASSERT_EQ(helpPageCount(entries), 2);
    drawHelpPage(run.display, entries, 0);
    EXPECT_EQ(test::screenText(run.display, 8, 464, colours::emblem, 40),
              "Eine Taste: weiter  Seite 1/2");
    EXPECT_EQ(
        test::screenText(run.display, 8, 28 + helpEntriesPerPage / 2 * 10 + 12, colours::text, 40),
        "");
    drawHelpPage(run.display, entries, 1);
    EXPECT_EQ(test::screenText(run.display, 8, 464, colours::emblem, 40),
              "Eine Taste: zur\x81"
              "ck  Seite 2/2");
    EXPECT_EQ(test::screenText(run.display, 8 + 104, 28, colours::text, 26),
              entries[helpEntriesPerPage].help);
    const int lastRow = static_cast<int>(entries.size()) - 1 - helpEntriesPerPage;
    EXPECT_EQ(test::screenText(run.display, 8 + 104, 28 + 10 * lastRow, colours::text, 26),
              entries.back().help);
    EXPECT_EQ(test::screenText(run.display, 8 + 104, 28 + 10 * (lastRow + 1), colours::text, 26),
              "");
    EXPECT_EQ(
        test::screenText(run.display, 8, 28 + helpEntriesPerPage / 2 * 10 + 12, colours::text, 40),
        "Maus im Fenster (nicht in Dialogen):");
}

// The page numbers are put into the translated text, which is never used as a format: a
// catalogue's "%n" or "%s" is shown as it is. The English catalogue's footer is as before.
std::string pageTranslation;
char* pageLookup(const char* id) {
    return std::strcmp(id, "  Seite %d/%d") == 0 ? strdup(pageTranslation.c_str()) : nullptr;
}

TEST(HelpScreen, PageNumbersGoIntoTheTranslatedText) {
    struct Case {
        const char* translation;
        const char* shown;  // after "Eine Taste: weiter"
    } cases[] = {
        {.translation = "  Page %d/%d", .shown = "  Page 1/2"},
        {.translation = "  %n%n%s%x%p %d/%d", .shown = "  %n%n%s%x%p 1/2"},
        {.translation = "  %d %d %d", .shown = "  1 2 %d"},
        {.translation = "  100%", .shown = "  100%"},
        {.translation = "  %%d/%d", .shown = "  %1/2"},
    };
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    std::vector<Command> entries(commandTable().begin(), commandTable().end());
    entries.insert(entries.end(), commandTable().begin(), commandTable().begin() + 12);
    for (const Case& c : cases) {
        pageTranslation = c.translation;
        startTranslation(pageLookup);
        drawHelpPage(run.display, entries, 0);
        EXPECT_EQ(test::screenText(run.display, 8, 464, colours::emblem, 40),
                  std::string("Eine Taste: weiter") + c.shown);
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", "en", 1);
    startTranslation(QUENVARD_BUILD_DIR "/locale");
    drawHelpPage(run.display, entries, 0);
    EXPECT_EQ(test::screenText(run.display, 8, 464, colours::emblem, 40),
              "Any key: next page  Page 1/2");
    unsetenv("LC_ALL");
    unsetenv("LANGUAGE");
    startTranslation(QUENVARD_BUILD_DIR "/locale");
}

// Any key brings back the screen that "?" found, pixel for pixel, with a pending copy's
// prompt, the blink outline and a painted cell on it; the key does nothing else.
TEST(HelpScreen, AnyKeyBringsBackTheScreenPixelForPixel) {
    for (const char* key : {"x", "<F2>", "<Esc>", "?", "u", "<Right>", "j"}) {
        TempFolder folder;
        // The key once a page: the last brings the screen back.
        std::string pageKeys;
        for (int page = 0; page < helpPageCount(commandTable()); ++page) pageKeys += key;
        test::Run run(std::string("<Tab>3<Right><Right>c<wait 150>?") + pageKeys);
        ASSERT_TRUE(run.start());
        while (run.headless.keysLeft() > parseKeyScript(pageKeys).size() + 1) run.pass();
        // What the pass of "?" does before its command: the blink, then the cursor's dot.
        while (!run.headless.keyWaiting()) blinkCursor(run.editor());
        restoreStripDot(run.editor(), run.editor().model.cursorPictureColumn(),
                        run.editor().model.cursorPictureRow());
        const std::vector<uint8_t> before = screenOf(run);
        const EditorState state = run.state();
        run.pass();
        EXPECT_EQ(run.headless.keysLeft(), 0u) << key;
        EXPECT_TRUE(screenOf(run) == before) << key;
        EXPECT_EQ(run.state().frame, state.frame) << key;
        EXPECT_EQ(run.state().cursorColumn, state.cursorColumn) << key;
        EXPECT_TRUE(run.state().copyPending) << key;
        EXPECT_EQ(run.app->history.undoable(), 1) << key;
    }
}

}  // namespace
}  // namespace qv
