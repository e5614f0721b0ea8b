/*
 * Tests bitmap lettering from the glyph record up to finished lines of text. Two tests decode and
 * load single glyphs directly; the others drive a headless run with scripted keys and inspect the
 * result. Each fixture glyph draws its own character code as a pattern of shades, so fixtureCode
 * can tell from picture cells or preview pixels which glyph landed where, and its bar tells which
 * font it came from. Order matters in the run-based tests: the temporary folder comes first, then
 * the font files under a relative path, then the run, because start-up already draws the preview
 * from those files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "lettering/glyph_loader.h"
#include "lettering/glyph_record.h"
#include "picture/colours.h"
#include "picture/views.h"
#include "platform/font8x8.h"
#include "support/headless_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Adjacent string literals are joined at compile time, so the macro must expand to a quoted
// literal, not to a path object.
const fs::path fixtureFolder = QUENVARD_SOURCE_DIR "/tests/fixtures/fonts";

// Both sets draw the same characters with the same codes, so only the bar's shade tells an 'A' of
// one set from an 'A' of the other.
struct FixtureSet {
    const char* name;
    const char* extensions[3];
    int mark;  // the shade of the bar down each glyph's first column
};
// The two sets also differ in the letter case of their extensions, so the tests using both cover
// upper-case and lower-case file names.
const FixtureSet alpha{"ALPHA", {".FN1", ".FN2", ".FN3"}, 3};
const FixtureSet beta{"Beta", {".fn1", ".fn2", ".fn3"}, 2};

// Copies a fixture set into the font folder, under another base name if one is given; an
// extension in `leaveOut` is not copied.
void install(const FixtureSet& set, const std::string& folder = "char", std::string as = "",
             const std::string& leaveOut = "") {
    if (as.empty()) as = set.name;
    fs::create_directories(folder);
    // The comparison with leaveOut is exact, case included: ".FN2" leaves out a file of ALPHA but
    // none of Beta, and the empty default leaves out nothing. copy_file throws when the target
    // exists, so a set can go into a folder only once under the same name.
    for (const char* extension : set.extensions)
        if (leaveOut != extension)
            fs::copy_file(fixtureFolder / (std::string(set.name) + extension),
                          fs::path(folder) / (as + extension));
}

// The current default font is a copy of ALPHA.
void installStartFont() {
    install(alpha, "char", "FIXRUND");
}

// Reads a fixture glyph of width w whose top-left cell is (column, top): its code, 32 for a
// blank block, -1 when the block holds no fixture glyph. Row 0 of a picture is not read, since
// the strip redraw clears it.
template <class ShadeAt>
int fixtureCode(ShadeAt shadeAt, int column, int top, int w, int mark) {
    // Blankness is settled first, since an empty block would otherwise fail the bar test and
    // return -1. The fixture glyph for a space has no code bits set and also yields 32, so the
    // result does not tell a stamped space from an empty block.
    bool blank = true;
    for (int i = 0; i < w; ++i)
        for (int j = std::max(0, 1 - top); j < w; ++j)
            if (shadeAt(column + i, top + j) != 0) blank = false;
    if (blank) return 32;
    // With top 0 the scan starts at j = 1, which skips picture row 0; with a top of 1 or more it
    // starts at j = 0 and covers the whole bar.
    for (int j = std::max(0, 1 - top); j < w; ++j)
        if (shadeAt(column, top + j) != mark) return -1;
    // The bottom row must be shade 1 throughout, apart from its first cell, which belongs to the
    // bar. This ties the match to the width: a glyph drawn at another size or place has its base
    // line elsewhere.
    for (int i = 1; i < w; ++i)
        if (shadeAt(column + i, top + w - 1) != 1) return -1;
    int bits = 0;
    // Row 1 holds the code less 32 in six cells beside the bar, lowest bit first. For 'A', 65 - 32
    // = 33 = 100001 in binary, so columns 1 and 6 are shade 1 and the four between are 0. Six bits
    // reach from 32 to 95, and they fit even the 8-wide glyph, where column 7 stays unused.
    for (int b = 0; b < 6; ++b) {
        int v = shadeAt(column + 1 + b, top + 1);
        if (v != 0 && v != 1) return -1;
        bits |= v << b;
    }
    return 32 + bits;
}

// The lambda holds a reference to the run, so it must not outlive it. The same goes for
// previewShade.
auto pictureShade(test::Run& run) {
    return [&run](int c, int r) { return static_cast<int>(run.editor().model.pictureCell(c, r)); };
}

// The preview shows value v in colour 3 - v, each position as a 2 x 2 block.
auto previewShade(test::Run& run) {
    // Only two opposite corners of the 2 x 2 block are compared. If they differ, the result is -9,
    // which is no shade at all, so fixtureCode can take the position neither for blank nor for a
    // bar or code cell. Colour 0 gives shade 3 and colour 3 gives shade 0.
    return [&run](int x, int y) {
        int colour = run.pixel(490 + 2 * x, 248 + 2 * y);
        bool block = run.pixel(491 + 2 * x, 249 + 2 * y) == colour;
        return block ? 3 - colour : -9;
    };
}

// The area is 64 x 64 pixels, the 32 x 32 positions of previewShade at two pixels each.
bool previewIsPlain(test::Run& run) {
    for (int y = 248; y <= 311; ++y)
        for (int x = 490; x <= 553; ++x)
            if (run.pixel(x, y) != colours::stripShade0) return false;
    return true;
}

// The font name field shows exactly the name: its characters from (330, 280) on panel colour.
bool fieldShows(test::Run& run, const std::string& name) {
    // The whole field is compared, margins included, so remains of a longer earlier name make the
    // check fail. From x 330 to 481 there are 152 pixels, room for 19 characters of 8.
    for (int y = 280; y <= 301; ++y)
        for (int x = 314; x <= 481; ++x) {
            // Left of x 330 the index is meaningless: the division rounds towards zero, so x 325
            // would also give character 0. The x >= 330 test therefore has to come before i is
            // used. The cast to uint8_t below keeps characters from 0x80 up from becoming negative
            // table indexes.
            int i = (x - 330) / 8, row = y - 280;
            bool ink = x >= 330 && row < 8 && static_cast<size_t>(i) < name.size() &&
                       (font8x8[static_cast<uint8_t>(name[i])][row] >> (7 - (x - 330) % 8) & 1);
            if (run.pixel(x, y) != (ink ? colours::text : colours::background)) return false;
        }
    return true;
}

TEST(GlyphRecord, DecodesByTheBlockLayout) {
    struct Case {
        int offset;
        uint8_t byte;
        std::vector<std::array<int, 3>> pixels;  // column, row, value; every other pixel 0
    };
    // A record is made of 8-byte blocks, each 4 pixels wide and 8 rows high, with eight blocks
    // side by side per band of 64 bytes. Thus column = 4 * (offset % 64 / 8) and row = 8 * (offset
    // / 64) + offset % 8. Offset 72 gives column 4, row 8; offset 63 gives column 28, row 7.
    // Within a byte the leftmost pixel is in the top two bits: 0xE4 is 11 10 01 00, hence 3, 2, 1,
    // 0.
    const Case cases[] = {
        {.offset = 0, .byte = 0xE4, .pixels = {{0, 0, 3}, {1, 0, 2}, {2, 0, 1}}},
        {.offset = 72, .byte = 0xFF, .pixels = {{4, 8, 3}, {5, 8, 3}, {6, 8, 3}, {7, 8, 3}}},
        {.offset = 1, .byte = 0x40, .pixels = {{0, 1, 1}}},
        {.offset = 8, .byte = 0x01, .pixels = {{7, 0, 1}}},
        {.offset = 63, .byte = 0x80, .pixels = {{28, 7, 2}}},
        {.offset = 255, .byte = 0x03, .pixels = {{31, 31, 3}}},
    };
    for (const Case& c : cases) {
        uint8_t record[glyphRecordBytes] = {};
        record[c.offset] = c.byte;
        Glyph glyph;
        // No two-bit pixel can be 9, so a pixel that the decoder fails to write shows up in the
        // comparison, zeros included.
        glyph.fill(9);
        decodeGlyphRecord(record, glyph);
        Glyph expected{};
        for (auto [col, row, value] : c.pixels)
            setGlyphPixel(expected, col, row, static_cast<uint8_t>(value));
        EXPECT_EQ(glyph, expected) << "offset " << c.offset;
        uint8_t again[glyphRecordBytes] = {};
        encodeGlyphRecord(glyph, again);
        EXPECT_EQ(again[c.offset], c.byte);
    }
}

TEST(GlyphLoader, ReadsTheRecordAndSkipsMissingFiles) {
    TempFolder folder;
    std::vector<uint8_t> file(2 * glyphRecordBytes, 0);
    // This is the first byte of the second record, which the loader is asked for as index 1.
    // Record 0 is all zero, so reading the wrong one would not give 3, 2, 1.
    file[glyphRecordBytes] = 0xE4;
    fs::create_directories("Char");
    // The folder and extension are spelt in another letter case than the name passed to loadGlyph,
    // so the load succeeds only if the lookup ignores case.
    folder.write("Char/T.fn2", file);
    FileSystem files;
    Lettering lettering;
    // A buffer of ones makes the later checks for 0 at (3, 0) and (31, 31) meaningful: the load
    // has to overwrite the old pixels, not just set the inked ones.
    lettering.glyphBuffer.fill(1);
    loadGlyph(files, lettering, "T.FN2", 1);
    EXPECT_EQ(glyphPixel(lettering.glyphBuffer, 0, 0), 3);
    EXPECT_EQ(glyphPixel(lettering.glyphBuffer, 1, 0), 2);
    EXPECT_EQ(glyphPixel(lettering.glyphBuffer, 2, 0), 1);
    EXPECT_EQ(glyphPixel(lettering.glyphBuffer, 3, 0), 0);
    EXPECT_EQ(glyphPixel(lettering.glyphBuffer, 31, 31), 0);

    const Glyph kept = lettering.glyphBuffer;
    loadGlyph(files, lettering, "T.FN1", 0);  // no such file: nothing happens
    EXPECT_EQ(lettering.glyphBuffer, kept);
    try {
        // The file holds records 0 and 1, so index 2 starts exactly at its end. Unlike a missing
        // file, this is an error and is thrown.
        loadGlyph(files, lettering, "T.FN2", 2);  // the file ends before the record
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code, fileErrors::readPastEnd);
    }
}

TEST(FontPanel, StartUpShowsFixrundAndItsPreview) {
    TempFolder folder;
    installStartFont();
    test::Run run("");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app->lettering.fontName, "FIXRUND");
    EXPECT_TRUE(fieldShows(run, "FIXRUND"));
    EXPECT_EQ(fixtureCode(previewShade(run), 0, 0, 32, alpha.mark), 'A');
}

TEST(FontPanel, WithoutAFontFolderTheInstalledOneServes) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    EXPECT_FALSE(previewIsPlain(run)) << "no FIXRUND beside the program";
}

TEST(FontPanel, MissingSetShowsAPlainPreview) {
    TempFolder folder;
    // The folder exists here but holds only ALPHA, so the font set at start-up has no files in it.
    // In the test above there is no folder at all, and another one is used.
    install(alpha);
    test::Run run("");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(previewIsPlain(run));
}

TEST(FontPanel, SizeCycleRedrawsThePreview) {
    struct Placed {
        int x, y;
        char code;
    };
    struct Case {
        const char* keys;
        int size;
        int width;
        std::vector<Placed> glyphs;
    };
    // Each Q moves one size on, 0 to 1 to 2 and back to 0, with glyphs 32, 16 and 8 wide. The
    // preview stays 32 positions square, so it takes 1, 4 or 16 glyphs; every cell of the grid is
    // listed.
    const Case cases[] = {
        {.keys = "Q",
         .size = 1,
         .width = 16,
         .glyphs = {{0, 0, 'A'}, {16, 0, 'B'}, {0, 16, '0'}, {16, 16, '1'}}},
        {.keys = "QQ",
         .size = 2,
         .width = 8,
         .glyphs = {{0, 0, 'A'},
                    {8, 0, 'B'},
                    {16, 0, 'C'},
                    {24, 0, 'D'},
                    {0, 8, 'E'},
                    {8, 8, 'F'},
                    {16, 8, 'G'},
                    {24, 8, 'H'},
                    {0, 16, '0'},
                    {8, 16, '1'},
                    {16, 16, '2'},
                    {24, 16, '3'},
                    {0, 24, ' '},
                    {8, 24, '!'},
                    {16, 24, '"'},
                    {24, 24, '#'}}},
        {.keys = "QQQ", .size = 0, .width = 32, .glyphs = {{0, 0, 'A'}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        installStartFont();
        test::Run run(c.keys);
        run.runAll();
        EXPECT_EQ(run.app->lettering.letteringSize, c.size) << c.keys;
        for (const Placed& p : c.glyphs)
            EXPECT_EQ(fixtureCode(previewShade(run), p.x, p.y, c.width, alpha.mark), p.code)
                << c.keys << " at " << p.x << "," << p.y;
    }
}

TEST(FontChooser, StepsThroughTheSetsUntilEnter) {
    struct Case {
        const char* keys;
        const char* font;
        int mark;  // of the preview; 0: a plain preview
    };
    // The sets come in the order ALPHA, Beta, then the end mark "-ENDE-", and the chooser opens on
    // the first. Steps stop at both ends instead of wrapping: in "q+++-" two steps reach "-ENDE-",
    // the third stays there, and one step back gives Beta. The last case presses keys that are no
    // steps, and they neither move the choice nor end the chooser.
    const Case cases[] = {
        {.keys = "q<Enter>", .font = "ALPHA", .mark = 3},
        {.keys = "q+<Enter>", .font = "Beta", .mark = 2},
        {.keys = "q++<Enter>", .font = "-ENDE-", .mark = 0},
        {.keys = "q+++++<Enter>", .font = "-ENDE-", .mark = 0},
        {.keys = "q+++-<Enter>", .font = "Beta", .mark = 2},
        {.keys = "q-<Enter>", .font = "ALPHA", .mark = 3},
        {.keys = "q<Right><Up><Left><Enter>", .font = "Beta", .mark = 2},
        {.keys = "q<PgUp><PgDn><Down><Enter>", .font = "ALPHA", .mark = 3},
        {.keys = "q+<Esc>x<F1><Del>j<Enter>", .font = "Beta", .mark = 2},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The font named at start-up is not installed, so the preview starts plain and a glyph
        // seen later must come from the chooser. The upper-case folder name is found as well.
        install(alpha, "CHAR");
        install(beta, "CHAR");
        test::Run run(c.keys);
        run.runAll();
        EXPECT_FALSE(folder.exists("BACKUP.LGO")) << c.keys;
        EXPECT_EQ(run.app->lettering.fontName, c.font) << c.keys;
        EXPECT_TRUE(fieldShows(run, c.font)) << c.keys;
        if (c.mark == 0) {
            EXPECT_TRUE(previewIsPlain(run)) << c.keys;
        } else {
            EXPECT_EQ(fixtureCode(previewShade(run), 0, 0, 32, c.mark), 'A') << c.keys;
        }
        // The label is gone; the key that ended the chooser ran nothing else.
        for (int y = 260; y <= 279; ++y)
            for (int x = 314; x <= 477; ++x)
                ASSERT_EQ(run.pixel(x, y), colours::background) << c.keys;
        EXPECT_EQ(run.state().cursorColumn, 0) << c.keys;
    }
}

// Two sets whose names differ only in letter case: each letters with its own files.
TEST(FontChooser, SetsDifferingInCaseStayApart) {
    // After the choice, "aA<Enter>" letters one glyph, so both the preview and the picture are
    // checked for the mark of the chosen set.
    const struct {
        const char* keys;
        const char* font;
        int mark;
    } cases[] = {{"q<Enter>aA<Enter>", "TEST", alpha.mark},
                 {"q+<Enter>aA<Enter>", "test", beta.mark}};
    // This needs a file system that distinguishes case. Elsewhere the second install would meet
    // the names of the first, and copy_file would throw.
    for (const auto& c : cases) {
        TempFolder folder;
        install(alpha, "char", "TEST");
        install(beta, "char", "test");
        test::Run run(c.keys);
        run.runAll();
        EXPECT_EQ(run.app->lettering.fontName, c.font);
        EXPECT_EQ(fixtureCode(previewShade(run), 0, 0, 32, c.mark), 'A') << c.font;
        EXPECT_EQ(fixtureCode(pictureShade(run), 0, 0, 32, c.mark), 'A') << c.font;
    }
}

TEST(FontChooser, NamesAreShownByTheirPcCharacters) {
    TempFolder folder;
    install(alpha, "char", "Gr\u00FCn");
    test::Run run("q<Enter>");
    run.runAll();
    EXPECT_EQ(run.app->lettering.fontName, "Gr\u00FCn");
    // The font name keeps its UTF-8 form, while the field draws the single byte 0x81, which is the
    // u with two dots in the PC character set.
    EXPECT_TRUE(fieldShows(run, "Gr\x81n"));
    EXPECT_EQ(fixtureCode(previewShade(run), 0, 0, 32, alpha.mark), 'A');
}

TEST(FontChooser, WaitsForEnterAndTheLabelStands) {
    TempFolder folder;
    install(alpha);
    // The keys run out with the chooser still open, as Esc does not end it. The name is already
    // "-ENDE-", so it changes with each step and not only on Enter.
    test::Run run("q+<Esc>");
    run.runAll();
    EXPECT_EQ(run.app->lettering.fontName, "-ENDE-");
    bool label = false;
    for (int x = 330; x < 330 + 72; ++x)
        for (int y = 260; y < 268; ++y) label = label || run.pixel(x, y) == colours::text;
    EXPECT_TRUE(label);
}

TEST(FontChooser, LongNameStaysInsideTheField) {
    TempFolder folder;
    // The name has 40 characters, of which the field can show the first 19, up to 'S'. The font
    // name itself must stay whole, or the files would not be found for the preview.
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
    install(alpha, "char", name);
    test::Run run("q<Enter>");
    run.runAll();
    EXPECT_EQ(run.app->lettering.fontName, name);
    EXPECT_TRUE(fieldShows(run, name.substr(0, 19)));
    EXPECT_EQ(fixtureCode(previewShade(run), 0, 0, 32, alpha.mark), 'A');
    // These are the pixel rows of the name, followed to the right edge of the screen. The preview
    // crosses them at x 490 to 553 and is skipped because it has pixels of its own.
    for (int y = 280; y < 288; ++y)
        for (int x = 482; x < 640; ++x)
            if (x < 490 || x > 553) {
                ASSERT_NE(run.pixel(x, y), colours::text) << x << "," << y;
            }
}

struct Placed {
    int column;
    char code;  // ' ': a blank block
};

struct Cell {
    int column, row, shade;
};

struct LetterCase {
    const char* name;
    // The first 'a' opens the entry and what follows is typed text. Lower-case letters are stamped
    // as capitals, and '_' (95) is the highest code with a glyph: the backquote, the brace and the
    // umlaut in one case take up no place. That literal is split because b and c would otherwise
    // be read as part of the hex escape before them.
    const char* keys;
    // The picture row is the sum of the two: {8, 12} means row 20.
    std::optional<std::pair<int, int>> start;  // windowRow, cursorRow set after start-up
    // The cursor's row is the glyph's bottom row, so top = row - width + 1, but not less than 0.
    // An 8-wide glyph on row 20 has top 13; a 16-wide one on row 3 would start at -12 and is moved
    // down to 0.
    int width, top;
    std::vector<Placed> glyphs;
    int blankFrom;  // columns from here to the last are blank on the glyphs' rows; -1: none
    // These cells were painted before the lettering and must survive it: one lies under a glyph
    // where the glyph is shade 0, the other to the left of a line on which Backspace had nothing
    // to take back.
    std::vector<Cell> kept;
    // The cursor returns to its starting column and goes down one glyph height from the glyph's
    // bottom row, stopping at row 31. Small on row 20 ends on 28, given as 16 + 12; small on row
    // 28 would reach 36 and ends on 31, given as 16 + 15. Medium from row 3 has its bottom row at
    // 15 and so ends on 31.
    int endWindowRow, endCursorColumn, endCursorRow;
};

TEST(CallSign, StampsGlyphsAlongTheLine) {
    const std::string right10 =
        "<Right><Right><Right><Right><Right><Right><Right><Right><Right>"
        "<Right>";
    // The table keeps only a pointer to the keys, so these strings need names that outlive it;
    // c_str() of a temporary would dangle.
    const std::string col10Full = right10 + "a12345678<Enter>";
    const std::string col10Back = right10 + "a12345678<BS><Enter>";
    // A large line from column 0 is full after eight glyphs, 8 * 32 = 256 columns. A ninth
    // character replaces the eighth at column 224, and Backspace clears that last place so that X
    // can take it. From column 10 seven glyphs fit; an eighth would need columns 234 to 265, so
    // '8' is not stamped, and Backspace then removes the '7' at 202.
    const LetterCase cases[] = {
        {.name = "nine large from column 0",
         .keys = "a12345678?<Enter>",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{0, '1'},
                    {32, '2'},
                    {64, '3'},
                    {96, '4'},
                    {128, '5'},
                    {160, '6'},
                    {192, '7'},
                    {224, '?'}},
         .blankFrom = -1,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "backspace after a full line",
         .keys = "a12345678?<BS>X<Enter>",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{192, '7'}, {224, 'X'}},
         .blankFrom = -1,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "large from column 10",
         .keys = col10Full.c_str(),
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs =
             {{10, '1'}, {42, '2'}, {74, '3'}, {106, '4'}, {138, '5'}, {170, '6'}, {202, '7'}},
         .blankFrom = 234,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 10,
         .endCursorRow = 15},
        {.name = "backspace from column 10",
         .keys = col10Back.c_str(),
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{170, '6'}, {202, ' '}},
         .blankFrom = 202,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 10,
         .endCursorRow = 15},
        {.name = "film small from column 0",
         .keys = "QQ<Tab>a12345678<Enter>",
         .start = {},
         .width = 8,
         .top = 0,
         .glyphs =
             {{0, '1'}, {8, '2'}, {16, '3'}, {24, '4'}, {32, '5'}, {40, '6'}, {48, '7'}, {56, '8'}},
         .blankFrom = -1,
         .kept = {},
         .endWindowRow = 0,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "film small, backspace when full",
         .keys = "QQ<Tab>a12345678<BS>X<Enter>",
         .start = {},
         .width = 8,
         .top = 0,
         .glyphs = {{48, '7'}, {56, 'X'}},
         .blankFrom = -1,
         .kept = {},
         .endWindowRow = 0,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "medium from row 3",
         .keys = "Q<Down><Down>aAB<Enter>",
         .start = {},
         .width = 16,
         .top = 0,
         .glyphs = {{0, 'A'}, {16, 'B'}},
         .blankFrom = 32,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "small on row 20",
         .keys = "QQaAB<Enter>",
         .start = {{8, 12}},
         .width = 8,
         .top = 13,
         .glyphs = {{0, 'A'}, {8, 'B'}},
         .blankFrom = 16,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 12},
        {.name = "small on row 28",
         .keys = "QQaAB<Enter>",
         .start = {{16, 12}},
         .width = 8,
         .top = 21,
         .glyphs = {{0, 'A'}, {8, 'B'}},
         .blankFrom = 16,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "small on row 10",
         .keys = "QQaA<Enter>",
         .start = {{0, 10}},
         .width = 8,
         .top = 3,
         .glyphs = {{0, 'A'}},
         .blankFrom = 8,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 2},
        {.name = "backspace near the left edge",
         .keys = "<Right><Right>4<Right><Right><Right>a<BS>A<Enter>",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{5, 'A'}},
         .blankFrom = 37,
         .kept = {{2, 1, 3}},
         .endWindowRow = 16,
         .endCursorColumn = 5,
         .endCursorRow = 15},
        {.name = "lower case and codes from 96",
         .keys = "aa`{\xC3\xA4"
                 "bc_<Enter>",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{0, 'A'}, {32, 'B'}, {64, 'C'}, {96, '_'}},
         .blankFrom = 128,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "glyphs are transparent",
         .keys = "<Right><Right><Right><Down><Down>4<Left><Left><Left>aA<Enter>",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{0, 'A'}},
         .blankFrom = 32,
         .kept = {{3, 3, 3}},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "an arrow key ends the entry",
         .keys = "aA<Right>",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{0, 'A'}},
         .blankFrom = 32,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
        {.name = "Esc ends the entry",
         .keys = "aA<Esc>j",
         .start = {},
         .width = 32,
         .top = 0,
         .glyphs = {{0, 'A'}},
         .blankFrom = 32,
         .kept = {},
         .endWindowRow = 16,
         .endCursorColumn = 0,
         .endCursorRow = 15},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        installStartFont();
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        // Set between start-up and the first pass, so that the position is in place when the
        // scripted keys are handled.
        if (c.start) {
            run.state().windowRow = static_cast<int16_t>(c.start->first);
            run.state().cursorRow = static_cast<int16_t>(c.start->second);
        }
        while (run.pass()) {
        }
        EXPECT_FALSE(folder.exists("BACKUP.LGO"));
        for (const Placed& p : c.glyphs)
            EXPECT_EQ(fixtureCode(pictureShade(run), p.column, c.top, c.width, alpha.mark), p.code)
                << "at column " << p.column;
        if (c.blankFrom >= 0) {
            // Row 0 is left out here too, since the strip redraw clears it whatever the lettering
            // did. ASSERT stops at the first wrong cell instead of reporting thousands.
            for (int col = c.blankFrom; col <= run.state().lastColumn; ++col)
                for (int r = std::max(c.top, 1); r < c.top + c.width; ++r)
                    ASSERT_EQ(run.editor().model.pictureCell(col, r), 0) << col << "," << r;
        }
        for (const Cell& k : c.kept)
            EXPECT_EQ(run.editor().model.pictureCell(k.column, k.row), k.shade);
        EXPECT_EQ(run.state().windowRow, c.endWindowRow);
        EXPECT_EQ(run.state().cursorColumn, c.endCursorColumn);
        EXPECT_EQ(run.state().cursorRow, c.endCursorRow);
        // Every cell shows in the strip preview, and the message line is clear.
        for (int col = 0; col <= run.state().lastColumn; ++col)
            for (int r = 1; r <= 31; ++r)
                ASSERT_EQ(run.pixel(2 * col + 50, 2 * r + 348),
                          shadeColour(run.editor().model.pictureCell(col, r)));
        for (int x = 314; x <= 591; ++x) ASSERT_EQ(run.pixel(x, 175), colours::background);
    }
}

TEST(CallSign, MissingFontFileStampsTheKeptGlyph) {
    TempFolder folder;
    // '1' comes from .FN1 and 'A' from .FN2, so with .FN2 left out only the second character lacks
    // its file. Its load leaves the glyph buffer alone, and the '1' still in it is stamped again
    // at column 32.
    install(alpha, "char", "FIXRUND", ".FN2");
    test::Run run("a1A<Enter>");
    run.runAll();
    EXPECT_EQ(fixtureCode(pictureShade(run), 0, 0, 32, alpha.mark), '1');
    EXPECT_EQ(fixtureCode(pictureShade(run), 32, 0, 32, alpha.mark), '1');
}

TEST(CallSign, ShortFontFileEndsTheRun) {
    TempFolder folder;
    installStartFont();
    // 300 bytes hold one whole 256-byte record and 44 bytes of the next, so reading '1' runs past
    // the end. Start-up still succeeds because the preview's 'A' is in another file.
    fs::resize_file("char/FIXRUND.FN1", 300);
    test::Run run("a1<Enter>");
    int status = run.runAll();
    EXPECT_EQ(status, fileErrors::readPastEnd);
    // rfind with position 0 tests only whether the output begins with this text; the address after
    // it is left open.
    EXPECT_EQ(run.output.rfind("Runtime error 100 at ", 0), 0u) << run.output;
}

TEST(CallSign, EmptyFontNameLettersNothing) {
    TempFolder folder;
    fs::create_directories("char");
    test::Run run("a");
    ASSERT_TRUE(run.start());
    // Cleared after start-up, which sets the name itself.
    run.app->lettering.fontName.clear();
    // Puts text on the message line first, so that finding it empty afterwards shows that the pass
    // cleared it.
    showMessage(run.editor(), "x");
    run.pass();
    // Large lettering would have moved the window to row 16, as in the cases above; row 0 shows
    // that no line was lettered.
    EXPECT_EQ(run.state().windowRow, 0);
    for (int x = 314; x <= 591; ++x) ASSERT_EQ(run.pixel(x, 175), colours::background);
}

}  // namespace
}  // namespace qv
