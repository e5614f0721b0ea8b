// "L" and "S" on pictures of the batch work's formats: the editor's store and files byte for
// byte what quenvard-tool import, export and film make of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/native/native_pictures.h"
#include "app/open_failure.h"
#include "batch/tool_files.h"
#include "platform/headless/key_script.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;
using test::runDriver;
using test::runTool;
using test::TempFolder;

void copyFixture(const std::string& name) {
    std::filesystem::copy_file(std::string(QUENVARD_SOURCE_DIR "/tests/fixtures/tool/") + name,
                               name);
}

// A store of differing shades in every logo, row 0 clear (the editor clears it on screen).
Bytes baseStore() {
    PictureStore store = test::patternStore(7);
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x) store.setCell(x, 0, z, 0);
    return tool::storeBytes(store);
}

TEST(EditorPictures, ImportIsTheToolsImport) {
    const struct {
        const char* picture;
        const char* base;  // the file the editor starts with: .FLM is film mode
        const char* keys;  // before "L"; then the choice typed on the message line
        const char* choice;
        std::vector<std::string> toolArgs;
    } cases[] = {
        {.picture = "stripes.png",
         .base = "BASE.LGO",
         .keys = "<F3>",
         .choice = "",
         .toolArgs = {"--logo", "2"}},
        {.picture = "photo.jpg",
         .base = "BASE.LGO",
         .keys = "",
         .choice = "AF",
         .toolArgs = {"--fit", "--dither", "floyd-steinberg"}},
        {.picture = "logo-white.png",
         .base = "BASE.LGO",
         .keys = "<F4>",
         .choice = "AsOo",
         .toolArgs = {"--logo", "3", "--fit=stretch", "--dither", "ordered"}},
        // Backspace takes the choices back.
        {.picture = "stripes.gif",
         .base = "BASE.LGO",
         .keys = "",
         .choice = "AF<BS>",
         .toolArgs = {}},
        {.picture = "stripes.webp",
         .base = "BASE.LGO",
         .keys = "<F2>",
         .choice = "",
         .toolArgs = {"--logo", "1"}},
        {.picture = "stripes.tif",
         .base = "BASE.LGO",
         .keys = "",
         .choice = "S",
         .toolArgs = {"--fit=stretch"}},
        {.picture = "stripes.svg",
         .base = "BASE.LGO",
         .keys = "",
         .choice = "A",
         .toolArgs = {"--fit"}},
        // A BMP other than a 4-bit one goes through the decoders.
        {.picture = "stripes24.bmp", .base = "BASE.LGO", .keys = "", .choice = "", .toolArgs = {}},
        {.picture = "anim.gif",
         .base = "BASE.FLM",
         .keys = "",
         .choice = "",
         .toolArgs = {"--film"}},
        // A still picture in film mode: cut into frames.
        {.picture = "logo-dark.jpg",
         .base = "BASE.FLM",
         .keys = "",
         .choice = "F",
         .toolArgs = {"--film", "--dither", "floyd-steinberg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        TempFolder folder;
        copyFixture(c.picture);
        folder.write(c.base, baseStore());
        std::string keys =
            std::string(c.keys) + "L" + c.picture + "<Enter>" + c.choice + "<Enter>sOUT.LGO<Enter>";
        test::DriverResult run = runDriver(keys, {"--", c.base});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> args{"import", c.picture, "--into", c.base, "-o", "TOOL.LGO"};
        args.insert(args.end(), c.toolArgs.begin(), c.toolArgs.end());
        test::ToolResult tool = runTool(args);
        ASSERT_EQ(tool.status, 0) << tool.err;
        EXPECT_EQ(folder.read("OUT.LGO"), folder.read("TOOL.LGO"));
        EXPECT_NE(folder.read("OUT.LGO"), baseStore());
    }
}

// A plain 4-bit BMP goes the editor's own way, with no question: the keys after the name are
// commands again. Undo takes an import back in one step.
TEST(EditorPictures, PlainBmpAsBeforeAndOneUndoStep) {
    TempFolder folder;
    copyFixture("stripes4.bmp");
    copyFixture("stripes.png");
    folder.write("BASE.LGO", baseStore());
    test::DriverResult run = runDriver(
        "Lstripes4.bmp<Enter>sBMP.LGO<Enter>Lstripes.png<Enter><Enter>usUNDONE.LGO<Enter>",
        {"--", "BASE.LGO"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(runTool({"import", "stripes4.bmp", "--into", "BASE.LGO", "-o", "TOOL.LGO"}).status,
              0);
    EXPECT_EQ(folder.read("BMP.LGO"), folder.read("TOOL.LGO"));
    EXPECT_EQ(folder.read("UNDONE.LGO"), folder.read("BMP.LGO"));
}

TEST(EditorPictures, ExportIsTheToolsExport) {
    const struct {
        const char* base;
        const char* name;
        std::vector<std::string> toolArgs;  // empty: the 4-bit BMP
    } cases[] = {
        {.base = "BASE.LGO", .name = "OUT.PNG", .toolArgs = {"export", "BASE.LGO"}},
        {.base = "BASE.FLM", .name = "out.png", .toolArgs = {"export", "BASE.FLM"}},
        {.base = "BASE.FLM", .name = "OUT.Gif", .toolArgs = {"film", "BASE.FLM"}},
        // A GIF in logo mode, and any other name, is the BMP as before.
        {.base = "BASE.LGO", .name = "OUT.GIF", .toolArgs = {}},
        {.base = "BASE.LGO", .name = "OUT.BMP", .toolArgs = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write(c.base, baseStore());
        test::DriverResult run = runDriver(std::string("S") + c.name + "<Enter>", {"--", c.base});
        ASSERT_EQ(run.status, 0) << run.err;
        Bytes written = folder.read(c.name);
        if (c.toolArgs.empty()) {
            ASSERT_EQ(written.size(), 4086u);
            EXPECT_EQ(written[0], 'B');
            EXPECT_EQ(written[1], 'M');
            continue;
        }
        std::vector<std::string> args = c.toolArgs;
        args.insert(args.end(), {"-o", "TOOL.OUT"});
        ASSERT_EQ(runTool(args).status, 0);
        EXPECT_EQ(written, folder.read("TOOL.OUT"));
    }
}

// A clock that notes the message line at every wait.
class MessageClock : public Clock {
  public:
    MessageClock(HeadlessPlatform& inner, Display& display) : inner_(inner), display_(display) {}
    int32_t hundredths() override { return inner_.hundredths(); }
    void waitMs(int ms) override {
        messages.push_back(test::messageText(display_));
        inner_.waitMs(ms);
    }
    std::vector<std::string> messages;

  private:
    HeadlessPlatform& inner_;
    Display& display_;
};

// A picture that cannot be read: a message naming it, the store as it was, the editor on. Esc
// at the question imports nothing and says nothing.
TEST(EditorPictures, UnreadablePictureIsAMessage) {
    const struct {
        const char* keys;
        const char* message;  // nullptr: none
    } cases[] = {
        {.keys = "LBAD.PNG<Enter><Enter>", .message = "Kein lesbares Bild: BAD.PNG"},
        {.keys = "LCUT.PNG<Enter>A<Enter>", .message = "Kein lesbares Bild: CUT.PNG"},
        {.keys = "LNOTES.BMP<Enter><Enter>", .message = "Kein lesbares Bild: NOTES.BMP"},
        {.keys = "LCUT.PNG<Enter>F<Esc>", .message = nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        folder.write("BAD.PNG", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
        folder.write("NOTES.BMP", {'B', 'M', 'x'});
        copyFixture("stripes.png");
        Bytes cut = folder.read("stripes.png");
        cut.resize(cut.size() / 2);
        folder.write("CUT.PNG", cut);
        HeadlessPlatform::Options options;
        options.script = parseKeyScript(c.keys);
        HeadlessPlatform headless(options);
        Display display(headless);
        headless.attach(display);
        FileSystem files;
        MessageClock clock(headless, display);
        Platform platform{display, headless, clock, files};
        App app(platform);
        NativePictureFiles pictures;
        app.pictureFiles = &pictures;
        ASSERT_TRUE(startUp(app, test::startOptions()));
        test::fillRandom(app.model.store, 5);
        const Bytes before = tool::storeBytes(app.model.store);
        clock.messages.clear();
        mainLoopPass(app);
        if (c.message)
            EXPECT_EQ(clock.messages, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(clock.messages.empty());
        EXPECT_EQ(tool::storeBytes(app.model.store), before);
        EXPECT_EQ(test::messageText(display), "");
    }
}

}  // namespace
}  // namespace qv
