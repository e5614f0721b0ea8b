#include "files/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/open_failure.h"
#include "files/store_file.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/invariants.h"

// The fixtures in tests/fixtures/bmp were made with ImageMagick; their README holds the
// commands and what each picture shows.

namespace qv {
namespace {

using test::TempFolder;
using Bytes = std::vector<uint8_t>;

Bytes fixture(const std::string& name) {
    Bytes bytes = test::readBytes(QUENVARD_SOURCE_DIR "/tests/fixtures/bmp/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

void fillPlane(PictureStore& store, int plane, int shade) {
    for (int x = 0; x < PictureStore::columns; ++x)
        for (int y = 0; y < PictureStore::rows; ++y)
            store.setCell(x, y, plane, static_cast<uint8_t>(shade));
}

// Opens the file and imports it into the started editor, as "L" does after the picker.
void importFile(Editor& editor, const std::string& name) {
    int error = 0;
    InputFile file = editor.files.tryOpen(name, error);
    ASSERT_TRUE(file.isOpen()) << name;
    importBmp(editor.model.store, editor.model.state.logo, file);
}

void put32(Bytes& b, size_t at, uint32_t v) {
    for (size_t k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Where a test file puts its palette and rows: the stated info-header size and data offset,
// and where the palette and rows really are.
struct Placement {
    uint32_t infoSize, dataOffset;
    size_t paletteAt, pixelsAt;
};
const Placement plain{40, 118, 54, 118};

// A BMP of `height` rows of `row` bytes each, 4 bits a pixel, palette entry 7 the given
// colour and all other entries black; bytes between the parts are 0x77. The colours-used
// field says nonsense: the import never reads it.
Bytes tinyBmp(int width, int height, const Bytes& row, uint8_t red, uint8_t green, uint8_t blue,
              const Placement& at = plain) {
    Bytes b(at.pixelsAt, 0x77);
    std::fill(b.begin(), b.begin() + 54, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, at.dataOffset);
    put32(b, 14, at.infoSize);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 4;
    put32(b, 46, 2);
    for (size_t t = 0; t < 16 && at.paletteAt + 4 * t + 4 <= at.pixelsAt; ++t)
        put32(b, at.paletteAt + 4 * t, 0);
    if (at.paletteAt + 4 * 7 + 4 <= at.pixelsAt) {
        b[at.paletteAt + 4 * 7 + 0] = blue;
        b[at.paletteAt + 4 * 7 + 1] = green;
        b[at.paletteAt + 4 * 7 + 2] = red;
        b[at.paletteAt + 4 * 7 + 3] = 0xEE;  // the fourth byte is dropped
    }
    for (int y = 0; y < height; ++y)
        for (uint8_t byte : row) b.push_back(byte);
    return b;
}

TEST(BmpExport, HeaderPaletteAndRowsBottomRowFirst) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    e.model.state.logo = 1;
    fillPlane(e.model.store, 1, 0);
    fillPlane(e.model.store, 0, 3);  // other planes and row 0 are not in the file
    for (int x = 0; x < 256; ++x) {
        e.model.store.setCell(x, 0, 1, 2);
        e.model.store.setCell(x, 1, 1, 3);
    }
    e.model.store.setCell(0, 31, 1, 1);
    e.model.store.setCell(1, 31, 1, 2);
    e.model.store.setCell(255, 31, 1, 3);
    exportBmp(e.model.store, e.model.state.logo, e.files, "out.bmp");

    Bytes b = folder.read("out.bmp");
    ASSERT_EQ(b.size(), 4086u);
    const Bytes header = {0x42, 0x4D, 0xF6, 0x0F, 0, 0, 0,    0,    0,  0, 0x76, 0, 0, 0,
                          0x28, 0,    0,    0,    0, 1, 0,    0,    31, 0, 0,    0, 1, 0,
                          4,    0,    0,    0,    0, 0, 0x80, 0x0F, 0,  0, 0,    0, 0, 0,
                          0,    0,    0,    0,    0, 0, 0,    0,    0,  0, 0,    0};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 54), header);
    for (int t = 0; t < 16; ++t) {
        const Bytes entry = {static_cast<uint8_t>(17 * t), static_cast<uint8_t>(17 * t),
                             static_cast<uint8_t>(17 * t), 0};
        EXPECT_EQ(Bytes(b.begin() + 54 + 4 * t, b.begin() + 58 + 4 * t), entry) << t;
    }
    // File row 0 is store row 31: shades 1, 2 give 0xA5, shade 0 0xFF, shade 3 entry 0.
    EXPECT_EQ(b[118], 0xA5);
    EXPECT_EQ(Bytes(b.begin() + 119, b.begin() + 245), Bytes(126, 0xFF));
    EXPECT_EQ(b[245], 0xF0);
    // Store row 30 is all shade 0; the last file row is store row 1, all shade 3.
    EXPECT_EQ(Bytes(b.begin() + 246, b.begin() + 374), Bytes(128, 0xFF));
    EXPECT_EQ(Bytes(b.end() - 128, b.end()), Bytes(128, 0x00));
}

TEST(BmpExport, ImportOfAnExportGivesEveryShadeBack) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    e.model.state.logo = 2;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y)
            e.model.store.setCell(x, y, 2, static_cast<uint8_t>((x + y / 3) % 4));
    const PictureStore before = e.model.store;
    exportBmp(e.model.store, e.model.state.logo, e.files, "round.bmp");
    fillPlane(e.model.store, 2, 0);
    e.model.store.setCell(7, 0, 2, 1);  // row 0 is not in the file and stays as it is
    importFile(e, "round.bmp");
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(e.model.store.cell(x, 0, 2), x == 7 ? 1 : 0) << x;
        for (int y = 1; y < 32; ++y)
            ASSERT_EQ(e.model.store.cell(x, y, 2), before.cell(x, y, 2)) << x << "," << y;
    }
    for (int z : {0, 1, 3}) EXPECT_EQ(e.model.store.cell(0, 1, z), 0);
}

TEST(BmpImport, BrightnessBands) {
    struct Case {
        uint8_t red, green, blue;
        int shade;
    };
    const Case cases[] = {
        {.red = 255, .green = 255, .blue = 255, .shade = 0},
        {.red = 0, .green = 0, .blue = 0, .shade = 3},
        {.red = 255, .green = 0, .blue = 0, .shade = 2},
        {.red = 68, .green = 68, .blue = 68, .shade = 3},
        {.red = 69, .green = 69, .blue = 69, .shade = 2},
        {.red = 137, .green = 136, .blue = 136, .shade = 2},
        {.red = 137, .green = 137, .blue = 136, .shade = 1},
        {.red = 205, .green = 205, .blue = 204, .shade = 1},
        {.red = 205, .green = 205, .blue = 205, .shade = 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("t.bmp", tinyBmp(2, 1, {0x77, 0, 0, 0}, c.red, c.green, c.blue));
        test::Run run("");
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        fillPlane(e.model.store, 0, 1);
        importFile(e, "t.bmp");
        const int r = c.red, g = c.green, b = c.blue;
        EXPECT_EQ(e.model.store.cell(0, 1, 0), c.shade) << r << " " << g << " " << b;
        EXPECT_EQ(e.model.store.cell(1, 1, 0), c.shade) << r << " " << g << " " << b;
        // The padding of the 4-byte row is palette entry 0, black.
        EXPECT_EQ(e.model.store.cell(2, 1, 0), 3);
        EXPECT_EQ(e.model.store.cell(8, 1, 0), 1);
        EXPECT_EQ(e.model.store.cell(0, 2, 0), 1);
    }
}

// The palette follows the info header of the stated size, the rows begin at the stated
// offset, and a file of the plain layout reads as it always did.
TEST(BmpImport, HeaderSizeAndDataOffsetPlaceThePaletteAndRows) {
    const struct {
        Placement at;
        int shade;  // of cells 0 and 1: the rows hold entry 7, red (shade 2) when it is read
    } cases[] = {
        {plain, 2},
        {{108, 186, 122, 186}, 2},  // V4 header
        {{124, 202, 138, 202}, 2},  // V5 header
        {{124, 400, 138, 400}, 2},  // a gap before the rows
        {{40, 70, 54, 70}, 3},      // rows right after four entries: entry 7 is black
        {{12, 118, 54, 118}, 2},    // a header size below 40 counts as 40
        {{40, 0, 54, 118}, 2},      // an offset before the palette: the rows follow 16 entries
        {{124, 100, 138, 202}, 2},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("t.bmp", tinyBmp(2, 1, {0x77, 0, 0, 0}, 255, 0, 0, c.at));
        test::Run run("");
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        fillPlane(e.model.store, 0, 1);
        importFile(e, "t.bmp");
        const std::string at =
            std::to_string(c.at.infoSize) + "/" + std::to_string(c.at.dataOffset);
        EXPECT_EQ(e.model.store.cell(0, 1, 0), c.shade) << at;
        EXPECT_EQ(e.model.store.cell(1, 1, 0), c.shade) << at;
        EXPECT_EQ(e.model.store.cell(2, 1, 0), 3) << at;  // padding: entry 0, black
        EXPECT_EQ(e.model.store.cell(8, 1, 0), 1) << at;
    }
}

// What each fixture shows, as shades of store cell (x, y); `kept` where the picture does
// not reach. Image row y - 1 lands in store row y.
int wide100(int x, int y, int kept) {
    int iy = y - 1;
    if (y == 0 || x >= 104) return kept;
    if (x >= 100) return 3;  // padding bits: palette entry 0, black
    if (x >= 10 && x <= 19 && iy <= 9) return 3;
    if (x >= 50 && x <= 59 && iy >= 20) return 1;  // grey 160
    if (x >= 90) return 2;                         // red
    return 0;
}

int wide640(int x, int y, int kept) {
    if (y == 0) return kept;
    return x < 128 && y - 1 < 20 ? 3 : 0;
}

int rows20(int x, int y, int kept) {
    if (y == 0 || y > 20) return kept;
    if (x < 10 && y - 1 < 5) return 3;
    return x >= 200 ? 2 : 0;
}

int refused(int, int, int kept) {
    return kept;
}

TEST(BmpImport, PicturesOfAnImageTool) {
    struct Case {
        const char* name;
        int (*expected)(int x, int y, int kept);
    };
    const Case cases[] = {
        {.name = "wide100.bmp", .expected = wide100},
        {.name = "wide640.bmp", .expected = wide640},
        {.name = "rows20.bmp", .expected = rows20},
        {.name = "wide100v5.bmp", .expected = wide100},
        {.name = "negative.bmp", .expected = refused},
        {.name = "depth8.bmp", .expected = refused},
        {.name = "depth24.bmp", .expected = refused},
    };
    const int kept = 1;
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write(c.name, fixture(c.name));
        test::Run run("");
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        e.model.state.logo = 3;
        fillPlane(e.model.store, 3, kept);
        importFile(e, c.name);
        int wrong = 0;
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 32; ++y)
                if (e.model.store.cell(x, y, 3) != c.expected(x, y, kept) && wrong++ < 5)
                    ADD_FAILURE() << c.name << " cell " << x << "," << y << " is "
                                  << int(e.model.store.cell(x, y, 3));
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(e.model.store.cell(0, 1, 0), 0) << c.name << ": only plane `logo` changes";
    }
}

TEST(BmpCommands, FilmModeExchangesFramesZeroToThree) {
    TempFolder folder;
    test::Run run("Sfilm.bmp<Enter>Lfilm.bmp<Enter>");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    EditorState& s = e.model.state;
    s.setFilmMode(true);
    s.frame = 5;
    for (int k = 0; k < 4; ++k) e.model.store.setCell(64 * k, 31, 0, static_cast<uint8_t>(k));
    e.model.store.setCell(0, 31, 1, 3);  // frame 4, not in the file
    ASSERT_TRUE(run.pass());

    Bytes b = folder.read("film.bmp");
    ASSERT_EQ(b.size(), 4086u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b[118 + 32 * k] >> 4, 5 * (3 - k)) << k;

    fillPlane(e.model.store, 0, 2);
    s.frame = 6;
    run.pass();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e.model.store.cell(64 * k, 31, 0), k) << k;
    EXPECT_EQ(e.model.store.cell(1, 31, 0), 0);
    EXPECT_EQ(e.model.store.cell(0, 31, 1), 3);
    EXPECT_EQ(s.frame, 0);
    EXPECT_TRUE(s.filmMode);
    EXPECT_EQ(s.lastColumn, filmLastColumn);
    EXPECT_EQ(test::brokenInvariant(e), "");
}

TEST(BmpCommands, ExportEscWritesNothing) {
    TempFolder folder;
    test::Run run("S<Esc>Sout.bmp<Enter>");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.pass());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    run.pass();
    EXPECT_EQ(folder.read("out.bmp").size(), 4086u);
}

TEST(BmpCommands, ImportResetsTheViewInEveryCase) {
    struct Case {
        const char* keys;
        bool changes;
    };
    const Case cases[] = {
        {.keys = "L<Esc>", .changes = false},
        {.keys = "L<Enter>+++++<Enter>", .changes = false},  // the end entry names no file
        {.keys = "Lmissing.bmp<Enter>", .changes = false},
        // Other pictures are asked about first; this run reads none of them.
        {.keys = "Lnotbmp.bmp<Enter><Enter>", .changes = false},
        {.keys = "Ldepth24.bmp<Enter><Enter>", .changes = false},
        {.keys = "Lnegative.bmp<Enter><Esc>", .changes = false},
        {.keys = "LWIDE100.BMP<Enter>", .changes = true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("wide100.bmp", fixture("wide100.bmp"));
        folder.write("depth24.bmp", fixture("depth24.bmp"));
        folder.write("negative.bmp", fixture("negative.bmp"));
        folder.write("notbmp.bmp", Bytes(200, 'M'));
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        EditorState& s = e.model.state;
        s.logo = 2;
        s.windowColumn = 100;
        s.windowRow = 10;
        s.cursorColumn = 5;
        s.cursorRow = 6;
        fillPlane(e.model.store, 2, 1);
        for (int x = 0; x < 256; ++x) e.model.store.setCell(x, 0, 2, 0);
        const PictureStore before = e.model.store;
        run.pass();
        EXPECT_FALSE(run.ended) << c.keys;
        EXPECT_EQ(s.logo, 2) << c.keys;
        EXPECT_FALSE(s.filmMode) << c.keys;
        EXPECT_EQ(s.windowColumn, 0) << c.keys;
        EXPECT_EQ(s.windowRow, 0) << c.keys;
        EXPECT_EQ(s.cursorColumn, 0) << c.keys;
        EXPECT_EQ(s.cursorRow, s.firstRow) << c.keys;
        EXPECT_EQ(s.frame, 0) << c.keys;
        EXPECT_EQ(e.model.store.cell(10, 1, 2), c.changes ? 3 : 1) << c.keys;
        if (!c.changes) {
            for (int x = 0; x < 256; ++x)
                for (int y = 0; y < 32; ++y)
                    ASSERT_EQ(e.model.store.cell(x, y, 2), before.cell(x, y, 2)) << c.keys;
        }
        EXPECT_EQ(test::brokenInvariant(e), "") << c.keys;
    }
}

// A cut BMP is a message; the store stays as it was and the editor runs on.
TEST(BmpCommands, ShortFileIsAMessageAndKeepsTheStore) {
    const Bytes whole = fixture("wide100.bmp");
    // Cut in the header (then no plain BMP: asked about, as any picture), in the palette and
    // after ten of the 31 rows.
    for (size_t length : {size_t{30}, size_t{100}, size_t{118 + 52 * 10}}) {
        SCOPED_TRACE(length);
        TempFolder folder;
        folder.write("short.bmp", Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        test::Run run(length < bmpHeaderBytes ? "Lshort.bmp<Enter><Enter>" : "Lshort.bmp<Enter>");
        ASSERT_TRUE(run.start());
        PictureStore& store = run.app->model.store;
        fillPlane(store, 0, 1);
        run.pass();
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(run.output, "");
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 1; y < PictureStore::rows; ++y) ASSERT_EQ(store.cell(x, y, 0), 1);
    }
}

}  // namespace
}  // namespace qv
