#include "files/store_file.h"

#include <gtest/gtest.h>

#include "app/open_failure.h"
#include "picture/colours.h"
#include "picture/views.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

// Copies the packed bytes into a vector so that they compare directly with what TempFolder reads
// from a file.
std::vector<uint8_t> packedStore(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

// A store with every shade in every plane; row 0 stays shade 0, as the strip keeps it.
PictureStore patternStore(int seed) {
    // The inner remainder runs from 0 to 6 and the outer one folds it to 0 to 3. With seed 1, cell
    // (1, 1) of plane 0 gives 5 + 3 + 0 + 1 = 9, then 2, then shade 2. Seeds 1 to 5 give five
    // different stores, so a test can tell the old content from the loaded one.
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
    // The last case deletes its only letter, so Enter meets an empty name again. An empty folder
    // also rules out a backup file.
    for (const char* keys : {"s<Esc>", "sab<Esc>", "s<Enter><Esc>", "sx<BS><Enter>"}) {
        TempFolder folder;
        test::Run run(keys);
        EXPECT_EQ(run.runAll(), 0);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << keys;
    }
}

// The mode and the store are expected separately, because a load that finds no file still sets the
// mode.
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

std::vector<uint8_t> toolFixture(const std::string& name, size_t paddedTo = 0) {
    std::vector<uint8_t> bytes =
        test::readBytes(QUENVARD_SOURCE_DIR "/tests/fixtures/tool/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    // Bytes after a picture's end leave it the picture it is.
    if (bytes.size() < paddedTo) bytes.resize(paddedTo, name.ends_with(".svg") ? ' ' : 0);
    return bytes;
}

// A file that is no logo or film file, or cannot be opened: the message line says so for two
// seconds, the store stays, and the next key runs as usual. A file that opened changes
// nothing else either: neither the mode by its name nor the view.
TEST(StoreFiles, FileThatIsNoStoreFileIsSaidAndChangesNothing) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
        bool opens = true;    // it opens, and is refused by what it holds
        bool folder = false;  // a folder of that name
        const char* failOpen = "";
    };
    const size_t store = storeFileSize;
    const Case cases[] = {
        {.what = "too short",
         .name = "SHORT.FLM",
         .bytes = std::vector<uint8_t>(store - 1, 0),
         .message = "Keine Logodatei: SHORT.FLM"},
        {.what = "empty",
         .name = "EMPTY.LGO",
         .bytes = {},
         .message = "Keine Logodatei: EMPTY.LGO"},
        {.what = "a PNG shorter than a store",
         .name = "LOGO.PNG",
         .bytes = toolFixture("logo-white.png"),
         .message = "Keine Logodatei: LOGO.PNG"},
        {.what = "a PNG as long as a store",
         .name = "HUGE.LGO",
         .bytes = toolFixture("huge.png"),
         .message = "Keine Logodatei: HUGE.LGO"},
        {.what = "a JPEG",
         .name = "PHOTO.JPG",
         .bytes = toolFixture("photo.jpg"),
         .message = "Keine Logodatei: PHOTO.JPG"},
        {.what = "a JPEG as long as a store",
         .name = "PHOTO.FLM",
         .bytes = toolFixture("photo.jpg", store),
         .message = "Keine Logodatei: PHOTO.FLM"},
        {.what = "a GIF",
         .name = "ANIM.LGO",
         .bytes = toolFixture("anim.gif", store),
         .message = "Keine Logodatei: ANIM.LGO"},
        {.what = "a WebP",
         .name = "S.WEBP",
         .bytes = toolFixture("stripes.webp", store),
         .message = "Keine Logodatei: S.WEBP"},
        {.what = "a TIFF",
         .name = "S.TIF",
         .bytes = toolFixture("stripes.tif", store),
         .message = "Keine Logodatei: S.TIF"},
        {.what = "an SVG",
         .name = "S.SVG",
         .bytes = toolFixture("stripes.svg", store),
         .message = "Keine Logodatei: S.SVG"},
        {.what = "a BMP",
         .name = "S32.LGO",
         .bytes = toolFixture("stripes32.bmp"),
         .message = "Keine Logodatei: S32.LGO"},
        {.what = "a folder",
         .name = "DIR.LGO",
         .bytes = {},
         .message = "Keine Datei: DIR.LGO",
         .opens = false,
         .folder = true},
        {.what = "a file that cannot be read",
         .name = "LOCKED.LGO",
         .bytes = packedStore(patternStore(6)),
         .message = "Kein Zugriff: LOCKED.LGO",
         .opens = false,
         .failOpen = "LOCKED.LGO"},
    };
    const PictureStore good = patternStore(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.folder)
            std::filesystem::create_directory(c.name);
        else
            folder.write(c.name, c.bytes);
        folder.write("GOOD.LGO", packedStore(good));
        test::Run run(std::string("l") + c.name + "<Enter>lGOOD.LGO<Enter>", {},
                      FaultPlan{c.failOpen, "", -1});
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        const PictureStore before = patternStore(4);
        e.model.store = before;
        e.model.state.logo = 2;
        test::place(e, 16, 8, 3, 4);
        run.clock.noting = true;
        ASSERT_TRUE(run.pass());
        ASSERT_EQ(run.clock.waits.size(), 1u);
        EXPECT_EQ(run.clock.waits[0].ms, openFailureMs);
        EXPECT_EQ(run.clock.waits[0].message, c.message);
        EXPECT_EQ(test::messageLine(run), "");
        EXPECT_TRUE(sameStore(e.model.store, before));
        const EditorState& s = run.state();
        EXPECT_FALSE(s.filmMode);
        if (c.opens) {
            EXPECT_EQ(s.logo, 2);
            EXPECT_EQ(s.windowColumn, 16);
            EXPECT_EQ(s.cursorRow, 4);
        }
        EXPECT_EQ(test::brokenInvariant(e), "");
        // The editor runs on: the next load loads.
        run.pass();
        EXPECT_FALSE(run.ended);
        EXPECT_TRUE(sameStore(e.model.store, good));
    }
}

// Stores that start with a picture's first bytes but are none load as any other: "BM"
// without a BMP's header after it, "<svg" inside binary bytes.
TEST(StoreFiles, StoreThatStartsLikeAPictureLoads) {
    for (std::string start : {"BM", "\x01<svg"}) {
        SCOPED_TRACE(start);
        TempFolder folder;
        std::vector<uint8_t> bytes = packedStore(patternStore(2));
        std::copy(start.begin(), start.end(), bytes.begin());
        folder.write("ODD.LGO", bytes);
        test::Run run("lODD.LGO<Enter>");
        ASSERT_TRUE(run.start());
        run.clock.noting = true;
        run.pass();
        EXPECT_TRUE(run.clock.waits.empty());
        PictureStore expected;
        unpackStore(bytes.data(), expected);
        // Row 0 aside, which the strip's redraw clears.
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int x = 0; x < PictureStore::columns; ++x)
                for (int y = 1; y < PictureStore::rows; ++y)
                    ASSERT_EQ(run.editor().model.store.cell(x, y, z), expected.cell(x, y, z));
    }
}

// A start file that is none: the message stands, the store stays empty. A long name is cut
// with the goes-on mark, as the message line's other names are.
TEST(StoreFiles, StartFileThatIsNoStoreFileIsSaid) {
    TempFolder folder;
    const std::string name = "A-LONG-NAME-OF-A-PHOTO.JPG";
    folder.write(name, toolFixture("photo.jpg", storeFileSize));
    test::Run run("", {name});
    ASSERT_TRUE(run.start());
    const std::string shown = test::messageLine(run);
    EXPECT_EQ(shown.substr(0, 31), "Keine Logodatei: A-LONG-NAME-OF");
    EXPECT_EQ(shown.size(), messageCharacters);
    EXPECT_TRUE(sameStore(run.editor().model.store, PictureStore{}));
}

// "s" offers the file last loaded or saved, as the folder spells it; Enter keeps it and
// saves over it without asking, typing replaces it, Backspace edits it. Any other file that
// is there is replaced only after "j"; the key after each case runs as usual.
TEST(StoreFiles, SaveOffersTheCurrentFileAndAsksBeforeReplacingAnother) {
    const struct {
        const char* keys;  // after the load, if any
        bool load;         // "la.lgo" first
        const char* name;  // the file that takes the work
    } cases[] = {
        {.keys = "s<Enter>", .load = true, .name = "A.LGO"},
        {.keys = "sB.LGO<Enter>j", .load = true, .name = "B.LGO"},
        {.keys = "sB.LGO<Enter>n", .load = true, .name = nullptr},
        {.keys = "s<BS><BS><BS>FLM<Enter>", .load = true, .name = "A.FLM"},
        {.keys = "sA.LGO<Enter>j", .load = false, .name = "A.LGO"},
        {.keys = "sA.LGO<Enter>n", .load = false, .name = nullptr},
        {.keys = "sNEW.LGO<Enter>", .load = false, .name = "NEW.LGO"},
        // Saved once, the new name is the current one.
        {.keys = "sB.LGO<Enter>js<Enter>", .load = true, .name = "B.LGO"},
    };
    const std::vector<uint8_t> a = packedStore(patternStore(1)), b = packedStore(patternStore(2));
    const PictureStore work = patternStore(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        folder.write("A.LGO", a);
        folder.write("B.LGO", b);
        test::Run run(std::string(c.load ? "la.lgo<Enter>" : "") + c.keys + "<F2>");
        ASSERT_TRUE(run.start());
        if (c.load) {
            ASSERT_TRUE(run.pass());
        }
        run.editor().model.store = work;
        while (run.pass()) {
        }
        EXPECT_EQ(run.state().logo, 1) << "the key after the save ran";
        auto takes = [&](const char* name) { return c.name && std::string(c.name) == name; };
        EXPECT_EQ(folder.read("A.LGO"), takes("A.LGO") ? packedStore(work) : a);
        EXPECT_EQ(folder.read("B.LGO"), takes("B.LGO") ? packedStore(work) : b);
        if (c.name) {
            EXPECT_EQ(folder.read(c.name), packedStore(work));
        }
    }
}

// What the name line offers, and the question on the message line while it waits.
TEST(StoreFiles, SaveShowsTheOfferedNameAndTheQuestion) {
    TempFolder folder;
    folder.write("A.LGO", packedStore(patternStore(1)));
    folder.write("B.LGO", packedStore(patternStore(2)));
    test::Run offered("la.lgo<Enter>s");
    offered.runAll();
    EXPECT_EQ(test::screenText(offered.display, 330, 190, colours::text, 15), "A.LGO");
    test::Run asked("la.lgo<Enter>sB.LGO<Enter>");
    asked.runAll();
    EXPECT_EQ(test::messageLine(asked),
              "\x81"
              "berschreiben ? (j/n)");
}

// A failed write leaves the file that was there.
TEST(StoreFiles, FailedSaveKeepsTheOldFile) {
    TempFolder folder;
    std::vector<uint8_t> old(8192, 0x5A);
    folder.write("keep.lgo", old);
    FaultPlan faults;
    faults.failWriteAfter = 4096;
    test::Run run("skeep.lgo<Enter>j", {}, faults);
    EXPECT_EQ(run.runAll(), 101);
    EXPECT_TRUE(run.output.starts_with("Runtime error 101 at ")) << run.output;
    EXPECT_EQ(folder.read("keep.lgo"), old);
}

}  // namespace
}  // namespace qv
