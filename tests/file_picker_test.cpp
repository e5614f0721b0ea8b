/*
 * Drives the file picker with scripted keys against real files in a temporary folder and checks
 * both the name it returns and the pixels it leaves on screen. Most tests build a folder,
 * construct a run with a key script and go through a helper that starts the editor and calls the
 * picker directly, without the main loop. The result is read from the run's file names, which also
 * remember a name per file kind. Pixel tests then compare the name line or message line with font
 * glyphs or with a second drawing of the expected text. The last test uses the main loop instead,
 * because it is about what happens after the picker has ended.
 */
#include "app/file_picker.h"

#include <gtest/gtest.h>

#include "app/eprom_dialogue.h"
#include "app/open_failure.h"
#include "eprom/eprom_image.h"
#include "picture/colours.h"
#include "picture/views.h"
#include "platform/font8x8.h"
#include "support/headless_run.h"
#include "support/invariants.h"

namespace qv {
namespace {

using test::TempFolder;

// One picker call and the name it must leave as current; an empty result stands for Esc or for
// Enter on an empty typed name.
struct PickCase {
    const char* keys;
    FileKind kind;
    PickerMode mode;
    const char* result;
};

// This kind covers both .lgo and .flm names; the list modes below narrow it to one of the two.
constexpr FileKind store = FileKind::logoFilm;
constexpr FileKind bmp = FileKind::bmp;
// Starts with typing; Enter on a still empty name opens the list, so picking the first entry takes
// two Enters.
constexpr PickerMode nameOrList = PickerMode::nameOrList;
// The two list modes open the list at once, so a single Enter already picks, and letters typed
// there are ignored.
constexpr PickerMode logoList = PickerMode::logoList;
constexpr PickerMode filmList = PickerMode::filmList;
// Never opens a list: Enter on an empty name ends the picker with an empty result.
constexpr PickerMode nameOnly = PickerMode::nameOnly;

// Runs the picker on a freshly started editor with the keys; returns what it chose.
std::string pick(const char* keys, FileKind kind, PickerMode mode, test::Run& run) {
    // The keys argument just labels failures. What gets typed is the script the run was built
    // with, which is why some callers pass an empty string here.
    EXPECT_TRUE(run.start());
    // Cleared first, so that the check after the call shows the picker itself set it.
    run.editor().keyTaken = false;
    pickFile(run.editor(), run.app->fileNames, kind, mode);
    EXPECT_TRUE(run.editor().keyTaken) << keys;
    EXPECT_EQ(test::brokenInvariant(run.editor()), "") << keys;
    return run.app->fileNames.current;
}

TEST(FilePicker, EmptyFolderOffersOnlyTheEndEntry) {
    const PickCase cases[] = {
        {.keys = "<Enter><Enter>", .kind = store, .mode = nameOrList, .result = "-ENDE-"},
        {.keys = "<Enter>++<Enter>", .kind = store, .mode = nameOrList, .result = "-ENDE-"},
        {.keys = "<Enter><Esc>", .kind = store, .mode = nameOrList, .result = ""},
        {.keys = "<Enter><Enter>", .kind = bmp, .mode = nameOrList, .result = "-ENDE-"},
        {.keys = "<Enter>", .kind = store, .mode = logoList, .result = "-ENDE-"},
    };
    for (const PickCase& c : cases) {
        TempFolder folder;
        // A file that does not qualify, so the folder is not empty but the list still is.
        folder.write("readme.txt", {1});
        test::Run run(c.keys);
        EXPECT_EQ(pick(c.keys, c.kind, c.mode, run), c.result) << c.keys;
    }
}

TEST(FilePicker, ListStepsAndTyping) {
    // The list here is a.lgo, B.Flm, C.LGO, -ENDE-. With "+++++-" the first three steps reach the
    // end entry, the next two stay there and "-" goes back to C.LGO. A typed name holds 15
    // characters: of A to P the P is dropped, backspace removes the O, x takes its place and y is
    // dropped. The limit counts characters, not bytes: 15 of the 16 typed Ä stay although they
    // take 30 bytes.
    const PickCase cases[] = {
        // Entries in the folder's order ignoring case; the end entry stops "+", entry 1 "-".
        {.keys = "<Enter><Enter>", .kind = store, .mode = nameOrList, .result = "a.lgo"},
        {.keys = "<Enter>++<Enter>", .kind = store, .mode = nameOrList, .result = "C.LGO"},
        {.keys = "<Enter>+++<Enter>", .kind = store, .mode = nameOrList, .result = "-ENDE-"},
        {.keys = "<Enter>+++++-<Enter>", .kind = store, .mode = nameOrList, .result = "C.LGO"},
        {.keys = "<Enter>+---<Enter>", .kind = store, .mode = nameOrList, .result = "a.lgo"},
        {.keys = "<Enter><PgUp><Right><Down><Enter>",
         .kind = store,
         .mode = nameOrList,
         .result = "B.Flm"},
        {.keys = "<Enter><Up><Left><PgDn><Enter>",
         .kind = store,
         .mode = nameOrList,
         .result = "a.lgo"},
        {.keys = "<Enter>+x<F1><Enter>", .kind = store, .mode = nameOrList, .result = "B.Flm"},
        // Lists by kind and mode; no typing in the list modes.
        {.keys = "+<Enter>", .kind = store, .mode = logoList, .result = "C.LGO"},
        {.keys = "++<Enter>", .kind = store, .mode = logoList, .result = "-ENDE-"},
        {.keys = "<Enter>", .kind = store, .mode = filmList, .result = "B.Flm"},
        {.keys = "a+<Enter>", .kind = store, .mode = filmList, .result = "-ENDE-"},
        {.keys = "<Enter><Enter>", .kind = bmp, .mode = nameOrList, .result = "d.BMP"},
        {.keys = "<Enter>+<Enter>", .kind = bmp, .mode = nameOrList, .result = "-ENDE-"},
        // Typing.
        {.keys = "a<BS><Enter>", .kind = store, .mode = nameOrList, .result = ""},
        {.keys = "<Enter>", .kind = store, .mode = nameOnly, .result = ""},
        {.keys = "ab<Esc>", .kind = store, .mode = nameOrList, .result = ""},
        {.keys = "ABCDEFGHIJKLMNOPQ<Enter>",
         .kind = store,
         .mode = nameOnly,
         .result = "ABCDEFGHIJKLMNO"},
        {.keys = "ABCDEFGHIJKLMNOP<BS>xy<Enter>",
         .kind = store,
         .mode = nameOrList,
         .result = "ABCDEFGHIJKLMNx"},
        {.keys = "a\\_[]^`{~/:.b<Enter>", .kind = store, .mode = nameOrList, .result = "a_/:.b"},
        // Umlauts and sharp s go into the name as UTF-8, one character each.
        {.keys = "grün_ÄÖÜäöß<Enter>",
         .kind = store,
         .mode = nameOrList,
         .result = "gr\u00FCn_\u00C4\u00D6\u00DC\u00E4\u00F6\u00DF"},
        {.keys = "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ<Enter>",
         .kind = store,
         .mode = nameOnly,
         .result = "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ"},
        {.keys = "aßü<BS><BS>b<Enter>", .kind = store, .mode = nameOnly, .result = "ab"},
        {.keys = "éa<code 130><code 200>b<Enter>", .kind = store, .mode = nameOnly, .result = "ab"},
        {.keys = "a<F1><Right>b<Enter>", .kind = store, .mode = nameOnly, .result = "ab"},
        {.keys = "sunset.lgo<Enter>", .kind = bmp, .mode = nameOrList, .result = "sunset.lgo"},
        {.keys = "<BS>27c256<Enter>", .kind = store, .mode = nameOnly, .result = "27c256"},
    };
    for (const PickCase& c : cases) {
        TempFolder folder;
        // "LGO" has no dot and "f.lg" a shortened extension; neither may turn up between the
        // entries the cases step through.
        for (const char* name : {"C.LGO", "a.lgo", "B.Flm", "d.BMP", "e.txt", "LGO", "f.lg"})
            folder.write(name, {1});
        // A folder with a fitting name must not be listed either; otherwise three steps from a.lgo
        // would reach g.lgo instead of the end entry.
        std::filesystem::create_directory(folder.path() / "g.lgo");
        test::Run run(c.keys);
        // Preset names show whether the picker replaced them or left them alone.
        run.app->fileNames.store = "before.lgo";
        run.app->fileNames.bmp = "before.bmp";
        EXPECT_EQ(pick(c.keys, c.kind, c.mode, run), c.result) << c.keys;
        // A non-empty result, even -ENDE-, also becomes the remembered name of its own kind, while
        // the other kind keeps its name. Picking a.lgo gives store "a.lgo" and bmp "before.bmp";
        // an empty result leaves both as they were.
        bool bound = *c.result != 0;
        std::string expectStore = bound && c.kind == store ? c.result : "before.lgo";
        std::string expectBmp = bound && c.kind == bmp ? c.result : "before.bmp";
        EXPECT_EQ(run.app->fileNames.store, expectStore) << c.keys;
        EXPECT_EQ(run.app->fileNames.bmp, expectBmp) << c.keys;
    }
}

// The extension is what follows the last dot of the name, in any letter case.
TEST(FilePicker, ListsByTheLastDot) {
    const struct {
        const char* name;
        FileKind kind;
        PickerMode mode;
        bool listed;
    } cases[] = {
        {"RAIN.v2.FLM", store, filmList, true}, {"rain-2024.12.flm", store, nameOrList, true},
        {"X.LGO.OLD", store, logoList, false},  {"X.LGO.OLD", store, nameOrList, false},
        {"a.lgo", store, logoList, true},       {"a.lgo", store, filmList, false},
        {"a.flm", store, logoList, false},      {"A.FLMX", store, filmList, false},
        {"x.bmp.lgo", bmp, nameOrList, false},  {"x.lgo.Bmp", bmp, nameOrList, true},
        {"photo.Jpeg", bmp, nameOrList, true},  {"ring.svg", bmp, nameOrList, true},
        {"x.png.lgo", bmp, nameOrList, false},  {"a.png", store, nameOrList, false},
        {".FLM", store, filmList, true},        {"FLM", store, filmList, false},
    };
    // Asks the filter directly, so these names need no files on disk.
    for (const auto& c : cases)
        EXPECT_EQ(qualifies(c.name, c.kind, c.mode), c.listed)
            << c.name << " " << static_cast<int>(c.mode);
}

// Both column bounds are inclusive, and the full height of the line is checked, including rows
// below the glyphs.
bool nameLineIs(test::Run& run, int left, int right, int colour) {
    for (int y = nameLine::top; y <= nameLine::bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (run.pixel(x, y) != colour) return false;
    return true;
}

// Looks at the eight glyph rows alone; one pixel of the colour is enough.
bool nameLineHas(test::Run& run, int left, int right, int colour) {
    for (int y = nameLine::top; y < nameLine::top + 8; ++y)
        for (int x = left; x <= right; ++x)
            if (run.pixel(x, y) == colour) return true;
    return false;
}

TEST(FilePicker, NameLineShowsTypingAndKeepsTheResult) {
    TempFolder folder;
    test::Run typed("ab<BS><Enter>");
    pick("", store, nameOnly, typed);
    // Text starts at x 330 with 8 pixels per character, so the remaining "a" fills 330 to 337. The
    // deleted "b" stood from 338 on, and its pixels must be gone.
    EXPECT_TRUE(nameLineHas(typed, 330, 337, colours::text));
    EXPECT_TRUE(nameLineIs(typed, 338, nameLine::right, colours::background));

    test::Run cancelled("ab<Esc>");
    pick("", store, nameOnly, cancelled);
    EXPECT_TRUE(nameLineIs(cancelled, nameLine::left, nameLine::right, colours::background));

    test::Run listed("<Enter><Enter>");
    pick("", store, nameOrList, listed);
    EXPECT_EQ(listed.app->fileNames.current, "-ENDE-");
    // Six characters of 8 pixels: 330 to 377.
    EXPECT_TRUE(nameLineHas(listed, 330, 377, colours::text));

    // A name longer than the line is returned whole but drawn only up to the line's end.
    std::string longName = "a_very_long_name_of_a_logo_file_from_linux.lgo";
    // 46 characters would need 368 pixels and run to x 697, far past the line's end.
    folder.write(longName, {1});
    test::Run longListed("<Enter><Enter>");
    pick("", store, nameOrList, longListed);
    EXPECT_EQ(longListed.app->fileNames.current, longName);
    EXPECT_TRUE(nameLineHas(longListed, 570, nameLine::right, colours::text));
    // Nothing may spill to the right: background up to x 597, then the panel frame from 598 to
    // 601.
    for (int y = nameLine::top; y <= nameLine::bottom; ++y)
        for (int x = nameLine::right + 1; x < 602; ++x)
            EXPECT_EQ(longListed.pixel(x, y), x < 598 ? colours::background : colours::panelFrame)
                << x << "," << y;
}

// Whether the name line shows exactly the PC text from x 330 on: glyph pixels in the text
// colour, all else background.
bool nameLineShows(test::Run& run, const std::string& pcText) {
    for (int y = nameLine::top; y < nameLine::top + 8; ++y)
        for (int x = nameLine::textX; x < nameLine::textX + 8 * 32; ++x) {
            // Cells past the end of the text have no ink, so leftover pixels from a longer name
            // make the comparison fail.
            size_t i = static_cast<size_t>(x - nameLine::textX) / 8;
            int row = y - nameLine::top;
            // The highest bit of a glyph row is its leftmost pixel: x 347 is cell 2, column 1,
            // hence bit 6. The cast matters for PC characters above 127, which would be negative
            // indexes where char is signed.
            bool ink = i < pcText.size() &&
                       (font8x8[static_cast<uint8_t>(pcText[i])][row] >> (7 - (x - 330) % 8) & 1);
            if (run.pixel(x, y) != (ink ? colours::text : colours::background)) return false;
        }
    return true;
}

// Listed names are UTF-8 on disk and shown by their PC characters; what the screen font
// lacks shows as the placeholder, and a name cut at the line's end ends with the goes-on mark.
TEST(FilePicker, NamesAreShownByTheirPcCharacters) {
    const std::string a32(32, 'a');
    // In the shown strings a hex escape swallows the hex digits that follow it, so a new case with
    // a letter from a to f right after one needs a split literal.
    const struct {
        const char* onDisk;
        std::string shown;
    } cases[] = {
        {"\u00C4RGER.LGO", "\x8ERGER.LGO"},
        {"gr\u00FCn_\u00DF.lgo", "gr\x81n_\xE1.lgo"},
        {"caf\u00E9.lgo", "caf\xFE.lgo"},      // é has no glyph
        {"\u65E5\u672C.lgo", "\xFE\xFE.lgo"},  // nor has a character outside the set
        {"\xC4RGER.lgo", "\xFERGER.lgo"},      // Latin-1, not UTF-8
        {"tab\x01.lgo", "tab\xFE.lgo"},        // a control character
        {"", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::string name = c.onDisk;
        std::string shown = c.shown;
        // The empty entry stands for the overlong name, built here because it depends on a32: 31
        // letters stay and the mark takes the 32nd cell.
        if (name.empty()) {  // 32 characters fit; the 33rd makes the mark
            name = a32 + "b.lgo";
            shown = std::string(31, 'a') + "\x10";
        }
        folder.write(name, {1});
        test::Run run("<Enter><Enter>");
        // The name comes back byte for byte as on disk, even if it is not valid UTF-8; the
        // replacement characters are for display.
        EXPECT_EQ(pick("", store, nameOrList, run), name);
        EXPECT_TRUE(nameLineShows(run, shown)) << name;
    }
    // The boundary case: 28 letters and ".lgo" fill the 32 cells exactly, so no mark appears.
    TempFolder folder;
    folder.write(a32.substr(0, 28) + ".lgo", {1});
    test::Run fits("<Enter><Enter>");
    pick("", store, nameOrList, fits);
    EXPECT_TRUE(nameLineShows(fits, a32.substr(0, 28) + ".lgo"));
}

// The message line pixels.
std::vector<int> messageLine(test::Run& run) {
    // 20 rows of 278 pixels, row by row, so two snapshots compare with a plain ==.
    std::vector<int> pixels;
    for (int y = 170; y <= 189; ++y)
        for (int x = 314; x <= 591; ++x) pixels.push_back(run.pixel(x, y));
    return pixels;
}

// File names on the message line are shown by their PC characters too.
TEST(FilePicker, NamesOnTheMessageLineByTheirPcCharacters) {
    TempFolder folder;
    folder.write("x.lgo", std::vector<uint8_t>(8192, 1));
    folder.write("gr\u00FCn.flm", std::vector<uint8_t>(8192, 2));
    test::Run run("");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();

    reportOpenFailure(e, "gr\u00FCn.lgo", fileErrors::notFound);
    // The snapshot has to be taken before showMessage draws the expected text on the same line.
    std::vector<int> shown = messageLine(run);
    showMessage(e, "Nicht gefunden: gr\x81n.lgo");
    EXPECT_EQ(messageLine(run), shown);

    SectionFiles sectionFiles;
    // Both files go into section 0 and both reach the image: twice 8192 bytes is the 16384 checked
    // below.
    sectionFiles.storeName(0, "x.lgo");
    sectionFiles.storeName(0, "gr\u00FCn.flm");
    writeEpromImage(e, run.app->fileNames, sectionFiles, 1,
                    "out.bin");  // leaves the last section's name on the line
    shown = messageLine(run);
    // The name is shown in capitals, but the ü keeps its lower-case code 0x81.
    showMessage(e, "GR\x81N.FLM");
    EXPECT_EQ(messageLine(run), shown);
    EXPECT_EQ(folder.read("out.bin").size(), 16384u);
}

// The key that ends the picker sets off no command of its own: Esc does not ask to quit.
TEST(FilePicker, EndingKeyRunsNoCommand) {
    TempFolder folder;
    // Enter opens the list and Esc leaves it. If that Esc also reached the main loop, the j after
    // it would confirm the quit question and quitConfirmed would be set.
    test::Run run("s<Enter><Esc>j");
    EXPECT_EQ(run.runAll(), 0);
    EXPECT_FALSE(run.app->quitConfirmed);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace qv
