// What a file holds, told by its content: logo and film files by their size, Intel HEX and
// S-records by their records, binary images otherwise; the name only breaks a tie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eprom/file_content.h"
#include "eprom/image_reader.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/tool_run.h"

namespace qv {
namespace {

// Feeds small Intel HEX, S-record and binary samples, built from shared strings, through three
// levels of the program. The first test asks only what kind of content the bytes are, the second
// reads them as an EPROM image and checks the format or the refusal message, and the third runs
// the tool's info command on files and on standard input. The first two are tables of cases run in
// a loop, each row traced by its description so that a failure names it.
const std::string hexRecord = ":10000000000102030405060708090A0B0C0D0E0F78\n";
const std::string hexEnd = ":00000001FF\n";
// The count 13 hex is 19 bytes: two of address, sixteen of data and the checksum. Count, address
// and data add up to 8B, whose ones' complement is the closing 74. The HEX record above ends
// instead in a two's complement: its bytes add up to 88, and 100 - 88 = 78.
const std::string sRecord = "S1130000000102030405060708090A0B0C0D0E0F74\n";
const std::string sEnd = "S9030000FC\n";
const std::string bom = "\xEF\xBB\xBF";

// Converting each char to uint8_t keeps its bit pattern, so the BOM's EF stays 0xEF even where
// char is signed.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A binary of `size` bytes that begins with a printable first line.
std::string binaryStartingWith(const std::string& line, size_t size) {
    std::string bytes = line;
    // The filler counts from 0 whatever the length of the line: after the 14 characters of "S1
    // first line\n" come 00, 01, 02 and so on, so control bytes follow at once. A line already
    // longer than `size` is returned whole, not cut.
    for (size_t i = 0; bytes.size() < size; ++i) bytes += static_cast<char>(i % 256);
    return bytes;
}

// The last two rows hold the same bytes: one 44-character record padded with 8148 newlines to
// exactly 8192. Size and records then point to different answers, and the name decides: .FLM makes
// it a store file, no name an image. In contrast, HEX text of another size stays an image even
// when named .LGO.
TEST(FileContent, ByContentThenName) {
    const std::string store(8192, '\x55');
    const struct {
        const char* what;
        std::string bytes;
        std::string name;
        FileContent expected;
    } cases[] = {
        {.what = "8192 bytes", .bytes = store, .name = "", .expected = FileContent::storeFile},
        {.what = "8192 bytes named .BIN",
         .bytes = store,
         .name = "X.BIN",
         .expected = FileContent::storeFile},
        {.what = "a 16 KiB binary named .LGO",
         .bytes = std::string(16384, '\x01'),
         .name = "X.LGO",
         .expected = FileContent::storeFile},
        {.what = "a 16 KiB binary",
         .bytes = std::string(16384, '\x01'),
         .name = "CHIP.BIN.OLD",
         .expected = FileContent::image},
        {.what = "Intel HEX",
         .bytes = hexRecord + hexEnd,
         .name = "chip.ihx",
         .expected = FileContent::image},
        {.what = "Intel HEX named .LGO",
         .bytes = hexRecord + hexEnd,
         .name = "X.LGO",
         .expected = FileContent::image},
        {.what = "S-records after a BOM and blank lines",
         .bytes = bom + "\r\n\n" + sRecord + sEnd,
         .name = "",
         .expected = FileContent::image},
        {.what = "a text of 8192 bytes named .FLM",
         .bytes = hexRecord + std::string(8192 - hexRecord.size(), '\n'),
         .name = "X.FLM",
         .expected = FileContent::storeFile},
        {.what = "8192 bytes of records, unnamed",
         .bytes = hexRecord + std::string(8192 - hexRecord.size(), '\n'),
         .name = "",
         .expected = FileContent::image},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = bytesOf(c.bytes);
        EXPECT_EQ(contentOf(bytes, static_cast<long long>(bytes.size()), c.name), c.expected);
    }
}

TEST(ImageReader, FormatByRecordsNotByName) {
    const EpromType* type27C128 = &epromTypes[0];
    const struct {
        const char* what;
        std::string bytes;
        // The defaults let a row give only what it is about. A row that sets `refused` leaves
        // `format` unused, since it is compared only when the read returns.
        ImageReadOptions options = {};
        ImageFormat format = ImageFormat::binary;
        // Character positions count from 1 and include the colon: in ":10000" followed by ESC, the
        // ESC is character 7.
        const char* refused = nullptr;  // a part of the message, when refused
    } cases[] = {
        {.what = "Intel HEX after a BOM",
         .bytes = bom + hexRecord + hexEnd,
         .format = ImageFormat::intelHex},
        {.what = "S-records after CR LF blank lines",
         .bytes = "\r\n\r\n" + sRecord + sEnd,
         .format = ImageFormat::sRecords},
        {.what = "Intel HEX after 5000 blanks on one line",
         .bytes = std::string(5000, ' ') + "\n" + hexRecord + hexEnd,
         .format = ImageFormat::intelHex},
        {.what = "Intel HEX after 70000 blank lines",
         .bytes = std::string(70000, '\n') + hexRecord + hexEnd,
         .format = ImageFormat::intelHex},
        {.what = "Intel HEX with a BOM and --type",
         .bytes = bom + hexRecord + hexEnd,
         .options = {.type = &epromTypes[5]},
         .format = ImageFormat::intelHex},
        {.what = "a binary whose first line looks like S-records",
         .bytes = binaryStartingWith("S1 first line\n", 16384),
         .format = ImageFormat::binary},
        {.what = "the same with --type",
         .bytes = binaryStartingWith("S1 first line\n", 16384),
         .options = {.type = type27C128},
         .format = ImageFormat::binary},
        {.what = "ESC on line 1",
         .bytes = ":10000\x1b"
                  "000\n",
         .refused = "line 1: character 7"},
        {.what = "NUL on line 1",
         .bytes = std::string(":1000", 5) + '\0' + "0\n",
         .refused = "line 1: character 6"},
        {.what = "e acute on line 1",
         .bytes = ":10\xc3\xa9"
                  "00\n",
         .refused = "line 1: character"},
        {.what = "a line of just ':'", .bytes = ":\n", .refused = "line 1: too short for a record"},
        {.what = "a line of just 'S'", .bytes = "S\n", .refused = "line 1: an S-record begins"},
        {.what = "an S-record text named .BIN whose binary bytes come late",
         .bytes = sRecord + std::string(20, '\x01'),
         .options = {.named = ImageFormat::binary},
         .refused = "line 2: "},
        {.what = "a text of no records",
         .bytes = "hello\nworld\n",
         .refused = "not an EPROM image: a text, but line 1 is no record"},
        {.what = "a text of no records after blank lines",
         .bytes = "\n\nhello\n",
         .refused = "but line 3 is no record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = bytesOf(c.bytes);
        try {
            EpromReadout image = readEpromImage(bytesInput(bytes), c.options);
            // Reaching this line means that the reader accepted the bytes, so a row that expects a
            // refusal fails here and shows the format they were taken for.
            EXPECT_EQ(c.refused, nullptr) << "read as " << namesOf(image.format).shown;
            EXPECT_EQ(image.format, c.format);
        } catch (const ImageError& e) {
            // This must be an ASSERT: the search below would otherwise be given a null pointer. It
            // also ends the whole test, so later rows don't run.
            ASSERT_NE(c.refused, nullptr) << e.message;
            EXPECT_NE(e.message.find(c.refused), std::string::npos) << e.message;
        }
    }
}

// info tells an image from a logo file by what it holds, on standard input and under names
// that say nothing or mislead.
TEST(ToolInfo, ImagesToldByContent) {
    test::TempFolder folder;
    // Two copies of these 8192 bytes go into the image, which gives the 16384 bytes, one section
    // of 16 KiB, that info must report below.
    folder.write("A.LGO", std::vector<uint8_t>(8192, 0x1B));
    // Everything after this works on M.HEX, so the test stops if the tool could not write it.
    ASSERT_EQ(test::runTool({"eprom", "--type", "27C128", "--format", "ihex", "-o", "M.HEX",
                             "A.LGO", "A.LGO"})
                  .status,
              0);
    std::vector<uint8_t> hex = folder.read("M.HEX");
    folder.write("chip.ihx", hex);
    folder.write("CHIP.HEX.OLD", hex);
    std::vector<uint8_t> withBom = bytesOf(bom);
    withBom.insert(withBom.end(), hex.begin(), hex.end());
    folder.write("BOM.HEX", withBom);
    for (const char* name : {"chip.ihx", "CHIP.HEX.OLD", "BOM.HEX"}) {
        test::ToolResult info = test::runTool({"info", name});
        EXPECT_EQ(info.status, 0) << info.err;
        // Only the first line of the report is compared; what info prints after it may change
        // without failing this test.
        EXPECT_EQ(info.out.substr(0, info.out.find('\n')),
                  std::string(name) +
                      ": Intel HEX image, 27C128: 1 section of 16 KiB, image "
                      "16384 bytes");
    }
    // The same HEX bytes arrive through a pipe, where there is no file name to go by, and the
    // report calls them "standard input".
    test::ChildRun piped;
    piped.argv = {QUENVARD_TOOL, "info", "-"};
    piped.input = std::string(hex.begin(), hex.end());
    test::ChildResult result = test::runChild(piped);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "standard input: Intel HEX image, 27C128: 1 section of 16 KiB, image 16384 bytes");
}

}  // namespace
}  // namespace qv
