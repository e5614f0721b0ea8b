/*
 * Checks the "e" command, which asks for a chip type, then for a logo and a film file per section,
 * then for an output name, and writes the first 8192 bytes of the chosen files one after another.
 * Two tests call the type and name functions directly; the rest start the editor in a temporary
 * folder and, apart from the start-up test, run scripted keys. Results are read from the folder,
 * from the names kept per section and from the message line. That line is compared as pixels:
 * messageLine copies it, and showsMessage draws the expected text and compares the two copies.
 */
#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/eprom_dialogue.h"
#include "app/open_failure.h"
#include "eprom/eprom_image.h"
#include "picture/views.h"
#include "platform/headless/key_script.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/invariants.h"

namespace qv {
namespace {

using test::fileBytes;
using test::TempFolder;

// Takes exactly 8192 bytes from the front of each part, so a part of 10000 bytes is cut and no
// part may be shorter than 8192. Four parts give 32768 bytes, the image of two sections.
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.begin() + 8192);
    return all;
}

// Shifts A to Z only, so digits, dots and signs stay: "A.LGO" becomes "a.lgo". The text is taken
// by value, and the caller's string keeps its case.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The message line's pixels.
std::vector<int> messageLine(const Display& d) {
    // Both bounds are inclusive: 20 rows of 278 pixels make 5560 values, row after row, so two
    // copies are equal only if the whole area matches.
    std::vector<int> pixels;
    for (int y = 170; y <= 189; ++y)
        for (int x = 314; x <= 591; ++x) pixels.push_back(d.pixel(x, y));
    return pixels;
}

// Whether the message line shows exactly the text.
bool showsMessage(test::Run& run, const std::string& text) {
    // The copy must be taken before showMessage draws over the line; taken later, the text would
    // be compared with itself. The check therefore leaves the expected text on the screen,
    // whatever it found.
    std::vector<int> now = messageLine(run.display);
    showMessage(run.editor(), text);
    return messageLine(run.display) == now;
}

// The result counts sections of 16384 bytes: 27c256 holds 32768 bytes, hence 2. A full type name
// is not needed, as "c20" gives 16 like "27c020", but an answer that begins with the size digits,
// such as "256", "2562" or "1010", gives 0, which means an unknown type.
TEST(Eprom, PairCountByTypeAnswer) {
    const struct {
        const char* answer;
        int sectionCount;
    } cases[] = {
        {"27c256", 2},  {"27C256", 2},  {"256", 0},     {"27C010", 8}, {"27c1024", 8},
        {"27C512", 4},  {"27c040", 32}, {"27c020", 16}, {"27c128", 1}, {"", 0},
        {"x256256", 2}, {"1010", 0},    {"2562", 0},    {"c20", 16},   {"27c64", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(sectionsOfType(c.answer), c.sectionCount) << c.answer;
}

// Only the end of the whole name decides, in either letter case: "x.tar.flm" is a film, while
// "X.FLM.OLD" and "sub.flm/y" are not. Whatever is not a film name counts as a logo, even the
// list's end entry, and the name is stored with its case unchanged.
TEST(Eprom, SectionFileNamesGoByExtension) {
    const struct {
        const char* name;
        SectionFiles::Kind kind;
        const char* stored;
    } cases[] = {
        {"a.flm", SectionFiles::filmName, "a.flm"},
        {"B.Lgo", SectionFiles::logoName, "B.Lgo"},
        {"-ENDE-", SectionFiles::logoName, "-ENDE-"},
        {"x.flmx", SectionFiles::logoName, "x.flmx"},
        {"x.fl", SectionFiles::logoName, "x.fl"},
        {"x.tar.flm", SectionFiles::filmName, "x.tar.flm"},
        {"RAIN.v2.FLM", SectionFiles::filmName, "RAIN.v2.FLM"},
        {"X.FLM.OLD", SectionFiles::logoName, "X.FLM.OLD"},
        {"sub.flm/y", SectionFiles::logoName, "sub.flm/y"},
        {"sub/y.flm", SectionFiles::filmName, "sub/y.flm"},
        {"sunset_over_the_bay.flm", SectionFiles::filmName, "sunset_over_the_bay.flm"},
    };
    for (const auto& c : cases) {
        SectionFiles sectionFiles;
        // Both kinds get a name first, so the third call shows which one it replaces; the other
        // must still read KEEP.
        sectionFiles.storeName(0, "KEEP.LGO");
        sectionFiles.storeName(0, "KEEP.FLM");
        sectionFiles.storeName(0, c.name);
        EXPECT_EQ(sectionFiles.name(0, c.kind), c.stored) << c.name;
        SectionFiles::Kind other =
            c.kind == SectionFiles::logoName ? SectionFiles::filmName : SectionFiles::logoName;
        EXPECT_EQ(sectionFiles.name(0, other),
                  other == SectionFiles::logoName ? "KEEP.LGO" : "KEEP.FLM");
    }
}

TEST(Eprom, StartUpFillsEverySectionWithNix) {
    TempFolder folder;
    // With no keys in the script, the names found below can come only from start-up.
    test::Run run("");
    ASSERT_TRUE(run.start());
    for (int section = 0; section < maxSections; ++section) {
        EXPECT_EQ(run.app->sectionFiles.name(section, SectionFiles::logoName), "NIX.LGO");
        EXPECT_EQ(run.app->sectionFiles.name(section, SectionFiles::filmName), "NIX.FLM");
    }
}

// Answer 27c256, A and B chosen for sections 0 and 1, in either letter case.
TEST(Eprom, ImageOfTwoSectionsFromChosenFiles) {
    for (bool lower : {false, true}) {
        TempFolder folder;
        auto name = [&](std::string n) { return lower ? lowerCase(n) : n; };
        folder.write(name("A.LGO"), fileBytes(1));
        folder.write(name("B.LGO"), fileBytes(2));
        folder.write(name("A.FLM"), fileBytes(3));
        folder.write(name("B.FLM"), fileBytes(4));
        // Four choices follow the type, logo before film in each section. Two plain Enters take
        // the first entries, A, for section 0; "+" moves one entry on, so section 1 gets B. The
        // last answer names the image.
        test::Run run("e27c256<Enter><Enter><Enter>+<Enter>+<Enter>out.bin<Enter>");
        ASSERT_TRUE(run.start());
        run.pass();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.app->sectionFiles.name(1, SectionFiles::filmName), name("B.FLM"));
        // The four files have different contents, so a swapped section or a film placed before its
        // logo would show here.
        EXPECT_EQ(folder.read("out.bin"),
                  concat({fileBytes(1), fileBytes(3), fileBytes(2), fileBytes(4)}))
            << lower;
        EXPECT_TRUE(run.editor().keyTaken);
        EXPECT_TRUE(showsMessage(run, ""));
        EXPECT_EQ(test::brokenInvariant(run.editor()), "");
    }
}

// Names that differ only in letter case: the image holds the bytes of the entry chosen.
TEST(Eprom, SectionKeepsThePickedFileAmongCaseTwins) {
    // The upper-case twin comes first in the list: plain Enter takes it and "+" goes on to the
    // lower-case one. Thus "+<Enter><Enter>" expects contents 2 and 3. Opening the file by a name
    // compared without case could fetch the wrong twin.
    const struct {
        const char* keys;  // the logo and the film choice
        int logo, film;
    } cases[] = {
        {"<Enter><Enter>", 1, 3},
        {"+<Enter><Enter>", 2, 3},
        {"<Enter>+<Enter>", 1, 4},
        {"+<Enter>+<Enter>", 2, 4},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("A.LGO", fileBytes(1));
        folder.write("a.lgo", fileBytes(2));
        folder.write("A.FLM", fileBytes(3));
        folder.write("a.flm", fileBytes(4));
        test::Run run(std::string("e27c128<Enter>") + c.keys + "out.bin<Enter>");
        ASSERT_TRUE(run.start());
        run.pass();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(folder.read("out.bin"), concat({fileBytes(c.logo), fileBytes(c.film)})) << c.keys;
    }
}

// Esc at any prompt of "e" cancels it: no file is written, the sections keep the files they
// had, and the editor takes the next key as usual (here a second "e" that writes its image).
TEST(Eprom, EscAnywhereCancelsAndWritesNothing) {
    // 27c512 has four sections, so eight choices lie between the type and the file name. The
    // scripts stop while the type is asked, at choices along the way, at the empty file name and
    // in the middle of typing it.
    const char* cancels[] = {
        "e<Esc>",
        "e27c512<Esc>",
        "e27c512<Enter><Esc>",
        "e27c512<Enter><Enter><Esc>",
        "e27c512<Enter><Enter><Enter><Esc>",  // after the first section
        "e27c512<Enter>+<Enter><Enter>+<Enter><Enter><Enter><Enter><Esc>",
        "e27c512<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Esc>",
        "e27c512<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>out<Esc>",
    };
    for (const char* cancel : cancels) {
        SCOPED_TRACE(cancel);
        TempFolder folder;
        folder.write("A.LGO", fileBytes(1));
        folder.write("A.FLM", fileBytes(2));
        folder.write("B.LGO", fileBytes(3));
        folder.write("B.FLM", fileBytes(4, 10000));
        test::Run run(std::string(cancel) + "e27c128<Enter>+<Enter>+<Enter>after.bin<Enter>");
        ASSERT_TRUE(run.start());
        // A copy, not a reference, because the pass works on the original.
        const SectionFiles before = run.app->sectionFiles;
        // Switched on after start-up, so that the waits checked below belong to the cancelled
        // command.
        run.clock.noting = true;
        ASSERT_TRUE(run.pass());
        EXPECT_TRUE(run.clock.waits.empty()) << "no message of an unknown type";
        // Four files were written above; a fifth would be an image or a leftover of one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4);
        for (int section = 0; section < maxSections; ++section)
            for (auto kind : {SectionFiles::logoName, SectionFiles::filmName})
                EXPECT_EQ(run.app->sectionFiles.name(section, kind), before.name(section, kind));
        EXPECT_TRUE(showsMessage(run, ""));
        // The first pass ended with the cancelled command; this one runs the second "e", which
        // picks B in both lists.
        run.pass();
        EXPECT_EQ(run.status, 0);
        // Only the first 8192 bytes of the longer film file go in.
        EXPECT_EQ(folder.read("after.bin"), concat({fileBytes(3), fileBytes(4, 10000)}));
    }
}

// Prompts read "n. (sectionCount) Logo :" up to the film prompt of section 32.
TEST(Eprom, PromptsCountTheSections) {
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"e", "Epromtyp :"},
        {"e27c256<Enter>", "1. (2) Logo :"},
        {"e27c256<Enter><Enter>", "1. (2) Film :"},
        {"e27c256<Enter><Enter><Enter>", "2. (2) Logo :"},
        {"e27c256<Enter><Enter><Enter><Enter>", "2. (2) Film :"},
        {"e27c256<Enter><Enter><Enter><Enter><Enter>", "Dateiname:"},
        {"e27c256<Enter><Enter><Enter><Esc>", ""},
        {"e27c040<Enter>", "1. (32) Logo :"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        // Apart from the Esc row, the script runs out while a prompt waits for a key, so that
        // prompt is still on the line. The folder is empty, and Enter then takes the list's end
        // entry without stopping the sequence.
        run.runAll();
        EXPECT_TRUE(showsMessage(run, c.message)) << c.keys;
    }
    TempFolder folder;
    std::string keys = "e27c040<Enter>";
    // Thirty-two sections need 64 choices. After 63 of them, 32 logos and 31 films, the film of
    // the last section is being asked for.
    for (int i = 0; i < 63; ++i) keys += "<Enter>";
    test::Run run(keys);
    run.runAll();
    EXPECT_TRUE(showsMessage(run, "32. (32) Film :"));
}

// A clock that notes the message line at every wait.
class MessageClock : public Clock {
  public:
    // Keeps references only, so the platform and the display must outlive the clock; the test
    // declares them before it.
    MessageClock(HeadlessPlatform& inner, Display& display) : inner_(inner), display_(display) {}
    int32_t hundredths() override { return inner_.hundredths(); }
    void waitMs(int ms) override {
        // The line is copied before the wait is passed on, which gives the text as it stands
        // during the wait.
        if (recording) waits.push_back({ms, messageLine(display_)});
        inner_.waitMs(ms);
    }

    struct Wait {
        int ms;
        std::vector<int> line;
    };
    // Off at first, which leaves out the waits of start-up.
    bool recording = false;
    std::vector<Wait> waits;

  private:
    HeadlessPlatform& inner_;
    Display& display_;
};

TEST(Eprom, UnknownTypeShowsTheExampleAndWritesNothing) {
    for (const char* answer : {"256<Enter>", "<Enter>", "27c64<Enter>"}) {
        TempFolder folder;
        HeadlessPlatform::Options options;
        // The keys after the type would answer a file name prompt if the command went on in spite
        // of the unknown type; x.bin would then appear in the folder.
        options.script = parseKeyScript(std::string("e") + answer + "x.bin<Enter>");
        options.startMs = 0;
        HeadlessPlatform headless(options);
        Display display(headless);
        headless.attach(display);
        FileSystem files;
        MessageClock clock(headless, display);
        Platform platform{display, headless, clock, files};
        App app(platform);
        ASSERT_TRUE(startUp(app, test::startOptions()));
        clock.recording = true;
        mainLoopPass(app);

        const struct {
            int ms;
            const char* text;
        } expected[] = {{2000, "Typ unbekannt !"}, {1000, "Beispiel:"}, {3000, "27c256"}};
        // Must stop the test on a mismatch, since the loop below indexes three waits.
        ASSERT_EQ(clock.waits.size(), 3u) << answer;
        clock.recording = false;
        for (int i = 0; i < 3; ++i) {
            // Draws the expected text now, to be compared with the pixels kept during the wait.
            showMessage(app.editor, expected[i].text);
            EXPECT_EQ(clock.waits[i].ms, expected[i].ms);
            EXPECT_EQ(clock.waits[i].line, messageLine(display)) << expected[i].text;
        }
        clearMessageLine(app.editor);
        // A cleared line has the value 6 in all its pixels; the length is taken from the line
        // itself.
        EXPECT_EQ(messageLine(display), std::vector<int>(messageLine(display).size(), 6));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << answer;
    }
}

// A section's file that is missing (the list's end entry picked in an empty folder), cannot
// be opened or is short: the message line says so for two seconds, the image is not written
// (an old one of that name stays as it was), and the editor runs on.
TEST(Eprom, UnreadableSectionFileWritesNothing) {
    // In the first row the folder holds no logo or film, so Enter picks the end entry and "-ENDE-"
    // is looked for as a file. In the last row A.FLM has 5000 bytes, fewer than the 8192 a section
    // half needs.
    const struct {
        const char* what;
        bool files;  // A.LGO and a short A.FLM
        const char* failOpen;
        const char* message;
    } cases[] = {
        {.what = "missing", .files = false, .failOpen = "", .message = "Nicht gefunden: -ENDE-"},
        {.what = "open fails",
         .files = true,
         .failOpen = "A.LGO",
         .message = "Kein Zugriff: A.LGO"},
        {.what = "short", .files = true, .failOpen = "", .message = "Keine Logodatei: A.FLM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.files) {
            folder.write("A.LGO", fileBytes(1));
            folder.write("A.FLM", fileBytes(2, 5000));
        }
        // An older image under the output name, which must survive the failed command byte for
        // byte.
        folder.write("OUT.BIN", {1, 2, 3});
        test::Run run("e27c128<Enter><Enter><Enter>OUT.BIN<Enter><F2>", {},
                      FaultPlan{c.failOpen, "", -1});
        ASSERT_TRUE(run.start());
        run.clock.noting = true;
        ASSERT_TRUE(run.pass());
        // Guards the calls of back() below, which need at least one wait.
        ASSERT_FALSE(run.clock.waits.empty());
        EXPECT_EQ(run.clock.waits.back().message, c.message);
        EXPECT_EQ(run.clock.waits.back().ms, openFailureMs);
        EXPECT_TRUE(showsMessage(run, ""));
        EXPECT_EQ(folder.read("OUT.BIN"), (std::vector<uint8_t>{1, 2, 3}));
        // Three files are the logo, the film and the old image; one is the old image alone. A
        // temporary file left behind would raise the count.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}),
                  c.files ? 3 : 1);
        // This pass takes the F2 at the end of the script; logo 1 being selected proves that the
        // editor still obeys keys after the message.
        run.pass();
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(run.state().logo, 1);
    }
}

}  // namespace
}  // namespace qv
