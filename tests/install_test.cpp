// cmake --install puts the programs, the font sets, the desktop entry with its file types,
// the metainfo, the icons, the manual pages and the documentation where a Linux desktop and a
// distribution find them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "tool/png_file.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::slurp;

// One install into a scratch prefix serves the checks that follow. Relative names such as
// install.txt and Char lie in the temporary folder, where the test works. The order counts: the
// lookups of the installed fonts must come before a local Char/ is made.
TEST(Install, ProgramsFontsDesktopEntryIconAndDescription) {
    test::TempFolder folder;
    fs::path prefix = folder.path() / "usr";
    test::ChildRun install;
    // --prefix overrides the prefix set when the build was configured, so the files land under the
    // temporary folder.
    install.argv = {QUENVARD_CMAKE, "--install", QUENVARD_BUILD_DIR, "--prefix", prefix.string()};
    install.ownHome = false;
    install.outputFile = "install.txt";
    install.errorToOutput = true;
    // ASSERT, since the rest reads the installed tree; the captured output tells why an install
    // failed.
    ASSERT_EQ(test::runChild(install).status, 0) << slurp("install.txt");

    for (const char* program : {"quenvard", "quenvard-tool", "quenvard-headless"})
        EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
    std::string tool = (prefix / "bin/quenvard-tool").string();
    test::ChildRun help;
    help.argv = {tool, "--help"};
    help.ownHome = false;
    help.outputFile = "help.txt";
    EXPECT_EQ(test::runChild(help).status, 0);
    // The installed tool finds its German catalogue under share/locale.
    help.environment = {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}};
    // C.UTF-8 and not plain C, in which gettext passes over LANGUAGE and the help would stay
    // untranslated.
    help.outputFile = "hilfe.txt";
    EXPECT_EQ(test::runChild(help).status, 0);
    EXPECT_NE(slurp("hilfe.txt").find("Diese Hilfe zeigen und beenden"), std::string::npos)
        << slurp("hilfe.txt");
    // Outside the source tree, char/ names the installed font sets, as in the editor; a char/
    // of the current folder comes first.
    test::ChildRun fonts;
    // With no char/ here yet, both names fall through to the installed sets. One has no extension
    // and names a whole set; the other is in lower case and is still found as SCHMAL.FN3.
    fonts.argv = {tool, "info", "char/FIXRUND", "char/schmal.fn3"};
    fonts.ownHome = false;
    fonts.outputFile = "fonts.txt";
    fonts.errorToOutput = true;
    EXPECT_EQ(test::runChild(fonts).status, 0) << slurp("fonts.txt");
    // The tool finds them where it is: the share folder beside its bin/.
    const std::string installedFonts = (prefix / "bin/../share/quenvard/char").string();
    // The tool prints the path with its "bin/.." step, so the expected text must not be
    // normalised.
    EXPECT_NE(slurp("fonts.txt").find(installedFonts + "/FIXRUND: font set\n"), std::string::npos)
        << slurp("fonts.txt");
    EXPECT_NE(slurp("fonts.txt").find(installedFonts + "/SCHMAL.FN3: 8192 bytes\n"),
              std::string::npos);
    // The capital C shows that char/ matches a folder here in another case too. Its one font is a
    // copy of ANTIQUA.FN1 under the name FIXRUND.FN1, as the lookup goes by name.
    fs::create_directory("Char");
    fs::copy_file(QUENVARD_SOURCE_DIR "/char/ANTIQUA.FN1", "Char/FIXRUND.FN1");
    // Both names again: the local folder hides the installed one even for a font it lacks, so
    // schmal.fn3 is now missing and the status is 1. FIXRUND by itself, below, still succeeds.
    EXPECT_EQ(test::runChild(fonts).status, 1);
    fonts.argv = {tool, "info", "char/FIXRUND"};
    EXPECT_EQ(test::runChild(fonts).status, 0);
    // A lone font is reported as a file with its size, not as a font set, and with the folder
    // spelled as on disk.
    EXPECT_NE(slurp("fonts.txt").find("Char/FIXRUND.FN1: 8192 bytes"), std::string::npos)
        << slurp("fonts.txt");

    const fs::path source = QUENVARD_SOURCE_DIR;
    const fs::path doc = prefix / "share/doc/quenvard";
    // The source folder is walked instead of a list, so a font added there but left out of the
    // install fails here. An installed font without a source goes unnoticed.
    for (const auto& font : fs::directory_iterator(source / "char")) {
        // The fonts' licence goes with the documentation.
        bool licence = font.path().extension() == ".txt";
        fs::path installed =
            (licence ? doc : prefix / "share/quenvard/char") / font.path().filename();
        EXPECT_EQ(slurp(installed), slurp(font.path())) << font.path();
    }
    // The loop has looked for the licence under doc; it must not lie among the fonts as well.
    EXPECT_FALSE(fs::exists(prefix / "share/quenvard/char/DEJAVU-COPYRIGHT.txt"));
    // The short README with the manual beside it, so that its links hold; NEWS for the history.
    for (const char* file : {"README.md", "NEWS", "docs/editor.md", "docs/files.md", "docs/tool.md",
                             "docs/page.md", "docs/quenvard.png"})
        EXPECT_EQ(slurp(doc / file), slurp(source / file)) << file;
    // QUENVARD.TXT compressed, as the manual page names it.
    test::ChildRun unzip;
    // -dc writes to standard output and leaves the installed .gz in place. The unpacked text is
    // compared, as compressed bytes can differ with the gzip version and level.
    unzip.argv = {"gzip", "-dc", (doc / "QUENVARD.TXT.gz").string()};
    unzip.ownHome = false;
    unzip.outputFile = "QUENVARD.TXT";
    EXPECT_EQ(test::runChild(unzip).status, 0);
    EXPECT_EQ(slurp("QUENVARD.TXT"), slurp(source / "QUENVARD.TXT"));
    EXPECT_FALSE(fs::exists(doc / "QUENVARD.TXT"));
    std::string copyright = slurp(doc / "copyright");
    // The line break in front ties a field to the start of its line. Format has none, being the
    // first line of such a file.
    for (const char* line :
         {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
          "\nFiles: *\n", "\nLicense: Expat\n", "\nFiles: char/*\n", "\nLicense: bitstream-vera\n"})
        EXPECT_NE(copyright.find(line), std::string::npos) << line;
    EXPECT_TRUE(fs::exists(doc / "changelog.gz"));
    for (const char* page : {"quenvard", "quenvard-tool", "quenvard-headless"})
        EXPECT_TRUE(fs::exists(prefix / "share/man/man1" / (std::string(page) + ".1.gz"))) << page;
    EXPECT_TRUE(fs::exists(prefix / "share/man/man5/quenvard.5.gz"));
    EXPECT_EQ(slurp(prefix / "share/bash-completion/completions/quenvard-tool"),
              slurp(source / "dist/bash-completion/quenvard-tool"));
    // The MIME types and the metainfo are compared with the build tree's dist folder, not with the
    // source, so the build must be complete before the test runs.
    EXPECT_EQ(slurp(prefix / "share/mime/packages/quenvard.xml"),
              slurp(QUENVARD_BUILD_DIR "/dist/quenvard-mime.xml"));
    EXPECT_EQ(slurp(prefix / "share/metainfo/io.github.quenvard.quenvard.metainfo.xml"),
              slurp(QUENVARD_BUILD_DIR "/dist/quenvard.metainfo.xml"));

    std::string entry = slurp(prefix / "share/applications/quenvard.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n",
                             "\nExec=quenvard --desktop %f\n", "\nIcon=quenvard\n",
                             "\nMimeType=application/x-quenvard-logo;application/x-quenvard-film;"
                             "application/x-quenvard-eprom-text;\n",
                             "\nName[de]=", "\nComment[de]=", "\nKeywords="})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // The scalable icon and the file types' icons, where the MIME types name them.
    const fs::path icons = prefix / "share/icons/hicolor/scalable";
    EXPECT_NE(slurp(icons / "apps/quenvard.svg").find("<svg "), std::string::npos);
    std::string types = slurp(prefix / "share/mime/packages/quenvard.xml");
    // The icon's name is the MIME type with a dash for the slash: application/x-quenvard-logo
    // gives application-x-quenvard-logo. The SVG's file name and the icon entry in the XML must
    // agree, or the desktop cannot bring them together.
    for (const char* kind : {"logo", "film"}) {
        std::string name = std::string("application-x-quenvard-") + kind;
        EXPECT_NE(slurp(icons / "mimetypes" / (name + ".svg")).find("<svg "), std::string::npos);
        EXPECT_NE(types.find("<icon name=\"" + name + "\"/>"), std::string::npos) << kind;
    }
    EXPECT_TRUE(fs::exists(prefix / "share/locale/en/LC_MESSAGES/quenvard.mo"));
    EXPECT_TRUE(fs::exists(prefix / "share/locale/de/LC_MESSAGES/quenvard-tool.mo"));
    EXPECT_TRUE(fs::exists(prefix / "share/quenvard/quenvard-info.schema.json"));
    for (const char* sample : {"SUNSET.LGO", "RAIN.FLM", "sunset.png", "OLDCHIP.HEX"})
        EXPECT_EQ(slurp(prefix / "share/quenvard/samples" / sample),
                  slurp(source / "samples" / sample))
            << sample;

    // An icon theme picks a picture by its folder, so the one in 48x48 must really be 48 pixels
    // wide and high. Only decoding it shows that.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        std::string side = std::to_string(size);
        std::string icon =
            slurp(prefix / "share/icons/hicolor" / (side + "x" + side) / "apps/quenvard.png");
        tool::RgbaPicture image = tool::decodePng("quenvard.png", {icon.begin(), icon.end()});
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
    }
}

// The desktop's MIME database, given our file types, tells an EPROM image in Intel HEX or
// S-records by its first record, whatever its name; a logo file by its name.
TEST(Install, FileTypesByContent) {
    // A database of the test's own, built below the temporary folder. update-mime-database reads
    // the XML files from packages/ under the folder it is given.
    test::TempFolder folder;
    fs::create_directories("share/mime/packages");
    fs::copy_file(QUENVARD_BUILD_DIR "/dist/quenvard-mime.xml", "share/mime/packages/q.xml");
    test::ChildRun update;
    update.argv = {"/usr/bin/update-mime-database", "share/mime"};
    ASSERT_EQ(test::runChild(update).status, 0);
    auto text = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
    // A valid record of 16 data bytes: the length 0x10 and the data 0x00 to 0x0F add up to 0x88,
    // and the checksum 0x78 brings that to 0x100.
    folder.write("chip.dat", text(":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n"));
    folder.write("chip", text("S00600004844521B\nS9030000FC\n"));
    folder.write("SUNSET.LGO", std::vector<uint8_t>(8192, 0x1B));
    // Plain text under the same extension as chip.dat: were the type told by the name, both would
    // get the same one.
    folder.write("notes.dat", text("hello\n"));
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {.file = "chip.dat", .type = "application/x-quenvard-eprom-text"},
        {.file = "chip", .type = "application/x-quenvard-eprom-text"},
        {.file = "SUNSET.LGO", .type = "application/x-quenvard-logo"},
        {.file = "notes.dat", .type = "text/plain"},
    };
    for (const auto& c : cases) {
        test::ChildRun query;
        query.argv = {"/usr/bin/gio", "info", "-a", "standard::content-type", c.file};
        // The test's share folder comes first; /usr/share stays in the list for the common types
        // such as text/plain.
        query.environment = {
            {"XDG_DATA_DIRS", (fs::current_path() / "share").string() + ":/usr/share"}};
        test::ChildResult result = test::runChild(query);
        EXPECT_EQ(result.status, 0) << result.err;
        // The line break at the end keeps a longer type that merely begins with the expected one
        // from matching.
        EXPECT_NE(result.out.find(std::string("content-type: ") + c.type + "\n"), std::string::npos)
            << c.file << ": " << result.out;
    }
}

}  // namespace
}  // namespace qv
