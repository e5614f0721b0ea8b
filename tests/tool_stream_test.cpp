// quenvard-tool with pipes, special files and outputs that are inputs under another name: "-"
// for standard input and output, FIFOs and devices, a file-size limit, a closed pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "batch/tool_files.h"
#include "support/child_run.h"
#include "support/endless_zeros.h"
#include "support/headless_run.h"
#include "support/tool_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ChildResult;
using test::ChildRun;
using test::TempFolder;

// Builds the command line without starting it, so that a test can still set input, descriptors or
// limits before it hands the run to runChild.
ChildRun tool(std::vector<std::string> args) {
    ChildRun run;
    run.argv = {QUENVARD_TOOL};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    return run;
}

// Copied by iterators, so zero bytes inside a PNG or a logo file stay in the string and count in
// comparisons with the child's output.
std::string text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Lists the current folder without going down into subfolders. Tests compare the whole set, so a
// temporary file left behind fails them just as a missing output does.
std::set<std::string> entries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
}

// A.LGO, a PNG of it and an EPROM manifest in the current folder.
void writeInputs(const TempFolder& folder) {
    folder.write("A.LGO", tool::storeBytes(test::patternStore(3)));
    ASSERT_EQ(test::runTool({"export", "A.LGO", "-o", "A.PNG"}).status, 0);
    // One pair, "A.LGO A.LGO": two files of 8192 bytes make one section of 16 KiB, which is just
    // what a 27C128 holds.
    folder.write("PAIRS.TXT", {'A', '.', 'L', 'G', 'O', ' ', 'A', '.', 'L', 'G', 'O', '\n'});
}

// Each command with "-" gives what it gives with files: the output on standard output, what
// it reports on standard error when standard output carries the file.
TEST(ToolStreams, DashIsStandardInputAndOutput) {
    // A null input means that the child's standard input is left as ChildRun sets it up; a null
    // report means that standard error is not looked at.
    const struct {
        std::vector<std::string> streamed;   // with "-"
        const char* input;                   // the file standard input gets
        std::vector<std::string> withFiles;  // the same with files, the output to REF
        const char* report;                  // a line the command reports
    } cases[] = {
        {{"export", "-", "-o", "-"}, "A.LGO", {"export", "A.LGO", "-o", "REF"}, nullptr},
        {{"export", "A.LGO", "--logo", "2", "-o", "-"},
         nullptr,
         {"export", "A.LGO", "--logo", "2", "-o", "REF"},
         nullptr},
        {{"film", "-", "-o", "-"}, "A.LGO", {"film", "A.LGO", "-o", "REF"}, nullptr},
        {{"import", "-", "-o", "-"},
         "A.PNG",
         {"import", "A.PNG", "-o", "REF"},
         "standard input: 256 x 128 pixels"},
        {{"import", "A.PNG", "--into", "-", "--logo", "1", "-o", "-"},
         "A.LGO",
         {"import", "A.PNG", "--into", "A.LGO", "--logo", "1", "-o", "REF"},
         "clipped: rows 31..127"},
        {{"eprom", "--type", "27C128", "--manifest", "-", "-o", "-"},
         "PAIRS.TXT",
         {"eprom", "--type", "27C128", "-o", "REF", "A.LGO", "A.LGO"},
         "section 1  $0000-$3FFF"},
        {{"eprom", "--type", "27C256", "--format", "srec", "-o", "-", "-", "A.LGO"},
         "A.LGO",
         {"eprom", "--type", "27C256", "--format", "srec", "-o", "REF", "A.LGO", "A.LGO"},
         "erased (0xFF)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.streamed[0] + " " + c.streamed[1]);
        TempFolder folder;
        writeInputs(folder);
        // The run with files comes first and leaves REF, the bytes that the streamed run has to
        // match.
        ASSERT_EQ(test::runTool(c.withFiles).status, 0);
        ChildRun run = tool(c.streamed);
        if (c.input) run.input = text(folder.read(c.input));
        ChildResult result = runChild(run);
        EXPECT_EQ(result.status, 0) << result.err;
        // The whole of standard output is compared, so a single report line mixed into the file's
        // bytes would fail here.
        EXPECT_EQ(result.out, text(folder.read("REF")));
        if (c.report) {
            EXPECT_NE(result.err.find(c.report), std::string::npos) << result.err;
        }
    }
}

TEST(ToolStreams, InfoOfStandardInputAndStandardInputOnlyOnce) {
    TempFolder folder;
    writeInputs(folder);
    ChildRun info = tool({"info", "-"});
    info.input = text(folder.read("A.LGO"));
    ChildResult result = runChild(info);
    EXPECT_EQ(result.status, 0);
    // As for a file, but the name tells no kind.
    std::string fromFile = test::runTool({"info", "A.LGO"}).out;
    // The first line differs from the one for a file in its name and its kind, so it is held
    // against fixed text; the rest, from the first line end on, has to be the same for both.
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "standard input: logo/film file, 8192 bytes");
    EXPECT_EQ(result.out.substr(result.out.find('\n')), fromFile.substr(fromFile.find('\n')));

    // "-" meets "-" in different roles: as two files of info, as the picture and the --into file
    // of import, and as the first and third of eprom's four files.
    for (std::vector<std::string> twice :
         {std::vector<std::string>{"info", "-", "-"},
          {"import", "-", "--into", "-", "-o", "OUT"},
          {"eprom", "--type", "27C256", "-o", "OUT", "-", "A.LGO", "-", "A.LGO"}}) {
        ChildResult refused = runChild(tool(twice));
        // Status 2 stands for a command refused as it was given; an input that turns out bad gives
        // 1 in the tests below.
        EXPECT_EQ(refused.status, 2) << twice[0];
        EXPECT_NE(refused.err.find("standard input (-) can be read only once"), std::string::npos);
    }
    EXPECT_FALSE(folder.exists("OUT"));
}

// A logo or film file is read no further than its 8192 bytes, and a manifest no further than
// the pairs the largest EPROM holds: an endless standard input (zeros without end) and a manifest
// of 100,000 pairs are refused at once, in the memory of a run on small files. A file that tells
// its size may be longer; its first 8192 bytes count.
TEST(ToolStreams, InputsAreReadNoFurtherThanTheirFormatHolds) {
    TempFolder folder;
    writeInputs(folder);
    std::vector<uint8_t> longer = folder.read("A.LGO");
    longer.resize(10000, 0x55);
    folder.write("LONG.FLM", longer);
    std::string pairs = "# A.LGO twice a line\n";
    for (int n = 0; n < 32; ++n) pairs += "A.LGO A.LGO\n";
    folder.write("PAIRS32.TXT", {pairs.begin(), pairs.end()});
    for (int n = 32; n < 100000; ++n) pairs += "A.LGO A.LGO\n";
    folder.write("MANY.TXT", {pairs.begin(), pairs.end()});
    ASSERT_EQ(
        test::runTool({"eprom", "--type", "27C128", "-o", "IMAGE.BIN", "A.LGO", "A.LGO"}).status,
        0);
    const long small = runChild(tool({"info", "A.LGO"})).peakKiB;

    const std::string endless =
        "quenvard-tool: standard input: more than 8192 bytes: too large; "
        "a logo or film file has 8192 bytes\n";
    // Told by its content, an endless input is no logo or film file: read as a binary image,
    // no further than the largest chip.
    const std::string endlessImage =
        "quenvard-tool: standard input: more than 524288 bytes: larger than 512 KiB, the "
        "largest EPROM's (27C040)\n";
    const std::string many =
        "quenvard-tool: MANY.TXT: line 34: more than 32 pairs of files; the "
        "largest EPROM, the 27C040, holds 32 sections of 16 KiB\n";
    const struct {
        std::vector<std::string> args;
        bool endless;  // standard input: zeros without end; else this process's
        int status;
        std::string said;  // on standard error
    } cases[] = {
        {{"info", "-"}, true, 1, endlessImage},
        {{"export", "-", "-o", "OUT"}, true, 1, endless},
        {{"film", "-", "-o", "OUT"}, true, 1, endless},
        {{"import", "A.PNG", "--into", "-", "-o", "OUT"}, true, 1, endless},
        {{"eprom", "--type", "27C128", "-o", "OUT", "A.LGO", "-"}, true, 1, endless},
        {{"eprom", "--type", "27C128", "--manifest", "-", "-o", "OUT"},
         true,
         1,
         "quenvard-tool: standard input: more than 1048576 bytes: too large\n"},
        {{"eprom", "--type", "27C040", "--manifest", "MANY.TXT", "-o", "OUT"}, false, 1, many},
        {{"unpack", "IMAGE.BIN", "--names", "MANY.TXT", "-o", "OUT"}, false, 1, many},
        {{"eprom", "--type", "27C040", "--manifest", "PAIRS32.TXT", "-o", "OUT"}, false, 0, ""},
        {{"eprom", "--type", "27C128", "-o", "OUT", "A.LGO", "LONG.FLM"}, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() - 1]);
        ChildRun run = tool(c.args);
        std::optional<test::EndlessZeros> zeros;
        if (c.endless) {
            zeros.emplace("ZEROS");
            ASSERT_TRUE(zeros->made());
            run.inputFile = zeros->path();
        }
        ChildResult result = runChild(run);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.said);
        EXPECT_LT(result.peakKiB, small + 4096);
        EXPECT_EQ(folder.exists("OUT"), c.status == 0);
        fs::remove_all("OUT");
        fs::remove("ZEROS");
    }
    // One byte more than a logo file on a pipe is too large; the same in a file is shown.
    ChildRun pipe = tool({"export", "-", "-o", "OUT"});
    pipe.input = text(longer).substr(0, 8193);
    EXPECT_EQ(runChild(pipe).err, endless);
    std::string shown = test::runTool({"info", "LONG.FLM"}).out;
    EXPECT_EQ(shown.substr(0, shown.find('\n')),
              "LONG.FLM: film file, 10000 bytes (the editor reads the first 8192)");
}

// A pipe named on the command line, as a shell's <(...) gives it, is read to its end.
TEST(ToolStreams, PipeGivenByNameIsReadToItsEnd) {
    TempFolder folder;
    writeInputs(folder);
    int fds[2];
    // O_CLOEXEC keeps the write end out of the child. A copy left open there would hold the pipe
    // open, and the child would wait for an end that does not come.
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    std::vector<uint8_t> png = folder.read("A.PNG");
    // The whole picture is written before a reader exists, so it has to fit into the pipe's
    // buffer; a larger one would block the test here.
    ASSERT_EQ(write(fds[1], png.data(), png.size()), static_cast<ssize_t>(png.size()));
    // Closing the last write end is what lets the reader see the end of the file after the
    // buffered bytes.
    close(fds[1]);
    ChildRun run = tool({"import", "/dev/fd/" + std::to_string(fds[0]), "-o", "OUT.LGO"});
    // /dev/fd/N names a descriptor of the process that opens it, so the child must have this one
    // under the same number.
    run.inherited = {fds[0]};
    ChildResult result = runChild(run);
    close(fds[0]);
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(test::runTool({"import", "A.PNG", "-o", "REF.LGO"}).status, 0);
    EXPECT_EQ(folder.read("OUT.LGO"), folder.read("REF.LGO"));
}

// FIFOs and devices: read without waiting for a writer, written into and never replaced.
TEST(ToolStreams, SpecialFilesAreNeitherWaitedForNorReplaced) {
    // A plain open of a FIFO waits until the other end is opened too, so a tool that did that
    // would hang in these cases. A FIFO without a writer reads as empty, hence "0 bytes" and "byte
    // 0" in the messages.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {"info of a FIFO no one writes", {"info", "FIFO.LGO"}, 1, "FIFO.LGO: 0 bytes"},
        {"import of it", {"import", "FIFO.LGO", "-o", "OUT"}, 1, "FIFO.LGO: byte 0"},
        {"a manifest naming it",
         {"eprom", "--type", "27C128", "--manifest", "FIFOS.TXT", "-o", "OUT"},
         1,
         "FIFO.LGO: 0 bytes"},
        {"the FIFO as the manifest",
         {"eprom", "--type", "27C128", "--manifest", "FIFO.LGO", "-o", "OUT"},
         1,
         "FIFO.LGO: no pairs of files"},
        {"output into a FIFO no one reads",
         {"export", "A.LGO", "-o", "FIFO.LGO"},
         1,
         "FIFO.LGO: cannot write: a FIFO that nothing reads"},
        {"a folder as input", {"info", "DIR"}, 1, "DIR: is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeInputs(folder);
        ASSERT_EQ(mkfifo("FIFO.LGO", 0644), 0);
        fs::create_directory("DIR");
        // Reads "A.LGO FIFO.LGO": the first half is a good file, so the refusal has to come from
        // the FIFO as the second.
        folder.write("FIFOS.TXT",
                     {'A', '.', 'L', 'G', 'O', ' ', 'F', 'I', 'F', 'O', '.', 'L', 'G', 'O', '\n'});
        ChildResult result = runChild(tool(c.args));
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(fs::is_fifo("FIFO.LGO"));
        // Holds for the cases that name OUT: a failed input leaves no output, not even an empty
        // one.
        EXPECT_FALSE(folder.exists("OUT"));
    }
}

TEST(ToolStreams, ExistingFifoAndDeviceOutputsAreWrittenInto) {
    TempFolder folder;
    writeInputs(folder);
    ASSERT_EQ(test::runTool({"export", "A.LGO", "-o", "REF.PNG"}).status, 0);
    ASSERT_EQ(mkfifo("OUT.PNG", 0644), 0);
    // The reader must be there before the child starts, or the output would be refused as a FIFO
    // that nothing reads. O_NONBLOCK lets this open return though no writer exists yet.
    int reader = open("OUT.PNG", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ChildResult result = runChild(tool({"export", "A.LGO", "-o", "OUT.PNG"}));
    EXPECT_EQ(result.status, 0) << result.err;
    std::string got(65536, '\0');
    // The child has ended by now, so all it wrote is waiting in the pipe and one read fetches it,
    // up to the 65536 bytes of the buffer.
    ssize_t n = read(reader, got.data(), got.size());
    close(reader);
    // A failed read gives -1, which as a size would be enormous; it becomes an empty string and
    // the comparison reports it.
    got.resize(n < 0 ? 0 : static_cast<size_t>(n));
    EXPECT_EQ(got, text(folder.read("REF.PNG")));
    EXPECT_TRUE(fs::is_fifo("OUT.PNG"));
    EXPECT_EQ(entries(),
              (std::set<std::string>{"A.LGO", "A.PNG", "PAIRS.TXT", "REF.PNG", "OUT.PNG"}));

    // A null device of our own (making one needs root).
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod needs root";
    // GTEST_SKIP returns from the test, so this part runs only where the device node could be
    // made.
    result = runChild(tool({"export", "A.LGO", "-o", "null"}));
    EXPECT_EQ(result.status, 0) << result.err;
    struct stat st {};
    ASSERT_EQ(stat("null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // The type and the device number together show that the node is still the same device and no
    // regular file took its place.
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
}

TEST(ToolStreams, NoBinaryToATerminal) {
    TempFolder folder;
    writeInputs(folder);
    // The order is fixed: the terminal side can be opened only after grantpt and unlockpt on the
    // master. O_NOCTTY keeps it from becoming the test's own controlling terminal.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // Intel HEX is text and may go to a terminal; the PNG, the logo file and the binary image may
    // not.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"export", "A.LGO", "-o", "-"}, 2},
        {{"import", "A.PNG", "-o", "-"}, 2},
        {{"eprom", "--type", "27C128", "-o", "-", "A.LGO", "A.LGO"}, 2},
        {{"eprom", "--type", "27C128", "--format", "ihex", "-o", "-", "A.LGO", "A.LGO"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        ChildRun run = tool(c.args);
        run.standardOutput = terminal;
        // What reaches the terminal is read away, so that the child never waits on it.
        std::atomic<bool> ended{false};
        // 16 KiB in Intel HEX takes at least 32768 hex digits, so the child could fill the
        // terminal's buffer and block while runChild waits for it. The 50 ms limit on poll lets
        // the loop look at the flag even when nothing arrives.
        std::thread drain([master, &ended] {
            char buffer[4096];
            pollfd ready{master, POLLIN, 0};
            while (!ended) {
                if (poll(&ready, 1, 50) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
            }
        });
        ChildResult result = runChild(run);
        // Set before the join: the loop ends by this flag, and a join before it could wait for
        // ever.
        ended = true;
        drain.join();
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.status == 2) {
            EXPECT_NE(result.err.find("standard output: a terminal"), std::string::npos)
                << result.err;
        }
    }
    // Kept open through all the cases, since a master whose terminal side has no holder left gives
    // read errors instead of waiting for data.
    close(terminal);
    close(master);
}

// The output is refused when it is an input by another name, before anything is written.
TEST(ToolOutputs, NeverOntoAnInput) {
    const std::vector<std::vector<std::string>> cases = {
        {"export", "a.lgo", "-o", "A.LGO"},
        {"export", "./A.LGO", "-o", "A.LGO"},
        {"export", "A.LGO", "-o", "LINK.LGO"},
        {"export", "A.LGO", "-o", "HARD.LGO"},
        {"export", "A.LGO", "-o", "SUB/../A.LGO"},
        {"film", "a.Lgo", "-o", "LINK.LGO"},
        {"import", "A.PNG", "--into", "a.lgo", "-o", "A.LGO"},
        {"import", "a.png", "-o", "A.PNG"},
        {"eprom", "--type", "27C256", "-o", "HARD.LGO", "A.LGO", "B.FLM"},
        {"eprom", "--type", "27C256", "--manifest", "PAIRS.TXT", "-o", "./A.LGO"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1] + " -> " + args.back());
        TempFolder folder;
        writeInputs(folder);
        folder.write("B.FLM", tool::storeBytes(test::patternStore(4)));
        // SUB has to exist, or the path SUB/../A.LGO would lead nowhere.
        fs::create_directory("SUB");
        fs::create_symlink("A.LGO", "LINK.LGO");
        // A hard link has a path of its own that resolves to nothing else, so comparing resolved
        // paths cannot find this one; the file's identity has to be compared.
        fs::create_hard_link("A.LGO", "HARD.LGO");
        const std::vector<uint8_t> logo = folder.read("A.LGO"), png = folder.read("A.PNG");
        ChildResult result = runChild(tool(args));
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("is also an input"), std::string::npos) << result.err;
        EXPECT_EQ(folder.read("A.LGO"), logo);
        EXPECT_EQ(folder.read("A.PNG"), png);
        EXPECT_TRUE(fs::is_symlink("LINK.LGO"));
    }
}

// Standard output appending to an input, standard input read from the output.
TEST(ToolOutputs, StandardStreamsNeverAnInput) {
    TempFolder folder;
    writeInputs(folder);
    const std::vector<uint8_t> logo = folder.read("A.LGO");
    // With O_APPEND and no truncation, anything the child wrote would follow the old bytes and
    // show in the comparison below.
    int appending = open("A.LGO", O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appending, 0);
    ChildRun onto = tool({"export", "a.lgo", "-o", "-"});
    onto.standardOutput = appending;
    ChildResult result = runChild(onto);
    close(appending);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("standard output: is also an input"), std::string::npos)
        << result.err;
    EXPECT_EQ(folder.read("A.LGO"), logo);

    // Standard input as a file (`< A.LGO`) that is also the output.
    int reading = open("A.LGO", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reading, 0);
    // Here the input has no name at all: only the open descriptor tells that standard input and
    // A.LGO are one file.
    ChildRun from = tool({"import", "A.PNG", "--into", "-", "-o", "A.LGO"});
    from.standardInput = reading;
    result = runChild(from);
    close(reading);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("A.LGO: is also an input"), std::string::npos) << result.err;
    EXPECT_EQ(folder.read("A.LGO"), logo);
}

// Pictures the fuzzers made that once took gigabytes: refused with a message, in little memory.
TEST(ToolInputs, PicturesThatAskForTooMuchAreRefused) {
    TempFolder folder;
    fs::copy_file(QUENVARD_SOURCE_DIR "/tests/fixtures/tool/far-frame.gif", "far-frame.gif");
    for (const char* film : {"", "--film"}) {
        std::vector<std::string> args{"import", "far-frame.gif", "-o", "OUT.FLM"};
        // The empty string stands for the run without the option; passing it on would give the
        // tool an empty argument.
        if (*film) args.push_back(film);
        ChildResult result = runChild(tool(args));
        EXPECT_EQ(result.status, 1) << film;
        // 40259 x 14905 is 600,060,395 pixels, about 2.4 GB at four bytes each, so the refusal has
        // to come from the dimensions, before a frame of that size is allocated.
        EXPECT_NE(result.err.find("far-frame.gif: 40259 x 14905 pixels: too large"),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(folder.exists("OUT.FLM"));
    }
}

// A replaced output keeps its mode (and, as root, its owner and group); a link stays a link
// and the file it names is replaced; another hard link keeps the old bytes.
TEST(ToolOutputs, ReplacementKeepsWhatTheFileWas) {
    TempFolder folder;
    writeInputs(folder);
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    folder.write("PRIVATE.LGO", old);
    // Set by chmod after the file is written, so the umask of whoever runs the tests plays no
    // part.
    ASSERT_EQ(chmod("PRIVATE.LGO", 0600), 0);
    fs::create_directory("SUB");
    folder.write("SUB/TARGET.LGO", old);
    ASSERT_EQ(chmod("SUB/TARGET.LGO", 0640), 0);
    fs::create_symlink("SUB/TARGET.LGO", "LINK.LGO");
    // A chain of two links: LINK2.LGO leads to LINK.LGO and that to SUB/TARGET.LGO. Output to the
    // first has to reach the file at the end and leave both links.
    fs::create_symlink("LINK.LGO", "LINK2.LGO");
    folder.write("SHARED.LGO", old);
    fs::create_hard_link("SHARED.LGO", "OTHER.LGO");
    bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown("PRIVATE.LGO", 4321, 4322), 0);
    }

    for (const char* output : {"PRIVATE.LGO", "LINK2.LGO", "SHARED.LGO"}) {
        ChildResult result = runChild(tool({"import", "A.PNG", "-o", output}));
        ASSERT_EQ(result.status, 0) << output << result.err;
    }
    ASSERT_EQ(test::runTool({"import", "A.PNG", "-o", "REF.LGO"}).status, 0);
    const std::vector<uint8_t> expected = folder.read("REF.LGO");
    struct stat st {};
    ASSERT_EQ(stat("PRIVATE.LGO", &st), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
    EXPECT_EQ(folder.read("PRIVATE.LGO"), expected);
    EXPECT_TRUE(fs::is_symlink("LINK.LGO"));
    EXPECT_TRUE(fs::is_symlink("LINK2.LGO"));
    EXPECT_EQ(folder.read("SUB/TARGET.LGO"), expected);
    ASSERT_EQ(stat("SUB/TARGET.LGO", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.read("SHARED.LGO"), expected);
    // The old bytes under the other name show that a new file took the place of SHARED.LGO;
    // writing into the old one would have changed both names.
    EXPECT_EQ(folder.read("OTHER.LGO"), old);
    // No temporary file anywhere.
    EXPECT_EQ(entries(), (std::set<std::string>{"A.LGO", "A.PNG", "PAIRS.TXT", "PRIVATE.LGO", "SUB",
                                                "LINK.LGO", "LINK2.LGO", "SHARED.LGO", "OTHER.LGO",
                                                "REF.LGO"}));
    // Just TARGET.LGO: the replacement happened in this folder, so it is searched for leftovers
    // too.
    EXPECT_EQ(std::distance(fs::directory_iterator("SUB"), fs::directory_iterator()), 1);
}

// A write that the system refuses is a message and status 1, the old output stays whole.
TEST(ToolOutputs, RefusedWritesAreReported) {
    TempFolder folder;
    writeInputs(folder);
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    folder.write("OUT.LGO", old);
    ChildRun limited = tool({"import", "A.PNG", "-o", "OUT.LGO"});
    // Half of the 8192 bytes of a logo file, so the write fails on the way and not at the start.
    limited.fileSizeLimit = 4096;
    ChildResult result = runChild(limited);
    // Going over the limit raises SIGXFSZ, which by default kills the process; signal 0 shows that
    // the tool lived to report the error itself.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("OUT.LGO: cannot write: write failed"), std::string::npos)
        << result.err;
    EXPECT_EQ(folder.read("OUT.LGO"), old);

    // Standard output a pipe whose reader is gone (`... -o - | head -1`): the program ends
    // quietly of SIGPIPE, as filters do, whether it writes a file or a report.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "A.LGO", "-o", "-"},
          std::vector<std::string>{"eprom", "--type", "27C128", "A.LGO", "A.LGO", "-o", "-"},
          std::vector<std::string>{"info", "A.LGO"}}) {
        SCOPED_TRACE(args[0]);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        // The read end is gone before the child starts, so its first write to the pipe already
        // finds no reader.
        close(fds[0]);
        ChildRun closed = tool(args);
        closed.standardOutput = fds[1];
        result = runChild(closed);
        close(fds[1]);
        EXPECT_EQ(result.signal, SIGPIPE);
        EXPECT_EQ(result.err, "");
    }
    // The write that broke off at the limit left no partial temporary file either.
    EXPECT_EQ(entries(), (std::set<std::string>{"A.LGO", "A.PNG", "PAIRS.TXT", "OUT.LGO"}));
}

}  // namespace
}  // namespace qv
