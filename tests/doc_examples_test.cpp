// The examples of the README, the tool's manual (docs/tool.md) and the manual pages run as
// written and end with status 0. Which blocks are examples to run:
// - Markdown: every ```sh block of the pages below but those in `notRun` (they build and
//   install the system or start the editor at the keyboard), all blocks of a page in order as
//   one bash script, so that a `cd` holds for the blocks after it;
// - manual pages: every .nf/.fi block of the section EXAMPLE or EXAMPLES, a page a script.
// Each script runs with bash -e in a temporary folder that holds the shipped samples, with
// HOME and XDG_STATE_HOME in a folder of its own and this build's programs first on PATH. The
// samples' installed path stands for samples/ of the source tree, and /path/to/quenvard for
// the source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/headless_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::slurp;

const fs::path source = QUENVARD_SOURCE_DIR;

struct NotRun {
    const char* page;
    const char* firstLine;  // the block's first line
    const char* why;
};
// clang-format off
const NotRun notRun[] = {
    {.page = "README.md", .firstLine = "/path/to/quenvard/scripts/run",
     .why = "installs packages, builds, starts the editor in a window"},
    {.page = "README.md", .firstLine = "/path/to/quenvard/scripts/test", .why = "the whole CI"},
    {.page = "README.md", .firstLine = "scripts/install-deps",
     .why = "installs packages as root, builds and installs a release"},
    {.page = "README.md", .firstLine = "sudo apt-get build-dep ./", .why = "builds the packages"},
    {.page = "README.md", .firstLine = "quenvard SUNSET.LGO",
     .why = "the editor in a window, at the keyboard"},
};
// clang-format on
const char* const markdownPages[] = {"README.md", "docs/tool.md"};
const char* const manPages[] = {"quenvard.1", "quenvard-tool.1", "quenvard-headless.1",
                                "quenvard.5"};

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The ```sh blocks of a Markdown page, each as its text.
std::vector<std::string> shellBlocks(const std::string& page) {
    std::vector<std::string> blocks;
    std::istringstream in(page);
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (!inBlock && line == "```sh") {
            inBlock = true;
            blocks.emplace_back();
        } else if (inBlock && startsWith(line, "```")) {
            inBlock = false;
        } else if (inBlock) {
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

// The lines of the .nf/.fi blocks in a manual page's EXAMPLE(S) section, as a shell reads them.
std::string manExamples(const std::string& page) {
    static const std::regex section(R"(^\.SH "?EXAMPLES?"?$)");
    std::string script;
    std::istringstream in(page);
    bool inSection = false, inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (startsWith(line, ".SH")) inSection = std::regex_match(line, section);
        if (!inSection) continue;
        if (line == ".nf") {
            inBlock = true;
        } else if (line == ".fi") {
            inBlock = false;
        } else if (inBlock) {
            for (const auto& [roff, plain] : {std::pair{"\\-", "-"}, std::pair{"\\(aq", "'"},
                                              std::pair{"\\(dq", "\""}, std::pair{"\\e", "\\"}})
                for (size_t at; (at = line.find(roff)) != std::string::npos;)
                    line.replace(at, std::string(roff).size(), plain);
            script += line + "\n";
        }
    }
    return script;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Runs the script in a folder holding the samples; "" when it ended with 0, else its trace.
std::string failureOf(const std::string& script) {
    test::TempFolder folder;
    for (const auto& sample : fs::directory_iterator(source / "samples"))
        if (sample.path().extension() != ".sh" && sample.path().extension() != ".py")
            fs::copy_file(sample.path(), folder.path() / sample.path().filename());
    std::string text =
        replaced(script, "/usr/share/quenvard/samples", (source / "samples").string());
    text = replaced(text, "/path/to/quenvard", source.string());
    test::ChildRun run;
    run.argv = {"bash", "-e", "-x", "-c", text};
    const char* path = std::getenv("PATH");
    run.environment = {{"PATH", std::string(QUENVARD_BUILD_DIR) + ":" + (path ? path : "")}};
    run.outputFile = "trace.txt";
    run.errorToOutput = true;
    int status = test::runChild(run).status;
    if (status == 0) return "";
    // The end of the trace: the command that failed and what it said.
    std::string trace = slurp("trace.txt");
    constexpr size_t shown = 1500;
    if (trace.size() > shown) trace = "..." + trace.substr(trace.size() - shown);
    return "status " + std::to_string(status) + ":\n" + trace;
}

TEST(DocExamples, MarkdownBlocksRunAsWritten) {
    std::set<std::string> classified;
    for (const char* name : markdownPages) {
        std::string script;
        for (const std::string& block : shellBlocks(slurp(source / name))) {
            bool skipped = false;
            for (const NotRun& n : notRun) {
                if (name == std::string(n.page) && startsWith(block, n.firstLine)) {
                    skipped = true;
                    classified.insert(n.firstLine);
                }
            }
            if (!skipped) script += block;
        }
        EXPECT_NE(script, "") << name;
        EXPECT_EQ(failureOf(script), "") << name;
    }
    for (const NotRun& n : notRun)
        EXPECT_TRUE(classified.count(n.firstLine)) << n.page << ": no block " << n.firstLine;
}

TEST(DocExamples, ManPageExamplesRunAsWritten) {
    int pagesWithExamples = 0;
    for (const char* name : manPages) {
        std::string script = manExamples(slurp(source / "dist/man" / name));
        if (script.empty()) continue;
        ++pagesWithExamples;
        EXPECT_EQ(failureOf(script), "") << name;
    }
    EXPECT_GE(pagesWithExamples, 2);
}

}  // namespace
}  // namespace qv
