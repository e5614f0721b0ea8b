// The bash completion of quenvard-tool, loaded in bash: it offers the commands, each command's
// options as its --help lists them, the EPROM types and formats of the tool's tables, and the
// files each command reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "eprom/eprom_types.h"
#include "eprom/image_reader.h"
#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/help_text.h"
#include "support/tool_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Words = std::set<std::string>;

const std::string completion = QUENVARD_SOURCE_DIR "/dist/bash-completion/quenvard-tool";

// What the completion offers for the command line `words`, the last word being completed.
Words completions(const std::vector<std::string>& words) {
    test::ChildRun run;
    // The script path becomes $0 and the words become "$@", so the words must follow it in argv.
    // The shell variables are those bash sets for a completion function: for "quenvard-tool",
    // "info", "" there are three words, COMP_CWORD is 2 and the cursor stands at the end of the
    // line. The two --no options keep startup files of the user from adding completions.
    run.argv = {"bash",
                "--norc",
                "--noprofile",
                "-c",
                "source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1));"
                " COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}; _quenvard_tool;"
                " printf '%s\\n' \"${COMPREPLY[@]}\"",
                completion};
    run.argv.insert(run.argv.end(), words.begin(), words.end());
    // The path is relative, so callers create a TempFolder first.
    run.outputFile = "completions.txt";
    EXPECT_EQ(test::runChild(run).status, 0);
    Words offered;
    std::istringstream in(test::slurp("completions.txt"));
    // With nothing offered, printf still writes one blank line, which must not count as an offer.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

TEST(Completion, CommandsTypesFormatsAndFiles) {
    test::TempFolder folder;
    // The mixed case of the endings checks that they match in either case. No expected list holds
    // notes.txt.
    for (const char* name : {"A.LGO", "b.flm", "pic.png", "Chip.HEX", "notes.txt"})
        folder.write(name, {1});
    fs::create_directory("out");
    // Taken from the tables themselves, so a type or format added there is expected of the
    // completion at once. The "27C0" case below is spelled out and needs changing by hand.
    Words types, formats;
    for (const EpromType& type : epromTypes) types.insert(type.name);
    for (const ImageFormatNames& format : imageFormats()) formats.insert(format.option);
    struct Case {
        std::vector<std::string> words;
        Words offered;
    };
    // An empty last word asks for everything that fits the position, and a partial one filters by
    // its start. The cases with -q and --type before the last word check that options and their
    // values are not mistaken for the command or a file. After -o only the folder is expected.
    const Case cases[] = {
        {.words = {"quenvard-tool", ""},
         .offered = {"info", "export", "import", "film", "eprom", "unpack", "history"}},
        {.words = {"quenvard-tool", "-q", "e"}, .offered = {"eprom", "export"}},
        {.words = {"quenvard-tool", "eprom", "--type", ""}, .offered = types},
        {.words = {"quenvard-tool", "eprom", "--format", ""}, .offered = formats},
        {.words = {"quenvard-tool", "unpack", "x.bin", "--type", "27C0"},
         .offered = {"27C010", "27C020", "27C040"}},
        {.words = {"quenvard-tool", "import", "pic.png", "--dither", ""},
         .offered = {"none", "floyd-steinberg", "ordered"}},
        {.words = {"quenvard-tool", "info", ""}, .offered = {"A.LGO", "b.flm", "Chip.HEX", "out"}},
        {.words = {"quenvard-tool", "import", ""}, .offered = {"pic.png", "out"}},
        {.words = {"quenvard-tool", "eprom", "--type", "27C128", ""},
         .offered = {"A.LGO", "b.flm", "out"}},
        {.words = {"quenvard-tool", "film", ""}, .offered = {"b.flm", "out"}},
        {.words = {"quenvard-tool", "unpack", "C"}, .offered = {"Chip.HEX"}},
        {.words = {"quenvard-tool", "unpack", "Chip.HEX", "-o", ""}, .offered = {"out"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += word + " ";
        EXPECT_EQ(completions(c.words), c.offered) << line;
    }
}

// Each command's long options as its --help lists them; --fit's values aside.
TEST(Completion, OptionsAreThoseOfTheHelp) {
    test::TempFolder folder;
    // The dashes are cut off to match the bare names that helpOptions returns: "--type" becomes
    // "type". Words with "=" are values offered ready-made and not options of their own.
    auto longOptions = [](const std::vector<std::string>& words) {
        Words options;
        for (const std::string& word : completions(words))
            if (word.rfind("--", 0) == 0 && word.find('=') == std::string::npos)
                options.insert(word.substr(2));
        return options;
    };
    test::ToolResult help = test::runTool({"--help"});
    EXPECT_EQ(longOptions({"quenvard-tool", "--"}), test::helpOptions(help.out));
    Words commands = test::helpCommands(help.out);
    // Guards the loop below: if no commands were found in the help text, it would compare nothing
    // and pass.
    EXPECT_EQ(commands.size(), 7u);
    for (const std::string& command : commands)
        EXPECT_EQ(longOptions({"quenvard-tool", command, "--"}),
                  test::helpOptions(test::runTool({command, "--help"}).out))
            << command;
}

}  // namespace
}  // namespace qv
