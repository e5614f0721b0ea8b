// The editor in English: the same key scripts give the same pictures and files as in German;
// only the texts differ, and the English yes/no prompts name their keys and take "y".
#include <gtest/gtest.h>

#include <cstdlib>

#include "picture/colours.h"
#include "platform/translation.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using test::TempFolder;

// The catalogues of the build tree, chosen by the environment as a user's programs choose
// them. C.UTF-8 exists on every glibc system, so the test needs no generated locale: LANGUAGE
// is honoured in every locale but C and POSIX.
class Language {
  public:
    explicit Language(const char* language) {
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", language, 1);
        startTranslation(QUENVARD_BUILD_DIR "/locale");
    }
    ~Language() {
        unsetenv("LC_ALL");
        unsetenv("LANGUAGE");
        startTranslation(QUENVARD_BUILD_DIR "/locale");
    }
};

struct Screens {
    std::vector<uint8_t> german, english;
    std::string germanMessage, englishMessage;
    PictureStore germanStore, englishStore;
    std::string germanOutput, englishOutput;
};

Screens runBoth(const std::string& keys) {
    Screens s;
    auto once = [&](std::vector<uint8_t>& screen, std::string& message, PictureStore& store,
                    std::string& output) {
        TempFolder folder;
        test::Run run(keys);
        run.runAll();
        screen.assign(run.display.pixels(),
                      run.display.pixels() + Display::width * Display::height);
        message = test::messageLine(run);
        store = run.editor().model.store;
        output = run.output;
    };
    once(s.german, s.germanMessage, s.germanStore, s.germanOutput);
    Language english("en");
    once(s.english, s.englishMessage, s.englishStore, s.englishOutput);
    return s;
}

// The rows of the screen outside the status panel, where the texts are.
bool samePictures(const Screens& s) {
    for (int y = 0; y < Display::height; ++y)
        for (int x = 0; x < Display::width; ++x) {
            bool statusPanel = x >= 310 && x <= 601 && y >= 140 && y <= 221;
            size_t i = static_cast<size_t>(y) * Display::width + x;
            if (!statusPanel && s.german[i] != s.english[i]) return false;
        }
    return true;
}

TEST(Language, SameKeysSamePicturesOtherTexts) {
    struct Case {
        const char* keys;
        const char* german;  // the message line afterwards
        const char* english;
    } cases[] = {
        {.keys = "1<Right>3<Down>4", .german = "", .english = ""},
        {.keys = "d", .german = "L\x94schen ?", .english = "Clear ? (y/n)"},
        {.keys = "<Esc>", .german = "Beenden ?", .english = "Quit ? (y/n)"},
        {.keys = "2<Right>2u",
         .german = "R\x81"
                   "ckg\x84ngig: Malen",
         .english = "Undone: Paint"},
        {.keys = "2uU", .german = "Wiederholt: Malen", .english = "Redone: Paint"},
        {.keys = "u",
         .german = "Nichts r\x81"
                   "ckg\x84ngig zu machen",
         .english = "Nothing to undo"},
        {.keys = "h", .german = "", .english = ""},
        {.keys = "z", .german = "Ziehen 1..256 <>", .english = "Drag 1..256 <>"},
        {.keys = "s", .german = "Speichern :", .english = "Save :"},
        {.keys = "e", .german = "Epromtyp :", .english = "EPROM type :"},
        {.keys = "dn", .german = "", .english = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Screens s = runBoth(c.keys);
        EXPECT_EQ(s.germanMessage, c.german);
        EXPECT_EQ(s.englishMessage, c.english);
        EXPECT_TRUE(samePictures(s));
        PictureStore::Packed german{}, english{};
        s.germanStore.pack(german);
        s.englishStore.pack(english);
        EXPECT_TRUE(german == english);
        if (std::string(c.german) == c.english) {
            EXPECT_TRUE(s.german == s.english);
        }
    }
}

TEST(Language, EnglishPromptsTakeYAndJGermanOnlyJ) {
    struct Case {
        const char* keys;
        bool english;
        bool filled;  // "d" then the answer: the picture filled with the paint shade
    } cases[] = {
        {.keys = "4dy", .english = true, .filled = true},
        {.keys = "4dj", .english = true, .filled = true},
        {.keys = "4dn", .english = true, .filled = false},
        {.keys = "4dy", .english = false, .filled = false},
        {.keys = "4dj", .english = false, .filled = true},
        {.keys = "4dY", .english = true, .filled = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.english ? " in English" : " in German"));
        TempFolder folder;
        std::unique_ptr<Language> language;
        if (c.english) language = std::make_unique<Language>("en");
        test::Run run(c.keys);
        run.runAll();
        EXPECT_EQ(run.editor().model.store.cell(200, 20, 0) == 3, c.filled);
    }
}

TEST(Language, ExitTextAndHelpInEnglish) {
    Screens quit = runBoth("<Esc>y<Esc>j");
    EXPECT_NE(quit.germanOutput.find(" Quenvard dient zum Erstellen"), std::string::npos);
    EXPECT_NE(quit.englishOutput.find(" Quenvard creates and edits logos and films"),
              std::string::npos)
        << quit.englishOutput;
    EXPECT_NE(quit.englishOutput.find("Q U E N V A R D"), std::string::npos);

    TempFolder folder;
    Language english("en");
    test::Run help("?");
    help.runAll();
    EXPECT_EQ(test::screenText(help.display, 8, 8, colours::emblem, 30),
              "Quenvard V2.3 - keys and mouse");
}

// The first minute: "?" is named in the title until the first key, in every language, and on
// the English message line for three seconds.
TEST(Language, StartHintInTitleAndOnTheMessageLine) {
    struct Case {
        const char* keys;
        bool english;
        const char* title;
        const char* message;
    } cases[] = {
        {.keys = "", .english = false, .title = "? zeigt die Tasten", .message = ""},
        {.keys = "", .english = true, .title = "? shows the keys", .message = "? shows the keys"},
        {.keys = "<wait 2900>",
         .english = true,
         .title = "? shows the keys",
         .message = "? shows the keys"},
        {.keys = "<wait 3000>", .english = true, .title = "? shows the keys", .message = ""},
        {.keys = "<Right>", .english = true, .title = "", .message = ""},
        {.keys = "<Right>", .english = false, .title = "", .message = ""},
        {.keys = "<wait 5000>", .english = false, .title = "? zeigt die Tasten", .message = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.english ? " in English" : " in German"));
        TempFolder folder;
        std::unique_ptr<Language> language;
        if (c.english) language = std::make_unique<Language>("en");
        test::Run run(c.keys);
        run.runAll();
        EXPECT_EQ(run.headless.titleHint(), c.title);
        EXPECT_EQ(test::messageLine(run), c.message);
    }
    // A start file that cannot be opened keeps its message.
    TempFolder folder;
    Language english("en");
    test::Run missing("", {"GONE.LGO"});
    missing.runAll();
    EXPECT_EQ(test::messageLine(missing), "Not found: GONE.LGO");
    // Nor is an EPROM image's section, which the message line names, written over.
    folder.write("L.LGO", std::vector<uint8_t>(8192, 0x1B));
    ASSERT_EQ(test::runTool({"eprom", "--type", "27C256", "--format", "ihex", "-o", "CHIP.HEX",
                             "L.LGO", "L.LGO", "L.LGO", "L.LGO"})
                  .status,
              0);
    test::Run section("", {"CHIP.HEX:2.FLM"});
    section.runAll();
    EXPECT_EQ(test::messageLine(section), "Section 2/2");
    EXPECT_EQ(section.headless.titleHint(), "? shows the keys");
}

}  // namespace
}  // namespace qv
