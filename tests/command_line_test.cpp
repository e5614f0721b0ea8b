// The programs' command lines, and the editor opening the file it is given.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/bmp.h"
#include "files/store_file.h"
#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::slurp;
using test::TempFolder;

// Checks command lines at three levels: the reading function called directly, an editor run inside
// the test process, and the built programs started as children. The tests that open files work in
// a temporary folder that is also the current one, so their paths are relative. Opening a file can
// move the current folder, which is why each case sets up its own folder and run, and why the
// order of steps within a test matters. Pictures are compared as packed store bytes, the form in
// which they are also written to the files.
TEST(CommandLine, EditorArguments) {
    struct Case {
        std::vector<std::string> arguments;
        bool row0, recover;
        std::string file;
    };
    // "/0" counts only as the very first argument: after "A.LGO" or "/O" it is passed over, while
    // "--row0" counts even behind the file. Other slash arguments are skipped, and the first
    // argument left is the file, so "B.LGO" after "A.LGO" is ignored. Behind "--" even "--row0" is
    // a file name.
    const Case cases[] = {
        {.arguments = {}, .row0 = false, .recover = false, .file = ""},
        {.arguments = {"/0"}, .row0 = true, .recover = false, .file = ""},
        {.arguments = {"--row0"}, .row0 = true, .recover = false, .file = ""},
        {.arguments = {"--recover"}, .row0 = false, .recover = true, .file = ""},
        {.arguments = {"/0", "A.LGO", "B.LGO"}, .row0 = true, .recover = false, .file = "A.LGO"},
        {.arguments = {"A.LGO", "/0"}, .row0 = false, .recover = false, .file = "A.LGO"},
        {.arguments = {"/O"}, .row0 = false, .recover = false, .file = ""},
        {.arguments = {"/0", "/0"}, .row0 = true, .recover = false, .file = ""},
        {.arguments = {"/O", "/0", "A.LGO"}, .row0 = false, .recover = false, .file = "A.LGO"},
        {.arguments = {"/0", "/O", "/x", "B.FLM"}, .row0 = true, .recover = false, .file = "B.FLM"},
        {.arguments = {"--recover", "--", "--row0"},
         .row0 = false,
         .recover = true,
         .file = "--row0"},
        {.arguments = {"dir/F.flm", "--row0"}, .row0 = true, .recover = false, .file = "dir/F.flm"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        CommandLine line = readCommandLine("quenvard", c.arguments, out, err);
        std::string shown = c.arguments.empty() ? "" : c.arguments[0];
        EXPECT_FALSE(line.exitStatus) << shown;
        EXPECT_EQ(line.options.row0, c.row0) << shown;
        EXPECT_EQ(line.options.recover, c.recover) << shown;
        EXPECT_EQ(line.options.file, c.file) << shown;
        // Joined so that one comparison shows both streams stayed empty; ignored arguments such as
        // "/x" draw no warning.
        EXPECT_EQ(out.str() + err.str(), "") << shown;
    }
}

// Each program: --help and --version on standard output with status 0, an unknown option a
// usage error with status 2.
TEST(CommandLine, HelpVersionAndUnknownOptions) {
    TempFolder folder;
    struct Program {
        std::string path, name;
        std::vector<std::string> prefix;  // what comes before the options
    };
    // The headless program is listed twice: an option before "--" is answered under its own name,
    // one behind "--" under the editor's name.
    const Program programs[] = {
        {.path = QUENVARD_SDL, .name = "quenvard", .prefix = {}},
        {.path = QUENVARD_HEADLESS, .name = "quenvard-headless", .prefix = {}},
        {.path = QUENVARD_HEADLESS, .name = "quenvard", .prefix = {"--"}},
        {.path = QUENVARD_TOOL, .name = "quenvard-tool", .prefix = {}}};
    for (const Program& p : programs) {
        // Returns only the exit status. The output lands in two files that the next run replaces,
        // so they must be read before run is called again.
        auto run = [&](const std::string& option) {
            test::ChildRun child;
            child.argv = {p.path};
            child.argv.insert(child.argv.end(), p.prefix.begin(), p.prefix.end());
            child.argv.push_back(option);
            child.ownHome = false;
            child.outputFile = "out.txt";
            child.errorFile = "err.txt";
            return test::runChild(child).status;
        };
        SCOPED_TRACE(p.name);
        EXPECT_EQ(run("--help"), 0);
        EXPECT_NE(slurp("out.txt").find("--version"), std::string::npos);
        EXPECT_EQ(slurp("err.txt"), "");
        EXPECT_EQ(run("--version"), 0);
        std::string version = slurp("out.txt");
        // rfind with position 0 matches only at the start of the text. The line break in the
        // pattern makes the version exact, so "2.31" would fail.
        EXPECT_EQ(version.rfind(p.name + " 2.3\n", 0), 0u) << version;
        EXPECT_NE(version.find("Licence: MIT"), std::string::npos) << version;
        EXPECT_EQ(run("--no-such-option"), 2);
        EXPECT_EQ(slurp("out.txt"), "");
        EXPECT_NE(slurp("err.txt").find("--no-such-option"), std::string::npos);
        EXPECT_NE(slurp("err.txt").find("usage"), std::string::npos);
        // The backup is what an editor session leaves behind; none of these options may get that
        // far.
        EXPECT_FALSE(folder.exists("BACKUP.LGO"));
    }
}

// Copied into a vector so that it compares directly with file contents and with a vector of zeros.
std::vector<uint8_t> packedStore(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

// Rows 1..31 of every plane in a pattern; row 0 empty, as the strip keeps it.
PictureStore pattern() {
    // The remainder by 7 and then by 4 keeps each value within 0 to 3: x 0, y 2, z 0 gives 10,
    // then 3, then 3; x 1, y 1, z 0 gives 8, then 1, then 1. The steps differ for column, row and
    // plane, so swapped or shifted cells show up in the comparison.
    PictureStore store;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 1; y < PictureStore::rows; ++y)
                store.setCell(x, y, z, static_cast<uint8_t>((x * 3 + y * 5 + z) % 7 % 4));
    return store;
}

// A logo or film file is loaded as "l" loads it, and the editor works in its folder.
TEST(OpenFile, LogoAndFilmFilesLoadByTheirExtension) {
    struct Case {
        std::vector<std::string> arguments;
        bool film;
        int firstRow;
    };
    // The extensions come in both cases, and the switch stands before the file. With either switch
    // the first row is 0, otherwise 1.
    const Case cases[] = {{.arguments = {"pics/SUN.LGO"}, .film = false, .firstRow = 1},
                          {.arguments = {"pics/rain.flm"}, .film = true, .firstRow = 1},
                          {.arguments = {"/0", "pics/SUN.LGO"}, .film = false, .firstRow = 0},
                          {.arguments = {"--row0", "pics/rain.flm"}, .film = true, .firstRow = 0}};
    for (const Case& c : cases) {
        TempFolder folder;
        SCOPED_TRACE(c.arguments.back());
        fs::create_directory("pics");
        // Logo and film cases write the same bytes, so only the file's name can decide the mode.
        const std::vector<uint8_t> bytes = packedStore(pattern());
        std::string name = fs::path(c.arguments.back()).filename().string();
        folder.write("pics/" + name, bytes);
        // Empty and never loaded; it is there only as a neighbour for the listing at the end.
        folder.write("pics/OTHER.LGO", {});
        test::Run run("", c.arguments);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(packedStore(run.editor().model.store), bytes);
        EXPECT_EQ(run.state().filmMode, c.film);
        EXPECT_EQ(run.state().firstRow, c.firstRow);
        // The editor has moved into the file's folder, so from here on the document name and the
        // listing are without "pics/".
        EXPECT_EQ(fs::current_path(), folder.path() / "pics");
        EXPECT_EQ(run.headless.documentName(), name);
        EXPECT_EQ(test::messageLine(run), "");
        // The picker lists the file's neighbours.
        EXPECT_EQ(run.files.listFiles(""), (std::vector<std::string>{"OTHER.LGO", name}));
    }
}

TEST(OpenFile, ABmpPictureIsImportedAsLDoes) {
    TempFolder folder;
    fs::create_directory("pics");
    fs::copy_file(QUENVARD_SOURCE_DIR "/tests/fixtures/bmp/wide100.bmp", "pics/wide.BMP");
    // This run opens nothing and stays in the starting folder. Its import must come before the
    // second run, which moves into "pics" and would make the relative path below point nowhere.
    test::Run expected("");
    ASSERT_TRUE(expected.start());
    {
        // The block ends the input file's life before the second run opens the same picture.
        int error = 0;
        InputFile file = expected.files.tryOpen("pics/wide.BMP", error);
        ASSERT_TRUE(file.isOpen());
        importBmp(expected.editor().model.store, expected.editor().model.state.logo, file);
    }
    test::Run run("", {"pics/wide.BMP"});
    ASSERT_TRUE(run.start());
    EXPECT_EQ(packedStore(run.editor().model.store), packedStore(expected.editor().model.store));
    // Two imports that both did nothing would also be equal, so the store must not be all zeros.
    EXPECT_NE(packedStore(run.editor().model.store), std::vector<uint8_t>(storeFileSize, 0));
    EXPECT_FALSE(run.state().filmMode);
    EXPECT_EQ(fs::current_path(), folder.path() / "pics");
}

// A file that cannot be opened leaves the empty store and says so; an existing folder is
// entered all the same, so that a save of that name lands there.
TEST(OpenFile, AFileThatCannotBeOpenedIsNamedOnTheMessageLine) {
    struct Case {
        std::string argument;
        std::string message;
        std::string folder;
    };
    // "pics/NEW.LGO" has an existing folder, which is entered, and the message leaves the folder
    // out. "gone/X.FLM" has none, so the path is shown whole and the folder stays. "pics/" enters
    // the folder with no file name left, while "pics" names the folder itself and gets the other
    // message, without being entered.
    const Case cases[] = {
        {.argument = "pics/NEW.LGO", .message = "Nicht gefunden: NEW.LGO", .folder = "pics"},
        {.argument = "gone/X.FLM", .message = "Nicht gefunden: gone/X.FLM", .folder = ""},
        {.argument = "pics/", .message = "Nicht gefunden: pics/", .folder = "pics"},
        {.argument = "pics", .message = "Keine Datei: pics", .folder = ""}};
    for (const Case& c : cases) {
        TempFolder folder;
        SCOPED_TRACE(c.argument);
        fs::create_directory("pics");
        test::Run run("", {c.argument});
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::messageLine(run), c.message);
        EXPECT_EQ(packedStore(run.editor().model.store), std::vector<uint8_t>(storeFileSize, 0));
        // Holds for "gone/X.FLM" too: the extension alone does not switch to film mode when
        // nothing was loaded.
        EXPECT_FALSE(run.state().filmMode);
        // Joining an empty folder name leaves a trailing slash, so the paths are compared by the
        // folder they lead to, not by their text.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path() / c.folder));
        EXPECT_EQ(run.headless.documentName(), "");
    }
}

// The real driver: the arguments after "--" open the file, and the backup goes beside it.
TEST(OpenFile, TheBackupGoesToTheFilesFolder) {
    TempFolder folder;
    fs::create_directory("pics");
    const std::vector<uint8_t> bytes = packedStore(pattern());
    folder.write("pics/SUN.LGO", bytes);
    // The keys change nothing in the picture, so the backup must equal the loaded file byte for
    // byte.
    test::DriverResult result = test::runDriver("<Esc>j", {"--", "pics/SUN.LGO"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("pics/BACKUP.LGO"), bytes);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
}

// "/O" and a second "/0" are switches without effect: nothing is opened, the editor stays in
// the current folder, and the backup lands there.
TEST(OpenFile, SlashSwitchesOpenNothing) {
    const std::vector<std::vector<std::string>> cases = {{"/O"}, {"/0", "/0"}, {"/O", "/0"}};
    for (const auto& arguments : cases) {
        TempFolder folder;
        SCOPED_TRACE(arguments.back());
        test::Run run("", arguments);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::messageLine(run), "");
        EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path()));
        // The same arguments again, now through the driver, whose own options end at "--". The
        // check above has shown the current folder unchanged, so the driver starts in the
        // temporary folder and its backup is looked for there.
        std::vector<std::string> options = {"--"};
        options.insert(options.end(), arguments.begin(), arguments.end());
        test::DriverResult result = test::runDriver("1<Esc>j", options);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(folder.exists("BACKUP.LGO"));
    }
}

// The window's title names the file of the last load or save.
TEST(OpenFile, TheTitleNamesTheLastFileLoadedOrSaved) {
    TempFolder folder;
    folder.write("A.LGO", packedStore(pattern()));
    // Three commands in one key string, a load, a save and a failing load; each pass below carries
    // out one of them.
    test::Run run("lA.LGO<Enter>sB.FLM<Enter>lMISSING.LGO<Enter>");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.headless.documentName(), "");
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.headless.documentName(), "A.LGO");
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.headless.documentName(), "B.FLM");
    // The result of this pass is not checked, only that the failed load leaves the name from the
    // save in place.
    run.pass();
    EXPECT_EQ(run.headless.documentName(), "B.FLM");
}

}  // namespace
}  // namespace qv
