#include "files/store_file.h"

#include <gtest/gtest.h>

#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/invariants.h"

namespace qv {
namespace {

using test::TempFolder;

std::vector<uint8_t> packedStore(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

// A store with every shade in every plane; row 0 stays shade 0, as the strip keeps it.
PictureStore patternStore(int seed) {
    PictureStore store;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 1; y < PictureStore::rows; ++y)
                store.setCell(x, y, z, static_cast<uint8_t>((x * 5 + y * 3 + z + seed) % 7 % 4));
    return store;
}

bool sameStore(const PictureStore& a, const PictureStore& b) {
    return packedStore(a) == packedStore(b);
}

void enterFilmMode(Editor& e, int frame) {
    e.model.state.setFilmMode(true);
    e.model.state.frame = static_cast<int16_t>(frame);
}

TEST(StoreFiles, SaveAndLoadGiveTheStoreBackInBothModes) {
    for (const char* name : {"work.lgo", "film.FLM"}) {
        TempFolder folder;
        std::string keys = std::string("s") + name + "<Enter>l" + name + "<Enter>";
        test::Run run(keys);
        ASSERT_TRUE(run.start());
        bool film = std::string(name).ends_with("FLM");
        if (film) enterFilmMode(run.editor(), 6);
        PictureStore original = patternStore(1);
        run.editor().model.store = original;
        ASSERT_TRUE(run.pass());
        EXPECT_EQ(folder.read(name), packedStore(original)) << name;
        run.editor().model.store = patternStore(2);
        run.pass();
        EXPECT_TRUE(sameStore(run.editor().model.store, original)) << name;
        EXPECT_EQ(run.state().filmMode, film) << name;
        EXPECT_EQ(test::brokenInvariant(run.editor()), "") << name;
    }
}

TEST(StoreFiles, SaveWritesTheWorkedExamples) {
    TempFolder folder;
    test::Run run("sex.lgo<Enter>");
    ASSERT_TRUE(run.start());
    run.editor().model.store.setCell(5, 10, 0, 2);       // logo 0, column 5, row 10
    run.editor().model.store.setCell(64 + 40, 3, 1, 3);  // frame 5, picture column 40, row 3
    run.pass();
    std::vector<uint8_t> bytes = folder.read("ex.lgo");
    ASSERT_EQ(bytes.size(), 8192u);
    for (int b = 0; b < 8192; ++b) EXPECT_EQ(bytes[b], b == 74 ? 0x20 : b == 2835 ? 0xC0 : 0) << b;
}

TEST(StoreFiles, EscInTheSavePickerWritesNothing) {
    for (const char* keys : {"s<Esc>", "sab<Esc>", "s<Enter><Esc>", "sx<BS><Enter>"}) {
        TempFolder folder;
        test::Run run(keys);
        EXPECT_EQ(run.runAll(), 0);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << keys;
    }
}

struct LoadCase {
    const char* keys;
    bool startInFilm;
    bool film;    // mode after the load
    bool loaded;  // the store holds the file afterwards
};

// Folder: A.FLM, B.LGO, noext, RAIN.v2.FLM, X.FLM.OLD, big.lgo (10000 bytes), dir.flm (a
// folder); all but the folder hold the same store.
TEST(StoreFiles, LoadSetsTheModeByTheNameInEveryCase) {
    const LoadCase cases[] = {
        {.keys = "lA.FLM<Enter>", .startInFilm = false, .film = true, .loaded = true},
        {.keys = "la.flm<Enter>",
         .startInFilm = false,
         .film = true,
         .loaded = true},  // found ignoring case
        {.keys = "lB.LGO<Enter>", .startInFilm = true, .film = false, .loaded = true},
        {.keys = "lnoext<Enter>", .startInFilm = true, .film = false, .loaded = true},
        {.keys = "lbig.lgo<Enter>", .startInFilm = true, .film = false, .loaded = true},
        {.keys = "l<Enter><Enter>",
         .startInFilm = false,
         .film = true,
         .loaded = true},  // first entry A.FLM
        {.keys = "l<Enter>+<Enter>", .startInFilm = true, .film = false, .loaded = true},  // B.LGO
        {.keys = "l<Enter>++++<Enter>",
         .startInFilm = true,
         .film = false,
         .loaded = false},  // -ENDE- (X.FLM.OLD is not listed)
        {.keys = "l<Esc>", .startInFilm = true, .film = false, .loaded = false},
        {.keys = "l<Enter><Esc>", .startInFilm = true, .film = false, .loaded = false},
        {.keys = "lnone.flm<Enter>", .startInFilm = true, .film = true, .loaded = false},
        {.keys = "lnone.flm<Enter>", .startInFilm = false, .film = true, .loaded = false},
        {.keys = "ldir.flm<Enter>", .startInFilm = false, .film = true, .loaded = false},
        {.keys = "lnone<Enter>", .startInFilm = true, .film = false, .loaded = false},
        // The last dot decides.
        {.keys = "lRAIN.v2.FLM<Enter>", .startInFilm = false, .film = true, .loaded = true},
        {.keys = "lX.FLM.OLD<Enter>", .startInFilm = true, .film = false, .loaded = true},
    };
    PictureStore inFile = patternStore(3);
    std::vector<uint8_t> bytes = packedStore(inFile);
    for (const LoadCase& c : cases) {
        TempFolder folder;
        for (const char* name : {"A.FLM", "B.LGO", "noext", "RAIN.v2.FLM", "X.FLM.OLD"})
            folder.write(name, bytes);
        std::vector<uint8_t> big = bytes;
        big.resize(10000, 0xFF);
        folder.write("big.lgo", big);
        std::filesystem::create_directory(folder.path() / "dir.flm");

        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        PictureStore before = patternStore(4);
        e.model.store = before;
        if (c.startInFilm) {
            enterFilmMode(e, 5);
        } else {
            e.model.state.logo = 2;
        }
        e.model.state.windowColumn = 16;
        e.model.state.windowRow = 8;
        e.model.state.cursorColumn = 3;
        e.model.state.cursorRow = 4;
        run.pass();

        const EditorState& s = run.state();
        EXPECT_EQ(s.filmMode, c.film) << c.keys;
        EXPECT_EQ(s.lastColumn, c.film ? filmLastColumn : logoLastColumn) << c.keys;
        EXPECT_TRUE(sameStore(e.model.store, c.loaded ? inFile : before)) << c.keys;
        EXPECT_EQ(s.logo, 0);
        EXPECT_EQ(s.frame, 0);
        EXPECT_EQ(s.windowColumn, 0);
        EXPECT_EQ(s.windowRow, 0);
        EXPECT_EQ(s.cursorColumn, 0);
        EXPECT_EQ(s.cursorRow, s.firstRow);
        EXPECT_EQ(test::brokenInvariant(e), "") << c.keys;
        EXPECT_EQ(run.pixel(330 + 2, 170 + 3), colours::background) << "message line cleared";
        // In film mode the strip right of the frame is panel background.
        if (c.film) {
            for (int x : {178, 400, 561})
                for (int y : {348, 380, 411}) EXPECT_EQ(run.pixel(x, y), colours::background);
        }
    }
}

// A film saved under .FLM shows frame 0; the same bytes under .LGO show frames 0..3 as logo 0.
TEST(StoreFiles, TheNameDecidesHowTheBytesAreSeen) {
    TempFolder folder;
    PictureStore store;
    for (int frame = 0; frame < 16; ++frame)
        store.setCell(64 * (frame % 4) + 10, 5, frame / 4, static_cast<uint8_t>(frame % 3 + 1));
    folder.write("F.FLM", packedStore(store));
    folder.write("F.LGO", packedStore(store));
    test::Run run("lF.FLM<Enter>");
    run.runAll();
    EXPECT_TRUE(run.state().filmMode);
    EXPECT_EQ(run.editor().model.pictureCell(10, 5), 1);
    test::Run logo("lF.LGO<Enter>");
    logo.runAll();
    EXPECT_FALSE(logo.state().filmMode);
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(logo.editor().model.pictureCell(64 * frame + 10, 5), frame % 3 + 1);
}

TEST(StoreFiles, ShortFileEndsTheRunWithTheStoreBackedUp) {
    TempFolder folder;
    folder.write("short.lgo", std::vector<uint8_t>(8191, 0xFF));
    test::Run run("lshort.lgo<Enter>");
    ASSERT_TRUE(run.start());
    PictureStore before = patternStore(5);
    run.editor().model.store = before;
    run.pass();
    EXPECT_EQ(run.status, 100);
    EXPECT_TRUE(run.output.starts_with("Runtime error 100 at ")) << run.output;
    EXPECT_EQ(folder.read("BACKUP.LGO"), packedStore(before));
}

// A failed write leaves the file that was there.
TEST(StoreFiles, FailedSaveKeepsTheOldFile) {
    TempFolder folder;
    std::vector<uint8_t> old(8192, 0x5A);
    folder.write("keep.lgo", old);
    FaultPlan faults;
    faults.failWriteAfter = 4096;
    test::Run run("skeep.lgo<Enter>", {}, faults);
    EXPECT_EQ(run.runAll(), 101);
    EXPECT_TRUE(run.output.starts_with("Runtime error 101 at ")) << run.output;
    EXPECT_EQ(folder.read("keep.lgo"), old);
}

}  // namespace
}  // namespace qv
