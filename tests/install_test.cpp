// cmake --install puts the programs, the font sets, the desktop entry, the icon and the
// command description where a Linux desktop finds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/headless_run.h"
#include "tool/png_file.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Install, ProgramsFontsDesktopEntryIconAndDescription) {
    test::TempFolder folder;
    fs::path prefix = folder.path() / "usr";
    std::string command = std::string("'") + QUENVARD_CMAKE + "' --install '" + QUENVARD_BUILD_DIR +
                          "' --prefix '" + prefix.string() + "' > install.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << slurp("install.txt");

    for (const char* program : {"quenvard", "quenvard-tool", "quenvard-headless"})
        EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
    std::string tool = (prefix / "bin/quenvard-tool").string();
    EXPECT_EQ(std::system(("'" + tool + "' --help > help.txt").c_str()), 0);

    const fs::path source = QUENVARD_SOURCE_DIR;
    for (const auto& font : fs::directory_iterator(source / "char"))
        EXPECT_EQ(slurp(prefix / "share/quenvard/char" / font.path().filename()),
                  slurp(font.path()))
            << font.path();
    EXPECT_EQ(slurp(prefix / "share/doc/quenvard/QUENVARD.TXT"), slurp(source / "QUENVARD.TXT"));

    std::string entry = slurp(prefix / "share/applications/quenvard.desktop");
    for (const char* line :
         {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=quenvard\n", "\nIcon=quenvard\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    std::string icon = slurp(prefix / "share/icons/hicolor/256x256/apps/quenvard.png");
    tool::RgbaImage image = tool::decodePng("quenvard.png", {icon.begin(), icon.end()});
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 256);
}

}  // namespace
}  // namespace qv
