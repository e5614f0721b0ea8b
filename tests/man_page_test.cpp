// The manual pages say what the programs' --help says: the same options, and for
// quenvard-tool the same commands with the same options each; and man renders them cleanly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"
#include "support/help_text.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::helpCommands;
using test::helpOptions;
using test::slurp;
using Options = std::set<std::string>;

// What the command prints on standard output; its status must be 0.
std::string output(const std::vector<std::string>& argv) {
    test::ChildRun run;
    run.argv = argv;
    run.ownHome = false;
    run.outputFile = "help.txt";
    run.errorToOutput = true;
    EXPECT_EQ(test::runChild(run).status, 0) << argv[0];
    return slurp("help.txt");
}

// The long options of each part of a manual page: the text before the first .SS is "", each
// .SS NAME part is NAME. Options count where they head an entry (the line after .TP).
std::map<std::string, Options> pageOptions(const std::string& page) {
    static const std::regex dash(R"(\\-)"), option("--([a-z0-9][a-z0-9-]*)");
    std::map<std::string, Options> parts{{"", {}}};
    std::string part;
    bool tag = false;
    std::istringstream in(page);
    for (std::string text; std::getline(in, text);) {
        if (text.rfind(".SS ", 0) == 0) {
            part = text.substr(4);
            parts[part];
            continue;
        }
        if (tag) {
            std::string plain = std::regex_replace(text, dash, "-");
            for (std::sregex_iterator m(plain.begin(), plain.end(), option), end; m != end; ++m)
                parts[part].insert((*m)[1]);
        }
        tag = text == ".TP";
    }
    return parts;
}

const fs::path pages = fs::path(QUENVARD_SOURCE_DIR) / "dist/man";

TEST(ManPages, OptionsAreThoseOfThePrograms) {
    test::TempFolder folder;
    struct Program {
        std::string name, path;
    };
    for (const Program& p :
         {Program{"quenvard", QUENVARD_SDL}, Program{"quenvard-headless", QUENVARD_HEADLESS}}) {
        auto parts = pageOptions(slurp(pages / (p.name + ".1")));
        EXPECT_EQ(parts.size(), 1u) << p.name;
        EXPECT_EQ(parts[""], helpOptions(output({p.path, "--help"}))) << p.name;
    }
    const std::string tool = QUENVARD_TOOL;
    auto parts = pageOptions(slurp(pages / "quenvard-tool.1"));
    std::string help = output({tool, "--help"});
    EXPECT_EQ(parts[""], helpOptions(help));
    Options commands = helpCommands(help);
    Options documented;
    for (const auto& [name, options] : parts)
        if (!name.empty()) documented.insert(name);
    EXPECT_EQ(documented, commands);
    for (const std::string& command : commands) {
        Options options = helpOptions(output({tool, command, "--help"}));
        options.erase("help");  // said once for all commands
        EXPECT_EQ(parts[command], options) << command;
    }
}

TEST(ManPages, RenderWithoutWarnings) {
    test::TempFolder folder;
    for (const char* name :
         {"quenvard.1", "quenvard-tool.1", "quenvard-headless.1", "quenvard.5"}) {
        test::ChildRun man;
        man.argv = {"man", "--warnings", "-l", (pages / name).string()};
        man.ownHome = false;
        man.environment = {{"HOME", folder.path().string()}, {"MANWIDTH", "80"}};
        man.outputFile = "page.txt";
        man.errorFile = "warnings.txt";
        EXPECT_EQ(test::runChild(man).status, 0) << name;
        EXPECT_EQ(slurp("warnings.txt"), "") << name;
        EXPECT_GT(slurp("page.txt").size(), 1000u) << name;
    }
}

}  // namespace
}  // namespace qv
