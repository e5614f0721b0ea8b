// quenvard-tool unpack and info on EPROM images: images that eprom wrote and that srecord
// rewrote read back into the very files, rebuilt byte for byte; bad images refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "batch/tool_error.h"
#include "batch/unpack_output.h"
#include "eprom/image_reader.h"
#include "platform/file_system.h"
#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using test::fileBytes;
using test::runTool;
using test::TempFolder;

std::vector<uint8_t> textBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string textOf(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Matches a whole line, not a part of one. The line end put in front lets the first line match as
// well; a last line without its line end does not count.
bool hasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Counts folders as well as files, one level deep, so an output folder that was made and left
// empty is noticed too.
int filesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Sections used: the first, one after an erased section, none at the end, so that the fill
// between and after them has to come back too. A.LGO serves twice.
struct Composition {
    std::string manifest;
    int sections;
};

// The argument is the number of sections the chip holds, and the manifest always stays within it.
// For 1 or 2 there is one pair; for 4 there are three lines, with the second erased; from 8 on
// there are seven, with sections 1, 3, 4 and 7 used and 2, 5 and 6 erased. What lies beyond the
// last line is left to eprom's fill.
Composition writeFiles(const TempFolder& folder, int sections) {
    folder.write("A.LGO", fileBytes(1));
    folder.write("A.FLM", fileBytes(2));
    folder.write("B.LGO", fileBytes(3));
    folder.write("B.FLM", fileBytes(4));
    std::string manifest = "A.LGO A.FLM\n";
    if (sections >= 4) manifest += "- -\nB.LGO B.FLM\n";
    if (sections >= 8) manifest += "B.LGO A.LGO\n- -\n- -\nA.LGO A.FLM\n";
    folder.write("PAIRS.TXT", textBytes(manifest));
    return {manifest, sections};
}

// The files of each used section, unpacked under the manifest's names, are the originals.
void expectOriginals(const TempFolder& folder, const std::string& unpacked) {
    for (const char* name : {"A.LGO", "A.FLM", "B.LGO", "B.FLM"}) {
        std::filesystem::path path = std::filesystem::path(unpacked) / name;
        // The small compositions hold no B files, so a missing file is passed over. A caller that
        // needs a file to be there has to check that itself, or an empty folder would pass.
        if (std::filesystem::exists(path)) {
            EXPECT_EQ(folder.read(path.string()), folder.read(name)) << name;
        }
    }
}

// Rebuilt from the manifest unpack wrote, in the folder it wrote it to.
std::vector<uint8_t> rebuilt(const TempFolder& folder, const std::string& unpacked,
                             const std::string& type, bool noFill) {
    // The tool runs from the folder above, so the manifest's names have to be found beside the
    // manifest and not in the current folder. REBUILT.BIN is replaced by each call.
    std::vector<std::string> args{
        "eprom", "--type", type, "--manifest", unpacked + "/MANIFEST.TXT", "-o", "REBUILT.BIN"};
    // For an image shorter than its chip: with the fill, the rebuilt file would come out at the
    // chip's full size and differ from the image.
    if (noFill) args.push_back("--no-fill");
    test::ToolResult result = runTool(args);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(result.status, 0) << result.err;
    return folder.read("REBUILT.BIN");
}

TEST(ToolUnpack, EveryTypeAndFormatReadBackAndRebuilt) {
    // A section is 16 KiB, so the counts follow from the chips' sizes: the 27C128 holds 1 and the
    // 27C040 holds 32, which is 512 KiB.
    const struct {
        const char* type;
        int sections;
    } types[] = {{"27C128", 1}, {"27C256", 2},  {"27C512", 4},
                 {"27C010", 8}, {"27C020", 16}, {"27C040", 32}};
    for (const auto& t : types) {
        for (const char* format : {"bin", "ihex", "srec"}) {
            SCOPED_TRACE(std::string(t.type) + " " + format);
            TempFolder folder;
            writeFiles(folder, t.sections);
            // IMAGE.BIN is the plain binary that the rebuilt images are compared with, whichever
            // format IMAGE.X is in.
            ASSERT_EQ(
                runTool({"eprom", "--type", t.type, "--manifest", "PAIRS.TXT", "-o", "IMAGE.BIN"})
                    .status,
                0);
            ASSERT_EQ(runTool({"eprom", "--type", t.type, "--manifest", "PAIRS.TXT", "--format",
                               format, "-o", "IMAGE.X"})
                          .status,
                      0);
            // No --type and a name that tells no format: the tool has to find the format in the
            // contents and the chip in the image's size.
            test::ToolResult named =
                runTool({"unpack", "IMAGE.X", "--names", "PAIRS.TXT", "-o", "NAMED"});
            ASSERT_EQ(named.status, 0) << named.err;
            EXPECT_NE(named.out.find(std::string(t.type) + " by its size"), std::string::npos)
                << named.out;
            expectOriginals(folder, "NAMED");
            // expectOriginals passes over missing files, so this makes sure that there was
            // something to compare.
            EXPECT_TRUE(folder.exists("NAMED/A.LGO"));
            EXPECT_EQ(rebuilt(folder, "NAMED", t.type, false), folder.read("IMAGE.BIN"));

            // Without names: SECTIONnn files; erased sections skipped and said so.
            test::ToolResult plain = runTool({"unpack", "IMAGE.X", "-o", "PLAIN"});
            ASSERT_EQ(plain.status, 0) << plain.err;
            EXPECT_EQ(folder.read("PLAIN/SECTION01.LGO"), folder.read("A.LGO"));
            EXPECT_EQ(folder.read("PLAIN/SECTION01.FLM"), folder.read("A.FLM"));
            // Section 2 is erased in all of these: by the fill in the 27C256, by the manifest's "-
            // -" line in the larger chips. The 27C128 has no second section.
            if (t.sections >= 2) {
                std::string second =
                    t.sections > 4 ? "section 2  $04000-$07FFF  " : "section 2  $4000-$7FFF  ";
                // Four sections end at $FFFF and fit four digits; from 8 sections on the addresses
                // take five, so $4000 is printed as $04000.
                EXPECT_TRUE(hasLine(plain.out, second + "erased (0xFF), skipped")) << plain.out;
            }
            EXPECT_FALSE(folder.exists("PLAIN/SECTION02.LGO"));
            EXPECT_EQ(rebuilt(folder, "PLAIN", t.type, false), folder.read("IMAGE.BIN"));
        }
    }
}

// An image shorter than its chip (eprom --no-fill) comes back as long as it was; its last
// section erased is listed, so that the rebuild without fill has it.
TEST(ToolUnpack, ShortImageRebuiltWithoutFill) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("A.FLM", fileBytes(2));
    folder.write("PAIRS.TXT", textBytes("A.LGO A.FLM\n- -\nA.FLM A.LGO\n- -\n"));
    ASSERT_EQ(runTool({"eprom", "--type", "27C010", "--no-fill", "--manifest", "PAIRS.TXT", "-o",
                       "IMAGE.BIN"})
                  .status,
              0);
    // Four manifest lines of 16 KiB give 65536 bytes, half of a 27C010. That is also the full size
    // of a 27C512, so the unpack below has to name the type; it does so in small letters, and the
    // manifest must give it back as 27C010.
    ASSERT_EQ(folder.read("IMAGE.BIN").size(), 4u * 16384);
    test::ToolResult result = runTool({"unpack", "IMAGE.BIN", "--type", "27c010", "-o", "OUT"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string manifest = textOf(folder.read("OUT/MANIFEST.TXT"));
    EXPECT_NE(manifest.find("quenvard-tool eprom --type 27C010 --no-fill --manifest "
                            "MANIFEST.TXT -o IMAGE-AGAIN.BIN"),
              std::string::npos)
        << manifest;
    EXPECT_EQ(rebuilt(folder, "OUT", "27C010", true), folder.read("IMAGE.BIN"));
    // Three sections (48 KiB) are no chip's size but whole sections: the smallest chip that
    // holds them.
    std::vector<uint8_t> three = folder.read("IMAGE.BIN");
    // 49152 bytes: a 27C256 with 32 KiB is too small, so the 27C512 with 64 KiB is expected.
    three.resize(3 * 16384);
    folder.write("THREE.BIN", three);
    result = runTool({"unpack", "THREE.BIN", "-o", "THREE"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("27C512 by its size, 3 sections"), std::string::npos) << result.out;
    // Without fill the rebuilt file has to be 48 KiB again, not the 64 KiB of the chip it was
    // taken for.
    EXPECT_EQ(rebuilt(folder, "THREE", "27C512", true), three);
}

// The command in the manifest's comment, pasted into a shell in the folder, builds the image
// again beside the one read, whatever characters the image's name holds.
TEST(ToolUnpack, ManifestCommandPastedIntoAShell) {
    TempFolder folder;
    writeFiles(folder, 4);
    // A quote, a semicolon, a space and a command substitution: unquoted, the shell would split
    // the name, end the command early or try to run x.
    const std::string name = "it's; a $(x).HEX";
    ASSERT_EQ(runTool({"eprom", "--type", "27C512", "--manifest", "PAIRS.TXT", "--format", "ihex",
                       "-o", name})
                  .status,
              0);
    ASSERT_EQ(runTool({"unpack", name, "-o", "OUT"}).status, 0);
    std::string manifest = textOf(folder.read("OUT/MANIFEST.TXT"));
    size_t at = manifest.find("#   quenvard-tool ");
    ASSERT_NE(at, std::string::npos) << manifest;
    // Skips the four characters "#   " and stops before the line end, so that command begins with
    // "quenvard-tool".
    std::string command = manifest.substr(at + 4, manifest.find('\n', at) - at - 4);
    std::string tool = std::filesystem::path(QUENVARD_TOOL).parent_path().string();
    // The line is for a shell: a shell reads it, our own quoting in it is what is tested.
    test::ChildRun shell;
    shell.argv = {"/bin/sh", "-c", command};
    // The command names MANIFEST.TXT without a folder, so the shell has to stand where unpack
    // wrote it.
    shell.folder = "OUT";
    shell.ownHome = false;
    const char* path = std::getenv("PATH");
    // The command calls the tool by its bare name; its folder comes first in PATH so that the one
    // under test is found before an installed one.
    shell.environment = {{"PATH", tool + ":" + (path ? path : "")}};
    shell.outputFile = "map.txt";
    test::ChildResult again = test::runChild(shell);
    ASSERT_EQ(again.status, 0) << command << "\n" << again.err;
    // "-AGAIN" goes before the extension, so the copy lands beside the image's name without taking
    // it. Equal bytes show that the command also kept the Intel HEX format.
    EXPECT_EQ(folder.read("OUT/it's; a $(x)-AGAIN.HEX"), folder.read(name));
}

// A short last section (only with --type) is written padded with 0xFF and said so.
TEST(ToolUnpack, ShortLastSectionPadded) {
    TempFolder folder;
    std::vector<uint8_t> image = fileBytes(1);
    std::vector<uint8_t> film = fileBytes(2);
    image.insert(image.end(), film.begin(), film.end());
    // One whole section of 16384 bytes and 10000 bytes of a second, 26384 in all: neither a chip's
    // size nor a whole number of sections, so without --type it is refused.
    image.resize(16384 + 10000, 0x12);
    folder.write("CUT.BIN", image);
    test::ToolResult refused = runTool({"unpack", "CUT.BIN", "-o", "OUT"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("CUT.BIN: 26384 bytes: no EPROM's size"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(folder.exists("OUT"));
    test::ToolResult result = runTool({"unpack", "CUT.BIN", "--type", "27C256", "-o", "OUT"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out,
                        "section 2  $4000-$7FFF  SECTION02.LGO SECTION02.FLM, only 10000 of "
                        "16384 bytes in the image, written padded with 0xFF"))
        << result.out;
    std::vector<uint8_t> logo = folder.read("OUT/SECTION02.LGO");
    std::vector<uint8_t> second = folder.read("OUT/SECTION02.FLM");
    // The first 8192 of the 10000 bytes fill the logo half completely, so no padding may appear in
    // it.
    EXPECT_TRUE(std::all_of(logo.begin(), logo.end(), [](uint8_t b) { return b == 0x12; }));
    // 10000 - 8192 = 1808 bytes are left for the film half: byte 1807 is the last from the image,
    // byte 1808 the first of the padding.
    EXPECT_EQ(second[1807], 0x12);
    EXPECT_EQ(second[1808], 0xFF);
    EXPECT_EQ(second.size(), 8192u);
}

// Other writers' HEX and S-records: other record lengths, segment and 32-bit addresses,
// S2 and S3 records, CR LF line ends, and 0xFF runs left out (gaps the reader fills).
TEST(ToolUnpack, SrecordConversionsReadBack) {
    // A missing srec_cat fails the test instead of skipping it, so the conversions cannot go
    // untested unnoticed.
    ASSERT_TRUE(test::onPath("srec_cat")) << "srec_cat (package srecord)";
    // Two address bytes reach 64 KiB, so they are used with the 27C256 and the 27C512 and not with
    // larger chips. The long records go to the formats' limits: 255 data bytes is the most an
    // Intel HEX length byte can say, and 250 data bytes with 4 of address and 1 of checksum make
    // 255, the most an S-record's count can say.
    const struct {
        const char* type;
        int sections;
        const char* options;
        bool gaps;
    } cases[] = {
        {"27C256", 2, "-intel -address-length=2 -obs=32", false},
        {"27C040", 32, "-intel -address-length=3 -obs=255", false},
        {"27C020", 16, "-intel -address-length=4 -obs=7 -crlf", false},
        {"27C512", 4, "-motorola -address-length=2 -obs=1", false},
        {"27C010", 8, "-motorola -address-length=3 -obs=64", false},
        {"27C040", 32, "-motorola -address-length=4 -obs=250 -crlf", false},
        {"27C010", 8, "-intel -obs=16", true},
        {"27C512", 4, "-motorola -address-length=4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.options);
        TempFolder folder;
        writeFiles(folder, c.sections);
        ASSERT_EQ(runTool({"eprom", "--type", c.type, "--manifest", "PAIRS.TXT", "-o", "IMAGE.BIN"})
                      .status,
                  0);
        // With the 0xFF runs of 16 bytes and more left out, what is there ends early too.
        test::ChildRun srecCat;
        srecCat.argv = {"srec_cat", "IMAGE.BIN", "-binary"};
        // srec_cat applies a filter to the input named before it, so this has to stand between the
        // input and -o.
        if (c.gaps) srecCat.argv.insert(srecCat.argv.end(), {"-unfill", "0xFF", "16"});
        srecCat.argv.insert(srecCat.argv.end(), {"-o", "IMAGE.TXT"});
        std::istringstream options(c.options);
        // The format options describe the output file, so they are added after its name.
        for (std::string word; options >> word;) srecCat.argv.push_back(word);
        srecCat.ownHome = false;
        test::ChildResult made = test::runChild(srecCat);
        ASSERT_EQ(made.status, 0) << made.err;
        // The type is given because an image whose last 0xFF run was left out ends early, and its
        // size no longer tells the chip.
        test::ToolResult result =
            runTool({"unpack", "IMAGE.TXT", "--type", c.type, "--names", "PAIRS.TXT", "-o", "OUT"});
        ASSERT_EQ(result.status, 0) << result.err;
        // Checked both ways: the note has to appear when there are gaps and must be absent when
        // there are none.
        EXPECT_EQ(result.out.find("filled with 0xFF") != std::string::npos, c.gaps) << result.out;
        expectOriginals(folder, "OUT");
        // The comparison is with the binary made before the conversion, so the bytes left out have
        // to come back as 0xFF at their own addresses.
        EXPECT_EQ(rebuilt(folder, "OUT", c.type, false), folder.read("IMAGE.BIN"));
    }
}

TEST(ToolUnpack, BadImagesRefusedWithNothingWritten) {
    // The checksum makes the record's bytes add up to 0 modulo 256: 0x10 for the length and 0x78
    // for the data 0 to 15 give 0x88, and 0x88 + 0x78 = 0x100.
    const std::string good = ":10000000000102030405060708090A0B0C0D0E0F78\n";
    const std::string end = ":00000001FF\n";
    // 2001 characters. The longest Intel HEX record has 255 data bytes and 5 others, two digits
    // each, which makes 521 with the colon.
    std::string longLine = ":" + std::string(2000, '0') + "\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"BAD.BIN", std::string(20000, '\x01'), {}, "BAD.BIN: 20000 bytes: no EPROM's size"},
        {"BAD.BIN", std::string(40000, '\x01'), {"--type", "27c256"}, "larger than the 27C256's"},
        {"EMPTY.BIN", "", {}, "EMPTY.BIN: the image is empty"},
        {"BAD.HEX",
         good + ":10001000000102030405060708090A0B0C0D0E0F79\n" + end,
         {},
         "BAD.HEX: line 2: checksum 79, the record's bytes give 68"},
        {"BAD.HEX",
         good + ":1000200000010203040506070809QA0B0C0D0E0F58\n" + end,
         {},
         "line 2: character 30, 'Q', is no hex digit"},
        {"BAD.HEX",
         "\n\n" + good + ":0F00000000\n" + end,
         {},
         "line 4: the record says 15 data bytes and holds 0"},
        {"BAD.HEX", good + good + end, {}, "line 2: address $0000 given again"},
        {"BAD.HEX", good + ":020000040008F2\n" + good + end, {}, "line 3: data at $80000"},
        {"BAD.HEX",
         ":020000040000FA\n" + good + ":020000040001F9\n" + good + end,
         {"--type", "27c512"},
         "line 4: data at $10000 (16 bytes), beyond the 27C512's 64 KiB"},
        {"BAD.HEX", good, {}, "line 1: the text ends without an end record"},
        {"BAD.HEX", good + ":00000006FA\n" + end, {}, "line 2: record type 06 is none"},
        {"BAD.HEX", good + "S00600004844521B\n" + end, {}, "line 2: a line of Intel HEX begins"},
        {"BAD.HEX", good + longLine + end, {}, "line 2: longer than any record"},
        {"BAD.S19",
         "S1130000000102030405060708090A0B0C0D0E0F74\nS5030002FA\nS9030000FC\n",
         {},
         "line 2: the count record says 2 data records, the text has 1"},
        {"BAD.S19",
         "S1130000000102030405060708090A0B0C0D0E0F73\nS9030000FC\n",
         {},
         "line 1: checksum 73, the record's bytes give 74"},
        {"BAD.S19",
         "S1130000000102030405060708090A0B0C0D0E0F74\nS4030000FC\n",
         {},
         "line 2: S4 is no S-record type"},
        {"BAD.S19",
         "S1130000000102030405060708090A0B0C0D0E0F74\n",
         {},
         "line 1: the text ends with neither a count record (S5, S6) nor an end record"},
        {"BAD.S19", "S00600004844521B\nS9030000FC\n", {}, "no data records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder folder;
        folder.write(c.name, textBytes(c.text));
        std::vector<std::string> args{"unpack", c.name, "-o", "OUT"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        test::ToolResult result = runTool(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // The one entry is the bad image itself, so neither the OUT folder nor a temporary file
        // was made.
        EXPECT_EQ(filesIn("."), 1) << "nothing written";
        test::ToolResult info = runTool({"info", c.name});
        // Cases with --type are bad for that chip, and info is called without it, so its status is
        // left open there; for the others it has to be 1.
        EXPECT_EQ(info.status, c.options.empty() ? 1 : info.status);
    }
}

// A 2 GiB file (sparse: it takes no room) is refused by its size before a byte is read.
TEST(ToolUnpack, HugeInputRefusedAtOnce) {
    TempFolder folder;
    { std::ofstream huge("HUGE.BIN", std::ios::binary); }
    // 2147483648 is one more than a signed 32-bit number holds, so the size in the message also
    // shows that it was carried in a wider type.
    std::filesystem::resize_file("HUGE.BIN", 2LL << 30);
    test::ToolResult result = runTool({"unpack", "HUGE.BIN", "-o", "OUT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("HUGE.BIN: 2147483648 bytes: larger than any image of an EPROM"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(folder.exists("OUT"));
}

// Whatever the length of a stream that tells no size, the reader pulls no more than the
// chip's bytes (binary) or the longest text a chip's image takes before it refuses it.
TEST(ImageReader, EndlessStreamsRefusedWithBoundedReads) {
    // Zero bytes for ever, and a record followed by blank lines for ever.
    for (const std::string& start : {std::string(1, '\0'), std::string(":00000003FD\n")}) {
        SCOPED_TRACE(start);
        long long pulled = 0;
        // A source with the size given as -1, for unknown. Each call fills all it is asked for and
        // so never signals an end; the first call lays the start over the filler. The start
        // decides how the stream reads: a colon makes it text, a zero byte binary.
        ImageInput endless{[&](uint8_t* into, size_t count) {
                               std::fill(into, into + count, start.size() > 1 ? '\n' : '\0');
                               if (pulled == 0) std::copy(start.begin(), start.end(), into);
                               pulled += static_cast<long long>(count);
                               return count;
                           },
                           -1};
        try {
            // The reader has to end this by throwing; a normal return is reported as a failure on
            // the next line.
            readEpromImage(endless);
            ADD_FAILURE() << "an endless stream was read";
        } catch (const ImageError& e) {
            EXPECT_EQ(e.kind, ImageError::tooLarge) << e.message;
        }
        // The binary limit is the size of the largest chip, the 27C040, with 32 sections of 16
        // KiB.
        long long limit = start.size() > 1 ? maxImageText : 512 * 1024;
        // More than the limit has to be pulled, since an image of just that size is still good and
        // only a further byte shows that the stream is longer.
        EXPECT_GT(pulled, limit);
        // Allows for reading in blocks: 64 KiB and 4096 bytes beyond the limit, so at most 593920
        // bytes for a binary stream.
        EXPECT_LE(pulled, limit + (64 << 10) + 4096);
    }
}

// An existing file is not replaced; --force replaces it.
TEST(ToolUnpack, NoFileReplacedWithoutForce) {
    TempFolder folder;
    writeFiles(folder, 1);
    ASSERT_EQ(
        runTool({"eprom", "--type", "27C128", "--manifest", "PAIRS.TXT", "-o", "IMAGE.BIN"}).status,
        0);
    const std::vector<uint8_t> kept{'k', 'e', 'p', 't'};
    folder.write("SECTION01.FLM", kept);
    // Without -o the files go into the current folder, where SECTION01.FLM already lies.
    test::ToolResult result = runTool({"unpack", "IMAGE.BIN"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("SECTION01.FLM: exists; unpack replaces no file"), std::string::npos)
        << result.err;
    EXPECT_EQ(folder.read("SECTION01.FLM"), kept);
    // The logo file was free to write and is still missing: the names are checked before the first
    // file is written, so a refusal leaves no half-unpacked image.
    EXPECT_FALSE(folder.exists("SECTION01.LGO"));
    result = runTool({"unpack", "IMAGE.BIN", "--force"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("SECTION01.FLM"), folder.read("A.FLM"));
    // A name in --names that would write outside the folder is refused.
    folder.write("EVIL.TXT", textBytes("../X.LGO ..\n"));
    // --force is given to show that it allows replacing files but not leaving the folder; the
    // refusal comes before OUT is made.
    result = runTool({"unpack", "IMAGE.BIN", "--names", "EVIL.TXT", "-o", "OUT", "--force"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no file name to write a section to"), std::string::npos)
        << result.err;
    EXPECT_FALSE(folder.exists("OUT"));
}

// A one-section image of A.LGO and A.FLM.
void writeOneSectionImage(const TempFolder& folder) {
    writeFiles(folder, 1);
    ASSERT_EQ(
        runTool({"eprom", "--type", "27C128", "--manifest", "PAIRS.TXT", "-o", "IMAGE.BIN"}).status,
        0);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// Names --names may not give: the manifest's own (it would take the half's place and list
// itself), and one name for two halves that differ, also a SECTIONnn name of a later
// section. Refused with nothing written.
TEST(ToolUnpack, NamesThatWouldClashRefused) {
    const struct {
        const char* names;
        const char* message;
    } cases[] = {
        {"MANIFEST.TXT X.FLM\n", "\"MANIFEST.TXT\": the manifest's own name"},
        {"X.LGO manifest.txt\n", "\"manifest.txt\": the manifest's own name"},
        {"X.LGO sub/Manifest.Txt\n", "\"sub/Manifest.Txt\": the manifest's own name"},
        {"X.LGO X.LGO\n", "X.LGO: named for two halves that differ (the second in section 1)"},
        {"X.LGO x.lgo\n", "x.lgo: named for two halves that differ (the second in section 1)"},
        {"SECTION02.LGO X.FLM\n",
         "SECTION02.LGO: named for two halves that differ (the second in section 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        TempFolder folder;
        writeFiles(folder, 2);
        folder.write("PAIRS.TXT", textBytes("A.LGO A.FLM\nA.FLM A.LGO\n"));
        ASSERT_EQ(
            runTool({"eprom", "--type", "27C256", "--manifest", "PAIRS.TXT", "-o", "IMAGE.BIN"})
                .status,
            0);
        folder.write("NAMES.TXT", textBytes(c.names));
        test::ToolResult result =
            runTool({"unpack", "IMAGE.BIN", "--names", "NAMES.TXT", "-o", "OUT"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("quenvard-tool: NAMES.TXT: " + std::string(c.message)),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(folder.exists("OUT"));
    }
}

// A link planted at an output name is never followed: without --force it is an existing
// name, with it the link itself gives way to the file. The file it named, the folder it
// points into and a name it dangles to stay as they were.
TEST(ToolUnpack, LinksAtOutputNamesReplacedNeverFollowed) {
    const struct {
        const char* name;
        const char* points;  // from OUT
        bool otherUser;      // planted by another user in a folder everyone may write to
    } cases[] = {
        {"SECTION01.LGO", "../victim/secret", false},
        {"SECTION01.FLM", "../victim/new", false},  // dangling
        {"MANIFEST.TXT", "", false},                // absolute: the victim's full path
        {"SECTION01.LGO", "../victim/secret", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.otherUser ? " (another user's)" : ""));
        TempFolder folder;
        writeOneSectionImage(folder);
        std::filesystem::create_directories("victim");
        std::filesystem::create_directories("OUT");
        const std::vector<uint8_t> secret = textBytes("secret\n");
        folder.write("victim/secret", secret);
        std::string points = *c.points ? c.points : (folder.path() / "victim/secret").string();
        std::string link = std::string("OUT/") + c.name;
        std::filesystem::create_symlink(points, link);
        if (c.otherUser) {
            // Only root can give a link away; CI runs as root.
            if (geteuid() != 0) GTEST_SKIP() << "needs root";
            ASSERT_EQ(lchown(link.c_str(), 4321, 4321), 0);
            std::filesystem::permissions("OUT", std::filesystem::perms::all);
        }
        test::ToolResult refused = runTool({"unpack", "IMAGE.BIN", "-o", "OUT"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(link + ": exists; unpack replaces no file (--force replaces)"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(namesIn("OUT"), (std::set<std::string>{c.name}));

        test::ToolResult forced = runTool({"unpack", "IMAGE.BIN", "-o", "OUT", "--force"});
        ASSERT_EQ(forced.status, 0) << forced.err;
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        EXPECT_EQ(folder.read("OUT/SECTION01.LGO"), folder.read("A.LGO"));
        EXPECT_EQ(folder.read("OUT/SECTION01.FLM"), folder.read("A.FLM"));
        EXPECT_EQ(namesIn("OUT"),
                  (std::set<std::string>{"SECTION01.LGO", "SECTION01.FLM", "MANIFEST.TXT"}));
        EXPECT_EQ(folder.read("victim/secret"), secret);
        EXPECT_EQ(namesIn("victim"), (std::set<std::string>{"secret"})) << "nor a temporary file";
    }
}

// Every output name is looked at before any file is written: what unpack cannot write, or
// may not replace, leaves the folder as it was. So does a write that fails (a size limit).
TEST(ToolUnpack, OutputNamesCheckedBeforeAnyIsWritten) {
    const struct {
        const char* planted;  // at OUT/SECTION01.FLM: "folder", "fifo", "file"
        bool force;
        long long sizeLimit;
        const char* message;
    } cases[] = {
        {"folder", false, -1, "OUT/SECTION01.FLM: cannot write: a folder"},
        {"folder", true, -1, "OUT/SECTION01.FLM: cannot write: a folder"},
        {"fifo", true, -1, "OUT/SECTION01.FLM: cannot write: neither a file nor a link"},
        {"file", false, -1, "OUT/SECTION01.FLM: exists; unpack replaces no file"},
        {"file", true, 4096, "OUT/SECTION01.LGO: cannot write: write failed; no file written"},
        {"", false, 4096, "OUT/SECTION01.LGO: cannot write: write failed; no file written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.planted) + (c.force ? " --force" : ""));
        TempFolder folder;
        writeOneSectionImage(folder);
        std::filesystem::create_directories("OUT");
        const std::vector<uint8_t> kept = textBytes("kept");
        std::string planted = c.planted;
        if (planted == "folder") std::filesystem::create_directories("OUT/SECTION01.FLM");
        if (planted == "fifo") {
            ASSERT_EQ(mkfifo("OUT/SECTION01.FLM", 0600), 0);
        }
        if (planted == "file") folder.write("OUT/SECTION01.FLM", kept);
        std::vector<std::string> args{QUENVARD_TOOL, "unpack", "IMAGE.BIN", "-o", "OUT"};
        if (c.force) args.push_back("--force");
        test::ChildRun run;
        run.argv = args;
        run.fileSizeLimit = c.sizeLimit;
        test::ChildResult result = test::runChild(run);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        std::set<std::string> expected;
        if (!planted.empty()) expected.insert("SECTION01.FLM");
        EXPECT_EQ(namesIn("OUT"), expected) << "nor a temporary file";
        if (planted == "file") {
            EXPECT_EQ(folder.read("OUT/SECTION01.FLM"), kept);
        }
    }
    // A file where the folder should be.
    TempFolder folder;
    writeOneSectionImage(folder);
    folder.write("OUT", textBytes("kept"));
    test::ToolResult result = runTool({"unpack", "IMAGE.BIN", "-o", "OUT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("OUT: cannot make the folder: a file has that name"),
              std::string::npos)
        << result.err;
    // A folder the run makes goes again when nothing is written.
    test::ChildRun limited;
    limited.argv = {QUENVARD_TOOL, "unpack", "IMAGE.BIN", "-o", "NEW/SUB"};
    limited.fileSizeLimit = 4096;
    EXPECT_EQ(test::runChild(limited).status, 1);
    EXPECT_FALSE(folder.exists("NEW"));
}

// Where putting a file in place fails once all are written (the file layer is told to fail
// there), the files the run added go again and the line names those that replaced others;
// the manifest, last, is never written without all its files.
TEST(UnpackOutput, PlacingFailureTakesBackWhatItAdded) {
    const struct {
        const char* failing;
        std::vector<std::string> existing;
        const char* message;
        std::set<std::string> left;
    } cases[] = {
        {"OUT/B.FLM", {}, "OUT/B.FLM: cannot write: write failed; no file written", {}},
        {"OUT/MANIFEST.TXT",
         {"A.LGO"},
         "OUT/MANIFEST.TXT: cannot write: write failed; written before it and kept: OUT/A.LGO "
         "(replaced)",
         {"A.LGO"}},
        {"OUT/B.FLM",
         {"MANIFEST.TXT", "A.LGO"},
         "OUT/B.FLM: cannot write: write failed; written before it and kept: OUT/A.LGO "
         "(replaced)",
         {"A.LGO", "MANIFEST.TXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        TempFolder folder;
        std::filesystem::create_directories("OUT");
        const std::vector<uint8_t> old = textBytes("old");
        for (const std::string& name : c.existing) folder.write("OUT/" + name, old);
        const std::vector<UnpackedFile> files{{"A.LGO", fileBytes(1)},
                                              {"A.FLM", fileBytes(2)},
                                              {"B.FLM", fileBytes(3)},
                                              {"MANIFEST.TXT", textBytes("A.LGO A.FLM\n")}};
        FaultPlan faults;
        faults.failPlace = c.failing;
        FileSystem fileSystem(faults);
        try {
            tool::writeUnpacked(fileSystem, "OUT", files);
            ADD_FAILURE() << "no failure";
        } catch (const tool::ToolError& e) {
            EXPECT_EQ(e.message, c.message);
        }
        EXPECT_EQ(namesIn("OUT"), c.left) << "nor a temporary file";
        if (c.left.count("A.LGO")) {
            EXPECT_EQ(folder.read("OUT/A.LGO"), fileBytes(1));
        }
        if (c.left.count("MANIFEST.TXT")) {
            EXPECT_EQ(folder.read("OUT/MANIFEST.TXT"), old);
        }
    }
}

TEST(ToolInfo, ImageLayoutWithCrcsAndPictures) {
    TempFolder folder;
    std::vector<uint8_t> logo(8192, 0);
    // 0x55 holds the bit pair 01 four times, which --show below prints as four "-" in a row 256
    // wide, the other 252 being ".".
    std::fill(logo.begin() + 2048, logo.begin() + 2048 + 8, 0x55);  // logo 1, a row of shade 1
    std::vector<uint8_t> film(8192, 0);
    // A frame takes 512 bytes, so 8192 bytes hold frames 0 to 15. 0xC0 has 11 as its top bit pair,
    // hence the shades 0 and 3 of frame 5. Frames 5, 6 and 7 are listed as the range 5-7, and 15
    // stands alone.
    film[512 * 5] = 0xC0;  // frame 5
    film[512 * 6] = 0xC0;
    film[512 * 7] = 0xC0;
    film[512 * 15] = 0x01;
    folder.write("L.LGO", logo);
    folder.write("F.FLM", film);
    ASSERT_EQ(runTool({"eprom", "--type", "27C256", "--format", "srec", "-o", "IMAGE.S19", "L.LGO",
                       "F.FLM"})
                  .status,
              0);
    // The same two files as a binary, built for the map that eprom prints: its CRCs are what info
    // has to find from the S-records.
    test::ToolResult map =
        runTool({"eprom", "--type", "27C256", "-o", "IMAGE.BIN", "L.LGO", "F.FLM"});
    test::ToolResult result = runTool({"info", "IMAGE.S19"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out,
                        "IMAGE.S19: S-records image, 27C256: 2 sections of 16 KiB, image 32768 "
                        "bytes"))
        << result.out;
    // The same addresses and CRCs as eprom's map; what each half holds instead of the names.
    for (std::string line : {"section 1  $0000-$3FFF", "section 2  $4000-$7FFF  erased (0xFF)",
                             "  $6000-$7FFF  film   crc32 B4293435  -"})
        EXPECT_TRUE(hasLine(result.out, line)) << line << "\n" << result.out;
    // Takes the line's start and the 14 characters after it: "crc32 " is 6 and the CRC 8 digits.
    // The CRCs thus come from eprom's own output and need not be written down here.
    auto crcLine = [&](const std::string& start) {
        size_t at = map.out.find("\n" + start);
        return map.out.substr(at + 1, start.size() + 14);
    };
    EXPECT_TRUE(hasLine(result.out, crcLine("  $0000-$1FFF  logos  ") + "  logos 1"));
    EXPECT_TRUE(hasLine(result.out, crcLine("  $2000-$3FFF  film   ") + "  frames 5-7 15"));
    EXPECT_NE(result.out.find(crcLine("image    $0000-$7FFF  ")), std::string::npos);

    result = runTool({"info", "--show", "IMAGE.S19"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out, "  logo 1: shades 0 1"));
    EXPECT_TRUE(hasLine(result.out, "    " + std::string(4, '-') + std::string(252, '.')));
    EXPECT_TRUE(hasLine(result.out, "  frame 5: shades 0 3"));

    // The same in the JSON document, held against its schema.
    result = runTool({"info", "--json", "IMAGE.S19"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // script reads it.
    std::ofstream("info.json") << result.out;
    test::ChildRun check;
    // The script holds the document against the schema and prints its values as lines of
    // path=value, which hasLine can then look for.
    check.argv = {"/usr/bin/python3", QUENVARD_SOURCE_DIR "/tests/scripts/check_json_schema.py",
                  QUENVARD_SOURCE_DIR "/dist/quenvard-info.schema.json", "info.json"};
    test::ChildResult leaves = test::runChild(check);
    ASSERT_EQ(leaves.status, 0) << leaves.err << result.out;
    // Appended, not "\"" + ...: GCC 12 warns falsely (-Wrestrict) at -O3 on the latter.
    std::string imageCrc = "/files/0/crc32=\"";
    // The start is 22 characters long and "crc32 " takes 6 more, so the 8 digits begin at 28.
    imageCrc.append(crcLine("image    $0000-$7FFF  ").substr(28)).append("\"");
    // Indexes in the paths count from 0: sections/1 is the "section 2" of the text, halves/1 is
    // the film half, and pictures/5 in it is frame 5.
    for (const std::string& line : std::vector<std::string>{
             "/files/0/type=\"eprom-image\"", "/files/0/encoding=\"s-records\"",
             "/files/0/eprom=\"27C256\"", "/files/0/sections/0/halves/0/pictures/1/empty=false",
             "/files/0/sections/0/halves/1/pictures/5/shades=[0, 3]",
             "/files/0/sections/1/erased=true", "/files/0/sections/1/halves/1/crc32=\"B4293435\"",
             "/files/0/sections/1/halves/1/pictures=[]", imageCrc})
        EXPECT_TRUE(hasLine(leaves.out, line)) << line << "\n" << leaves.out;
}

}  // namespace
}  // namespace qv
