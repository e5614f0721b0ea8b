// quenvard-tool in the user's language: its messages, reports and help in German where the
// environment asks for German, English otherwise; what programs read stays English. Its help
// fits 79 columns, a mistake ends with its subcommand's usage, counts take the singular or
// plural, and chips are named as the table spells them.
#include <gtest/gtest.h>

#include <sstream>

#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/help_text.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using test::fileBytes;
using test::TempFolder;

// The tool in German as a user's shell runs it: C.UTF-8 exists on every glibc system, and
// gettext honours LANGUAGE in every locale but C and POSIX.
test::ToolResult runIn(const char* language, const std::vector<std::string>& arguments,
                       const char* locale = "C.UTF-8") {
    test::ChildRun run;
    run.argv = {QUENVARD_TOOL};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.ownHome = false;
    run.environment = {{"LC_ALL", locale}, {"LANGUAGE", language}};
    test::ChildResult child = test::runChild(run);
    return {child.status, child.out, child.err};
}

test::ToolResult runGerman(const std::vector<std::string>& arguments) {
    return runIn("de", arguments);
}

size_t characters(const std::string& line) {
    size_t n = 0;
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(ToolLanguage, GermanMessagesAndReports) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("B.FLM", fileBytes(2));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // a part of standard output, or nullptr
        const char* err;  // a part of standard error, or nullptr
    } cases[] = {
        {.args = {"info", "A.LGO"},
         .status = 0,
         .out = "A.LGO: Logodatei, 8192 Bytes\n  Logo 0: Schattierungen 0 1 2 3\n",
         .err = nullptr},
        {.args = {"eprom", "--type", "27C128", "-o", "C.BIN", "A.LGO", "B.FLM"},
         .status = 0,
         .out = "27C128: 1 Abschnitt zu 16 KiB, Abbild 16384 Bytes\nAbschnitt 1  $0000-$3FFF\n"
                "  $0000-$1FFF  Logos  crc32 ",
         .err = nullptr},
        {.args = {"info", "C.BIN"},
         .status = 0,
         .out = "C.BIN: Abbild (binär), 27C128: 1 Abschnitt zu 16 KiB, Abbild 16384 Bytes\n",
         .err = nullptr},
        {.args = {"info", "GONE.LGO"},
         .status = 1,
         .out = nullptr,
         .err = "quenvard-tool: GONE.LGO: Datei nicht gefunden\n"},
        {.args = {"eprom", "--type", "27X", "-o", "D.BIN", "A.LGO", "B.FLM"},
         .status = 2,
         .out = nullptr,
         .err = "quenvard-tool: --type 27X: unbekannter EPROM-Typ; zum Beispiel 27C256\n"
                "Aufruf: quenvard-tool eprom [OPTIONEN] [FILES...] (quenvard-tool eprom --help)\n"},
        {.args = {"export", "--scale", "40", "-o", "E.PNG", "A.LGO"},
         .status = 2,
         .out = nullptr,
         .err = "quenvard-tool: --scale: Wert 40 nicht im Bereich 1 bis 32\n"},
        {.args = {"--help"},
         .status = 0,
         .out = "  -h,--help                   Diese Hilfe",
         .err = nullptr},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        test::ToolResult result = runGerman(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.out) {
            EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
        }
        if (c.err) {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        }
    }
}

// LANG alone chooses as LC_ALL does, where neither LC_ALL nor LC_MESSAGES is set.
TEST(ToolLanguage, ChosenByLangToo) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    test::ChildRun run;
    run.argv = {QUENVARD_TOOL, "info", "A.LGO"};
    run.ownHome = false;
    run.environment = {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}};
    run.unset = {"LC_ALL", "LC_MESSAGES"};
    EXPECT_EQ(test::runChild(run).out.rfind("A.LGO: Logodatei, 8192 Bytes\n", 0), 0u);
    run.environment = {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}, {"LC_MESSAGES", "C"}};
    run.unset = {"LC_ALL"};
    EXPECT_EQ(test::runChild(run).out.rfind("A.LGO: logo file, 8192 bytes\n", 0), 0u);
}

// The C and POSIX locales keep the English whatever LANGUAGE says, as do languages without a
// catalogue; and what programs read is the same in every language.
TEST(ToolLanguage, EnglishWithoutACatalogueAndForWhatProgramsRead) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("B.FLM", fileBytes(2));
    const std::string english = "A.LGO: logo file, 8192 bytes\n";
    for (const char* locale : {"C", "POSIX"})
        EXPECT_EQ(runIn("de", {"info", "A.LGO"}, locale).out.rfind(english, 0), 0u) << locale;
    EXPECT_EQ(runIn("xx", {"info", "A.LGO"}).out.rfind(english, 0), 0u);

    ASSERT_EQ(test::runTool({"eprom", "--type", "27c256", "-o", "C.HEX", "--format", "ihex",
                             "A.LGO", "B.FLM", "A.LGO", "B.FLM"})
                  .status,
              0);
    test::ToolResult json = test::runTool({"info", "--json", "C.HEX", "A.LGO"});
    EXPECT_EQ(runGerman({"info", "--json", "C.HEX", "A.LGO"}).out, json.out);
    ASSERT_EQ(test::runTool({"unpack", "-o", "en", "C.HEX"}).status, 0);
    test::ToolResult german = runGerman({"unpack", "-o", "de", "C.HEX"});
    ASSERT_EQ(german.status, 0) << german.err;
    EXPECT_NE(german.out.find("Abschnitt 2  $4000-$7FFF  SECTION02.LGO SECTION02.FLM"),
              std::string::npos)
        << german.out;
    EXPECT_EQ(test::slurp(folder.path() / "de/MANIFEST.TXT"),
              test::slurp(folder.path() / "en/MANIFEST.TXT"));
    EXPECT_NE(test::slurp(folder.path() / "de/MANIFEST.TXT")
                  .find("quenvard-tool eprom --type 27C256 --format ihex"),
              std::string::npos);
}

// Every line of every help, in English and in German, fits a terminal's 79 columns.
TEST(ToolHelp, LinesFitSeventyNineColumns) {
    TempFolder folder;
    std::set<std::string> commands = test::helpCommands(test::runTool({"--help"}).out);
    ASSERT_GE(commands.size(), 7u);
    std::vector<std::vector<std::string>> helps = {{"--help"}};
    for (const std::string& command : commands) helps.push_back({command, "--help"});
    for (const char* language : {"en", "de"})
        for (const auto& args : helps) {
            SCOPED_TRACE(std::string(language) + " " + args[0]);
            test::ToolResult help = runIn(language, args);
            EXPECT_EQ(help.status, 0);
            std::istringstream lines(help.out);
            int count = 0;
            for (std::string line; std::getline(lines, line); ++count)
                EXPECT_LE(characters(line), 79u) << line;
            EXPECT_GT(count, 5);
        }
}

// A mistake in a subcommand's arguments ends with that subcommand's usage, one without a
// subcommand with the whole tool's.
TEST(ToolUsage, ErrorEndsWithItsSubcommandsUsage) {
    TempFolder folder;
    const std::string whole =
        "usage: quenvard-tool info|export|import|film|eprom|unpack|history [OPTIONS] ARGS "
        "(quenvard-tool COMMAND --help)\n";
    struct Case {
        std::vector<std::string> args;
        std::string usage;
    } cases[] = {
        {.args = {}, .usage = whole},
        {.args = {"bogus"}, .usage = whole},
        {.args = {"--bogus"}, .usage = whole},
        {.args = {"export", "--scale", "x", "A.LGO"},
         .usage = "usage: quenvard-tool export [OPTIONS] FILE (quenvard-tool export --help)\n"},
        {.args = {"history", "--restore", "1.5"},
         .usage = "usage: quenvard-tool history [OPTIONS] (quenvard-tool history --help)\n"},
        {.args = {"unpack"},
         .usage = "usage: quenvard-tool unpack [OPTIONS] IMAGE (quenvard-tool unpack --help)\n"},
        // Found out only when it runs.
        {.args = {"eprom", "--type", "27C256", "-o", "X.BIN"},
         .usage = "usage: quenvard-tool eprom [OPTIONS] [FILES...] (quenvard-tool eprom --help)\n"},
        {.args = {"history", "-o", "X.LGO"},
         .usage = "usage: quenvard-tool history [OPTIONS] (quenvard-tool history --help)\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        test::ToolResult result = test::runTool(c.args);
        EXPECT_EQ(result.status, 2);
        ASSERT_GE(result.err.size(), c.usage.size()) << result.err;
        EXPECT_EQ(result.err.substr(result.err.size() - c.usage.size()), c.usage);
        EXPECT_EQ(result.err.find("usage:"), result.err.rfind("usage:")) << result.err;
    }
}

// One section is "1 section"; a chip typed in small letters is named as the table spells it,
// in the map, the S-records' header and the read-back's report.
TEST(ToolReports, OneSectionAndTheChipAsTheTableSpellsIt) {
    TempFolder folder;
    folder.write("A.LGO", fileBytes(1));
    folder.write("B.FLM", fileBytes(2));
    test::ToolResult one = test::runTool(
        {"eprom", "--type", "27c128", "-o", "ONE.S19", "--format", "srec", "A.LGO", "B.FLM"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out.rfind("27C128: 1 section of 16 KiB, image 16384 bytes\n", 0), 0u) << one.out;
    EXPECT_EQ(test::slurp(folder.path() / "ONE.S19").rfind("S0", 0), 0u);
    // The header record holds "quenvard 27C128" in hex.
    EXPECT_NE(test::slurp(folder.path() / "ONE.S19").find("7175656E766172642032374331323"),
              std::string::npos);
    test::ToolResult two = test::runTool(
        {"eprom", "--type", "27c256", "--no-fill", "-o", "TWO.BIN", "A.LGO", "B.FLM"});
    EXPECT_EQ(two.out.rfind("27C256: 2 sections of 16 KiB, image 16384 bytes\n", 0), 0u) << two.out;
    test::ToolResult back = test::runTool({"unpack", "--type", "27c256", "-o", "out", "TWO.BIN"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out.rfind("TWO.BIN: binary, 27C256, 1 section\n", 0), 0u) << back.out;
    EXPECT_NE(back.out.find("--type 27C256 --no-fill"), std::string::npos) << back.out;
    test::ToolResult info = test::runTool({"info", "ONE.S19"});
    EXPECT_NE(info.out.find("27C128: 1 section of 16 KiB"), std::string::npos) << info.out;
    EXPECT_EQ(runGerman({"info", "TWO.BIN"}).out.find("1 Abschnitte"), std::string::npos);
}

}  // namespace
}  // namespace qv
