// quenvard-tool eprom against the editor's "e", srecord's reading of its hex formats, and the
// answers to bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "batch/crc32.h"
#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using test::fileBytes;
using test::runTool;
using test::TempFolder;

// The path starts from the source folder because the tests run with a TempFolder as their current
// folder.
std::vector<uint8_t> fixture(const std::string& path) {
    return test::readBytes(QUENVARD_SOURCE_DIR "/tests/fixtures/" + path);
}

// Matches whole lines only. The line end put in front lets the first line match too; a last line
// without its own line end is not found.
bool hasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(ToolCrc32, CheckValue) {
    const std::string text = "123456789";
    // The published check value of CRC-32 for these nine digits; the layout map test below relies
    // on the same function.
    EXPECT_EQ(tool::crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
}

// The editor picks A, A, then B, B from its lists and writes OUT.BIN; the tool gets the same
// files on its command line. The film file B is 10000 bytes: both take its first 8192.
TEST(ToolEprom, SameImageAsTheEditorsE) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("A.FLM", fileBytes(2));
    folder.write("B.LGO", fileBytes(3));
    folder.write("B.FLM", fileBytes(4, 10000));
    // After the chip type, two bare Enters take the A logo and film; each + moves the list on to B
    // before its Enter.
    test::DriverResult editor =
        test::runDriver("e27c256<Enter><Enter><Enter>+<Enter>+<Enter>EDITOR.BIN<Enter>", {});
    ASSERT_EQ(editor.status, 0) << editor.out;
    std::vector<uint8_t> expected = folder.read("EDITOR.BIN");
    // Two pairs of 8192-byte halves: 4 x 8192 = 32768. Had the long film file been taken whole,
    // the image would have 3 x 8192 + 10000 = 34576 bytes.
    ASSERT_EQ(expected.size(), 32768u);

    // On the command line the files go logo, film, logo, film, the order in which the editor asked
    // for them. The type is in capitals here and in small letters below; both are accepted.
    test::ToolResult tool = runTool(
        {"eprom", "--type", "27C256", "-o", "TOOL.BIN", "A.LGO", "A.FLM", "B.LGO", "B.FLM"});
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(folder.read("TOOL.BIN"), expected);

    // Fewer pairs than the chip holds: 0xFF after them, or the editor's size with --no-fill.
    folder.write("M.TXT",
                 std::vector<uint8_t>{'A', '.', 'L', 'G', 'O', ' ', 'A', '.', 'F', 'L', 'M', '\n',
                                      'B', '.', 'L', 'G', 'O', ' ', 'B', '.', 'F', 'L', 'M', '\n'});
    // The manifest names one pair a line, so its two lines give the same 32768 bytes as the four
    // arguments above, in a chip twice that size.
    ASSERT_EQ(
        runTool({"eprom", "--type", "27c512", "--manifest", "M.TXT", "-o", "FULL.BIN"}).status, 0);
    std::vector<uint8_t> full = folder.read("FULL.BIN");
    // Has to be fatal: std::equal with three iterators reads as many bytes from full as expected
    // holds, and the fill check starts at byte 32768.
    ASSERT_EQ(full.size(), 65536u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), full.begin()));
    EXPECT_TRUE(std::all_of(full.begin() + 32768, full.end(), [](uint8_t b) { return b == 0xFF; }));
    // Same chip and files, but the image stops after the second pair, at 32768 bytes instead of
    // 65536.
    ASSERT_EQ(runTool({"eprom", "--type", "27c512", "--no-fill", "-o", "SHORT.BIN", "A.LGO",
                       "A.FLM", "B.LGO", "B.FLM"})
                  .status,
              0);
    EXPECT_EQ(folder.read("SHORT.BIN"), expected);
}

// One pair in a chip of two sections, so the map has to show both a filled section and an erased
// one.
TEST(ToolEprom, LayoutMapWithCrcs) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("A.FLM", fileBytes(2));
    test::ToolResult result =
        runTool({"eprom", "--type", "27c256", "-o", "OUT.BIN", "A.LGO", "A.FLM"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<uint8_t> image = folder.read("OUT.BIN");
    // The checksums come from the image file as written, not from the input files, so the map is
    // held against what is really in OUT.BIN. The buffer takes eight hex digits and the closing
    // zero.
    auto crcOf = [&](size_t from, size_t size) {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", tool::crc32(image.data() + from, size));
        return std::string(text);
    };
    // A section is 16 KiB, $4000 bytes: logos in the lower $2000, film in the upper $2000. Section
    // 2 therefore starts at $4000.
    EXPECT_TRUE(hasLine(result.out, "section 1  $0000-$3FFF")) << result.out;
    EXPECT_TRUE(hasLine(result.out, "  $0000-$1FFF  logos  crc32 " + crcOf(0, 8192) + "  A.LGO"));
    EXPECT_TRUE(
        hasLine(result.out, "  $2000-$3FFF  film   crc32 " + crcOf(8192, 8192) + "  A.FLM"));
    EXPECT_TRUE(hasLine(result.out, "section 2  $4000-$7FFF  erased (0xFF)"));
    // An erased half, as every CRC-32 program gives it.
    EXPECT_TRUE(hasLine(result.out, "  $6000-$7FFF  film   crc32 B4293435  -"));
    // The last checksum runs over all 32768 bytes, the erased section included.
    EXPECT_TRUE(hasLine(result.out, "image    $0000-$7FFF  crc32 " + crcOf(0, 32768)));
}

// Debian's srecord reads the Intel HEX and S-record images back to the binary image's bytes,
// below 64 KiB and above it (extended addresses, S2 records).
TEST(ToolEprom, HexFormatsReadBackBySrecord) {
    // A missing srec_cat fails the test instead of skipping it.
    ASSERT_TRUE(test::onPath("srec_cat")) << "srec_cat (package srecord)";
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("A.FLM", fileBytes(2));
    folder.write("B.LGO", fileBytes(3));
    // The larger chip is filled with 0xFF up to its full size, as --no-fill is not given, so its
    // records go past 64 KiB although only two pairs are named.
    for (const char* type : {"27c256", "27c040"}) {
        SCOPED_TRACE(type);
        // A.LGO serves as the second film as well: the place in the argument list decides what a
        // file is used for, not its name.
        ASSERT_EQ(runTool({"eprom", "--type", type, "-o", "IMAGE.BIN", "A.LGO", "A.FLM", "B.LGO",
                           "A.LGO"})
                      .status,
                  0);
        // Each format goes with the option by which srec_cat reads it.
        for (const auto& [format, reader] :
             {std::pair{"ihex", "-intel"}, std::pair{"srec", "-motorola"}}) {
            SCOPED_TRACE(format);
            ASSERT_EQ(runTool({"eprom", "--type", type, "--format", format, "-o", "IMAGE.TXT",
                               "A.LGO", "A.FLM", "B.LGO", "A.LGO"})
                          .status,
                      0);
            test::ChildRun srecCat;
            srecCat.argv = {"srec_cat", "IMAGE.TXT", reader, "-o", "BACK.BIN", "-binary"};
            srecCat.ownHome = false;
            // This check must come before the comparison: BACK.BIN from the round before is still
            // in the folder and would match if srec_cat had failed.
            ASSERT_EQ(test::runChild(srecCat).status, 0);
            EXPECT_EQ(folder.read("BACK.BIN"), folder.read("IMAGE.BIN"));
        }
    }
}

// Each bad input: its message on standard error, status 1 (2 for bad usage), and the output
// file an earlier run left is still there unchanged.
TEST(ToolErrors, BadInputAnsweredAndNothingWritten) {
    const struct {
        std::vector<std::string> args;
        int status;
        // Looked for anywhere in standard error, so a case may give just the telling part, as
        // "--logo" does.
        const char* message;
    } cases[] = {
        {{"info", "SHORT.LGO"}, 1, "SHORT.LGO: 4000 bytes: a logo or film file has 8192 bytes"},
        {{"export", "SHORT.LGO", "-o", "OUT.X"}, 1, "SHORT.LGO: 4000 bytes"},
        {{"film", "NONE.FLM", "-o", "OUT.X"}, 1, "NONE.FLM: no such file"},
        {{"eprom", "--type", "27c256", "-o", "OUT.X", "A.LGO", "SHORT.LGO"},
         1,
         "SHORT.LGO: 4000 bytes: a logo or film file has at least 8192 bytes"},
        {{"eprom", "--type", "27c128", "-o", "OUT.X", "A.LGO", "A.LGO", "A.LGO", "A.LGO"},
         1,
         "27C128 holds 1 section of 16 KiB; 2 pairs of files given"},
        {{"eprom", "--type", "27c256", "-o", "OUT.X", "A.LGO", "NONE.FLM"},
         1,
         "NONE.FLM: no such file"},
        {{"eprom", "--type", "27c256", "--manifest", "BAD.TXT", "-o", "OUT.X"},
         1,
         "BAD.TXT: line 2: expected a logo file and a film file, found 3 names"},
        {{"import", "cut.png", "-o", "OUT.X"}, 1, "cut.png: not enough data"},
        {{"import", "A.LGO", "-o", "OUT.X"},
         1,
         "A.LGO: byte 0: not a picture: PNG, JPEG, GIF, WebP, TIFF, SVG or BMP"},
        {{"import", "wide.bmp", "-o", "OUT.X"},
         1,
         "wide.bmp: byte 18: width 70000 pixels is no picture (1..32767)"},
        {{"import", "tall.bmp", "--fit", "-o", "OUT.X"},
         1,
         "tall.bmp: byte 22: height -2147483648 pixels is no picture"},
        {{"import", "large.gif", "--fit", "-o", "OUT.X"},
         1,
         "large.gif: 16384 x 16384 pixels: too large; a GIF picture is decoded whole, at most "
         "5033164 pixels"},
        {{"import", "large.bmp", "-o", "OUT.X"},
         1,
         "large.bmp: 2000 x 3024 pixels: too large; BMP pictures other than 4-bit ones are "
         "held whole, at most 4194304 pixels"},
        {{"import", "negative.bmp", "-o", "OUT.X"},
         1,
         "negative.bmp: byte 22: height -20 (top row first)"},
        {{"import", "cutrows.bmp", "-o", "OUT.X"},
         1,
         "cutrows.bmp: byte 1000: the file ends early"},
        {{"import", "rgb.png", "--into", "SHORT.LGO", "-o", "OUT.X"}, 1, "SHORT.LGO: 4000 bytes"},
        {{"import", "rgb.png", "--into", "OUT.X", "-o", "OUT.X"}, 2, "OUT.X: is also an input"},
        {{"eprom", "--type", "27c256", "-o", "OUT.X", "OUT.X", "A.LGO"},
         2,
         "OUT.X: is also an input"},
        {{"eprom", "--type", "256", "-o", "OUT.X", "A.LGO", "A.LGO"},
         2,
         "--type 256: unknown EPROM type"},
        {{"eprom", "--type", "27c256", "-o", "OUT.X", "A.LGO"}, 2, "files come in pairs"},
        {{"import", "rgb.png", "--fit=wide", "-o", "OUT.X"}, 2, "--fit: wide not in"},
        {{"export", "A.LGO"}, 2, "--output is required"},
        {{"export", "A.LGO", "--logo", "4", "-o", "OUT.X"}, 2, "--logo"},
    };
    // Stands in OUT.X before each run. In the cases where OUT.X is also an input, the tool must
    // refuse before it opens the file for writing.
    const std::vector<uint8_t> kept{'k', 'e', 'e', 'p'};
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // A new folder for each case, so that nothing a former case left can spoil the file count
        // at the end.
        TempFolder folder;
        folder.write("A.LGO", fileBytes(1));
        folder.write("SHORT.LGO", fileBytes(1, 4000));
        folder.write("OUT.X", kept);
        folder.write("BAD.TXT",
                     std::vector<uint8_t>{'A', '.', 'L', 'G', 'O', ' ', 'A', '.', 'L', 'G', 'O',
                                          '\n', 'a', ' ', 'b', ' ', 'c', '\n'});
        std::vector<uint8_t> png = fixture("tool/rgb.png");
        png.resize(100);  // inside the chunks before the pixels
        folder.write("cut.png", png);
        folder.write("rgb.png", fixture("tool/rgb.png"));
        std::vector<uint8_t> bmp = fixture("bmp/depth8.bmp");
        // The width is stored from byte 18 on, lowest byte first: 0x70 + 0x11 x 256 + 0x01 x 65536
        // = 112 + 4352 + 65536 = 70000.
        bmp[18] = 0x70, bmp[19] = 0x11, bmp[20] = 0x01;  // 70000
        folder.write("wide.bmp", bmp);
        bmp = fixture("bmp/depth24.bmp");
        // The height at byte 22 becomes 0x80000000, which is -2147483648 as a signed number. Its
        // positive counterpart does not fit into 32 bits, so a reader cannot simply turn the sign
        // round.
        bmp[22] = 0, bmp[23] = 0, bmp[24] = 0, bmp[25] = 0x80;
        folder.write("tall.bmp", bmp);
        bmp = fixture("bmp/depth24.bmp");
        // 0x07D0 is 2000 and 0x0BD0 is 3024, together 6048000 pixels against the limit of 4194304.
        // Only the header claims this size; the pixel data stays that of the small fixture.
        bmp[18] = 0xD0, bmp[19] = 0x07, bmp[22] = 0xD0, bmp[23] = 0x0B;  // 2000 x 3024
        folder.write("large.bmp", bmp);
        // 35 bytes: a one-pixel picture in a frame and a screen of 16384 x 16384.
        folder.write("large.gif", {'G', 'I',  'F', '8',  '9',  'a',  0,    0x40, 0, 0x40, 0x80, 0,
                                   0,   0,    0,   0,    0xFF, 0xFF, 0xFF, ',',  0, 0,    0,    0,
                                   0,   0x40, 0,   0x40, 0,    2,    2,    0x44, 1, 0,    ';'});
        folder.write("negative.bmp", fixture("bmp/negative.bmp"));
        std::vector<uint8_t> rows = fixture("bmp/rows20.bmp");
        // The header still promises all rows, and the message gives the place where the data
        // stops, byte 1000.
        rows.resize(1000);
        folder.write("cutrows.bmp", rows);

        test::ToolResult result = runTool(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Holds for the usage errors too, and for the cases that name no output at all.
        EXPECT_EQ(folder.read("OUT.X"), kept);
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
        // The twelve files written above; a partial or temporary output left behind would make it
        // thirteen. Whoever adds an input file here has to raise the number.
        EXPECT_EQ(files, 12) << "no other file written";
    }
}

// Help that was asked for goes to standard output with status 0, unlike the usage line after a
// mistake, which the next test expects on standard error with status 2.
TEST(ToolUsage, HelpForEachCommand) {
    TempFolder folder;
    for (const char* command : {"info", "export", "import", "film", "eprom", "history", "unpack"}) {
        test::ToolResult result = runTool({command, "--help"});
        EXPECT_EQ(result.status, 0) << command;
        EXPECT_NE(result.out.find(std::string("Usage: ")), std::string::npos) << command;
        EXPECT_NE(result.out.find(command), std::string::npos) << command;
    }
}

// The whole tool's usage line, after a mistake outside any subcommand, names every subcommand
// the tool's --help lists.
TEST(ToolUsage, EveryUsageLineNamesEveryCommand) {
    TempFolder folder;
    std::string help = runTool({"--help"}).out;
    std::vector<std::string> commands;
    // Reads the names from the list in the help text, so a new subcommand is covered without a
    // change here. The first getline drops the heading, and the list ends at the first line not
    // indented by two spaces. From "  info  ..." the space found at 6 gives substr(2, 4), "info".
    std::istringstream lines(help.substr(help.find("Subcommands:")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0)
        commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    // Without a lower bound, a change in the help's layout could leave the list empty, and the
    // loops below would pass with nothing compared.
    ASSERT_GE(commands.size(), 6u) << help;
    // No argument at all, an unknown word and an unknown option.
    const std::vector<std::vector<std::string>> misuses = {{}, {"bogus"}, {"--bogus"}};
    for (const auto& args : misuses) {
        test::ToolResult result = runTool(args);
        std::string shown = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(result.status, 2) << shown;
        size_t at = result.err.find("usage:");
        ASSERT_NE(at, std::string::npos) << result.err;
        // Cut from "usage:" on, so that a name in the error text before it does not count. The
        // assertion above comes first because substr throws when given npos.
        std::string usage = result.err.substr(at);
        for (const std::string& command : commands)
            EXPECT_NE(usage.find(command), std::string::npos) << shown << ": " << command;
    }
}

}  // namespace
}  // namespace qv
