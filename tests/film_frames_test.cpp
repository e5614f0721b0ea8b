// Film mode's onion skin and frame commands: the marks are a view only; the frame commands
// move whole frames, each one undo step, and ask before they drop or overwrite a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/store_layout.h"
#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

constexpr int empty = -1;

int frameX(int frame) {
    return (frame % 4) * frameColumns;
}

// Frame `id`'s own cells (rows 1..31; row 0 is the strip's), different for every id.
int signatureShade(int id, int c, int r) {
    uint32_t h = static_cast<uint32_t>(id * 7919 + c * 131 + r * 17);
    h ^= h >> 7;
    h *= 0x9E3779B1u;
    return static_cast<int>((h >> 13) % 4);
}

// A film whose frame i holds signature ids[i], or nothing for `empty`.
PictureStore film(const std::vector<int>& ids) {
    PictureStore store;
    for (int f = 0; f < filmFrames; ++f)
        for (int c = 0; c < frameColumns; ++c)
            for (int r = 1; r <= lastRow; ++r)
                store.setCell(
                    frameX(f) + c, r, f / 4,
                    static_cast<uint8_t>(ids[f] == empty ? 0 : signatureShade(ids[f], c, r)));
    return store;
}

// Which frame ids the store holds, as far as it holds signatures at all.
std::string framesOf(const PictureStore& store, const std::vector<int>& expected) {
    PictureStore wanted = film(expected);
    std::string wrong;
    for (int f = 0; f < filmFrames; ++f)
        for (int c = 0; c < frameColumns; ++c)
            for (int r = 0; r <= lastRow; ++r)
                if (store.cell(frameX(f) + c, r, f / 4) != wanted.cell(frameX(f) + c, r, f / 4)) {
                    wrong.append(" ").append(std::to_string(f));
                    c = frameColumns;
                    break;
                }
    return wrong;
}

void writeFilm(const TempFolder& folder, const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    folder.write("F.FLM", {bytes.begin(), bytes.end()});
}

std::string toFrame(int frame) {
    std::string keys;
    for (int f = 0; f < frame; ++f) keys += "<PgUp>";
    return keys;
}

std::vector<int> identity(int holding) {
    std::vector<int> ids(filmFrames, empty);
    for (int f = 0; f < holding; ++f) ids[f] = f;
    return ids;
}

// Each frame command against a model of the sixteen frames, then undone and redone. Frames
// 0..12 hold something, 13..15 nothing, so that no question comes.
TEST(FilmFrames, CommandsMoveWholeFramesEachOneUndoStep) {
    using Ids = std::vector<int>;
    auto insertAt = [](Ids ids, int at) {
        ids.insert(ids.begin() + at, empty);
        ids.pop_back();
        return ids;
    };
    auto deleteAt = [](Ids ids, int at) {
        ids.erase(ids.begin() + at);
        ids.push_back(empty);
        return ids;
    };
    auto copyTo = [](Ids ids, int from, int to) {
        ids[to] = ids[from];
        return ids;
    };
    auto swapped = [](Ids ids, int a, int b) {
        std::swap(ids[a], ids[b]);
        return ids;
    };
    const Ids start = identity(13);
    struct Case {
        int frame;
        std::string key;
        Ids expected;
        int endFrame;
    };
    std::vector<Case> cases = {
        {.frame = 0, .key = "i", .expected = insertAt(start, 0), .endFrame = 0},
        {.frame = 5, .key = "i", .expected = insertAt(start, 5), .endFrame = 5},
        {.frame = 12, .key = "i", .expected = insertAt(start, 12), .endFrame = 12},
        {.frame = 0, .key = "t", .expected = deleteAt(start, 0), .endFrame = 0},
        {.frame = 7, .key = "t", .expected = deleteAt(start, 7), .endFrame = 7},
        {.frame = 12, .key = "t", .expected = deleteAt(start, 12), .endFrame = 12},
        {.frame = 12, .key = "b", .expected = copyTo(start, 12, 13), .endFrame = 13},
        {.frame = 14,
         .key = "b",
         .expected = start,
         .endFrame = 15},  // an empty frame into an empty one: the store stays
        {.frame = 15, .key = "b", .expected = start, .endFrame = 15},  // the last frame has no next
        {.frame = 0, .key = "<lt>", .expected = start, .endFrame = 0},
        {.frame = 6, .key = "<lt>", .expected = swapped(start, 6, 5), .endFrame = 5},
        {.frame = 6, .key = ">", .expected = swapped(start, 6, 7), .endFrame = 7},
        {.frame = 12, .key = ">", .expected = swapped(start, 12, 13), .endFrame = 13},
        {.frame = 15, .key = ">", .expected = start, .endFrame = 15},
    };
    // In logo mode the keys do nothing.
    for (const char* key : {"i", "t", "b", "<lt>", ">"}) cases.push_back({-1, key, start, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + c.key);
        TempFolder folder;
        writeFilm(folder, film(start));
        std::string keys = c.frame < 0 ? "<Tab>" : toFrame(c.frame);
        test::Run run(keys + c.key + "uU", {"F.FLM"});
        ASSERT_TRUE(run.start());
        for (size_t k = 0; k < (c.frame < 0 ? 1 : static_cast<size_t>(c.frame)); ++k) run.pass();
        const int steps = run.app->history.undoable();
        run.pass();
        EXPECT_EQ(framesOf(run.editor().model.store, c.expected), "");
        if (c.frame >= 0) {
            EXPECT_EQ(run.state().frame, c.endFrame);
        }
        EXPECT_EQ(test::messageLine(run), "");
        const bool changed = c.expected != start;
        EXPECT_EQ(run.app->history.undoable(), steps + (changed ? 1 : 0));
        run.pass();
        EXPECT_EQ(framesOf(run.editor().model.store, changed ? start : c.expected), "") << "undone";
        if (changed) {
            EXPECT_EQ(run.state().frame, c.frame);
        }
        run.pass();
        EXPECT_EQ(framesOf(run.editor().model.store, c.expected), "") << "redone";
        if (changed) {
            EXPECT_EQ(run.state().frame, c.endFrame);
        }
    }
}

// Inserting with frame 15 in use, and copying into a frame in use, ask first; "n" leaves
// everything, "j" goes on; keys other than "j" and "n" are not answers.
TEST(FilmFrames, DroppingOrOverwritingAFrameAsksFirst) {
    const std::vector<int> full = identity(filmFrames);
    std::vector<int> inserted = full;
    inserted.insert(inserted.begin() + 4, empty);
    inserted.pop_back();
    std::vector<int> copied = full;
    copied[5] = 4;
    struct Case {
        std::string key, question, answer;
        std::vector<int> expected;
        int endFrame;
    };
    const Case cases[] = {
        {.key = "i",
         .question = "Bild 15 verwerfen ?",
         .answer = "n",
         .expected = full,
         .endFrame = 4},
        {.key = "i",
         .question = "Bild 15 verwerfen ?",
         .answer = "xJj",
         .expected = inserted,
         .endFrame = 4},
        {.key = "b",
         .question = "N\x84"
                     "chstes Bild \x81"
                     "berschreiben ?",
         .answer = "n",
         .expected = full,
         .endFrame = 4},
        {.key = "b",
         .question = "N\x84"
                     "chstes Bild \x81"
                     "berschreiben ?",
         .answer = "<Esc>j",
         .expected = copied,
         .endFrame = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + c.answer);
        TempFolder folder;
        writeFilm(folder, film(full));
        {
            test::Run asking(toFrame(4) + c.key, {"F.FLM"});
            asking.runAll();
            EXPECT_EQ(test::messageLine(asking), c.question);
        }
        test::Run run(toFrame(4) + c.key + c.answer, {"F.FLM"});
        ASSERT_TRUE(run.start());
        for (int k = 0; k < 4; ++k) run.pass();
        run.pass();
        EXPECT_EQ(framesOf(run.editor().model.store, c.expected), "");
        EXPECT_EQ(run.state().frame, c.endFrame);
        EXPECT_EQ(test::messageLine(run), "");
        EXPECT_EQ(run.app->history.undoable(), c.expected == full ? 0 : 1);
        // The answer ran no command of its own.
        EXPECT_FALSE(run.pass());
    }
}

using Screen = std::vector<uint8_t>;

Screen screenOf(const test::Run& run) {
    return {run.display.pixels(), run.display.pixels() + Display::width * Display::height};
}

// Pixel (dx, dy) of edit window cell (c, r).
int cellPixel(const Screen& screen, int c, int r, int dx, int dy) {
    return screen[static_cast<size_t>(16 * r + 68 + dy) * Display::width + 16 * c + 28 + dx];
}

bool sameCell(const Screen& a, const Screen& b, int c, int r) {
    for (int dy = 0; dy < 14; ++dy)
        for (int dx = 0; dx < 14; ++dx)
            if (cellPixel(a, c, r, dx, dy) != cellPixel(b, c, r, dx, dy)) return false;
    return true;
}

// Outside the edit window and the label's onion marks, two screens are the same.
int differencesOutside(const Screen& a, const Screen& b) {
    int count = 0;
    for (int y = 0; y < Display::height; ++y)
        for (int x = 0; x < Display::width; ++x) {
            bool window = x >= 26 && x <= 283 && y >= 66 && y <= 323;
            bool marks = x >= 344 && x <= 359 && y >= 148 && y <= 155;
            size_t i = static_cast<size_t>(y) * Display::width + x;
            if (!window && !marks && a[i] != b[i]) ++count;
        }
    return count;
}

// The onion mark a cell shows: its left and right halves' colours, or -1 for the plain cell
// of the screen without the onion skin.
std::pair<int, int> markOf(const Screen& shown, const Screen& plain, int c, int r) {
    if (sameCell(shown, plain, c, r)) return {-1, -1};
    return {cellPixel(shown, c, r, 4, 7), cellPixel(shown, c, r, 9, 7)};
}

// Frame k holds a bar of shade 2 in column k, rows 1..15; frames 4 and 6 also ink cell
// (10, 12). Frame 0 has no previous frame: its first press marks nothing, the second only
// the next frame's cells. Frame 15 has no next: its second press adds nothing.
TEST(OnionSkin, MarksTheNeighbourFramesInEmptyCellsOnly) {
    PictureStore store;
    for (int f = 0; f < filmFrames; ++f)
        for (int r = 1; r <= 15; ++r) store.setCell(frameX(f) + f, r, f / 4, 2);
    for (int f : {4, 6}) store.setCell(frameX(f) + 10, 12, f / 4, 3);
    for (int frame : {0, 5, 15}) {
        SCOPED_TRACE(frame);
        TempFolder folder;
        writeFilm(folder, store);
        test::Run run(toFrame(frame) + "ooo", {"F.FLM"});
        ASSERT_TRUE(run.start());
        for (int k = 0; k < frame; ++k) run.pass();
        const StoreBytes before = packStore(run.editor().model.store);
        std::vector<Screen> screens{screenOf(run)};
        std::vector<std::string> labels;
        for (int press = 0; press < 3; ++press) {
            run.pass();
            screens.push_back(screenOf(run));
            labels.push_back(test::screenText(run.display, 344, 148, colours::onionPrevious, 1) +
                             test::screenText(run.display, 352, 148, colours::onionNext, 1));
            EXPECT_EQ(packStore(run.editor().model.store), before) << "press " << press;
        }
        EXPECT_EQ(screens[3], screens[0]) << "the third press turns it off";
        EXPECT_EQ(labels, (std::vector<std::string>{"<", "<>", ""}));
        EXPECT_EQ(run.app->history.undoable(), 0);
        const int previous = colours::onionPrevious, next = colours::onionNext;
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            const Screen& shown = screens[static_cast<size_t>(press)];
            EXPECT_EQ(differencesOutside(shown, screens[0]), 0) << "the strip shows the real frame";
            for (int c = 0; c < windowCells; ++c)
                for (int r = 0; r < windowCells; ++r) {
                    bool own = c == frame && r >= 1;
                    bool shared = c == 10 && r == 12 && frame == 5;
                    bool inPrevious = frame > 0 && !own && ((c == frame - 1 && r >= 1) || shared);
                    bool inNext = press == 2 && frame < filmFrames - 1 && !own &&
                                  ((c == frame + 1 && r >= 1) || shared);
                    std::pair<int, int> expected{-1, -1};
                    if (inPrevious && inNext)
                        expected = {previous, next};
                    else if (inPrevious)
                        expected = {previous, previous};
                    else if (inNext)
                        expected = {next, next};
                    EXPECT_EQ(markOf(shown, screens[0], c, r), expected) << c << "," << r;
                }
        }
    }
}

// The marks follow the frame keys and the wheel, rest while a film plays and come back where
// it stops; what is saved is the store alone.
TEST(OnionSkin, FollowsTheFrameAndNeverReachesTheFiles) {
    PictureStore store;
    for (int f = 0; f < filmFrames; ++f)
        for (int r = 1; r <= 15; ++r) store.setCell(frameX(f) + f, r, f / 4, 2);
    TempFolder folder;
    writeFilm(folder, store);
    // Frame 2 with the onion skin, then frame 3 by PgUp, 4 by the wheel (and a key that does
    // nothing, to end the pass), 5 by a playback that a waiting key stops at once; then saved.
    test::Run run("<PgUp><PgUp>o<PgUp><wheel 1>j<C-PgUp>jsOUT.FLM<Enter>", {"F.FLM"});
    ASSERT_TRUE(run.start());
    const StoreBytes before = packStore(run.editor().model.store);
    for (int k = 0; k < 3; ++k) run.pass();
    for (int frame : {3, 4, 5}) {
        run.pass();
        ASSERT_EQ(run.state().frame, frame);
        Screen shown = screenOf(run);
        EXPECT_EQ(cellPixel(shown, frame - 1, 3, 5, 7), colours::onionPrevious) << frame;
        EXPECT_NE(cellPixel(shown, frame - 2, 3, 5, 7), colours::onionPrevious) << frame;
        EXPECT_EQ(test::screenText(run.display, 344, 148, colours::onionPrevious, 1), "<");
    }
    run.pass();
    EXPECT_EQ(folder.read("OUT.FLM"), std::vector<uint8_t>(before.begin(), before.end()));
    EXPECT_EQ(packStore(run.editor().model.store), before);
    EXPECT_EQ(run.app->history.undoable(), 0);
}

}  // namespace
}  // namespace qv
