/*
 * Builds the command line, runs the chosen subcommand and turns its outcome into an exit status.
 * Each table entry declares its options on its own CLI11 command and hands back a function to run
 * later, so parsing is complete before any work starts. Parse mistakes end in CLI11's exit with
 * the message text set here, while failures during the run go through reportFailure. The context
 * with the quiet flag is filled by the parse and then passed to the run function.
 */
#include "tool/cli.h"

#include <iostream>
#include <new>
#include <vector>

#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "platform/file_error.h"
#include "platform/program_info.h"
#include "platform/tool_text.h"
#include "tool/cli_errors.h"
#include "tool/help_format.h"
#include "tool/subcommands.h"

namespace qv::tool {
namespace {

// declare is called for every subcommand on every start, run or not, so it should only add
// options; the work belongs in the function it returns.
struct Subcommand {
    const char* name;
    SubcommandRun (*declare)(CLI::App& command);
};

// In the order the help lists them.
// clang-format off
constexpr Subcommand kSubcommands[] = {
    {"info",    infoCommand},
    {"export",  exportCommand},
    {"import",  importCommand},
    {"film",    filmCommand},
    {"eprom",   epromCommand},
    {"unpack",  unpackCommand},
    {"history", historyCommand},
};
// clang-format on

// The usage line after a mistake: the subcommand's, or the whole tool's without one.
std::string usageLine(const CLI::App& app) {
    // CLI11 lists here the subcommands met while parsing, so the list is empty when the mistake
    // came before one was named.
    std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty()) {
        std::string commands;
        for (const Subcommand& subcommand : kSubcommands)
            commands += (commands.empty() ? "" : "|") + std::string(subcommand.name);
        return toolText(
                   "usage: quenvard-tool {commands} [OPTIONS] ARGS (quenvard-tool COMMAND "
                   "--help)",
                   {{"commands", commands}}) +
               "\n";
    }
    const CLI::App& command = *chosen.front();
    return toolText(
               "usage: {synopsis} (quenvard-tool {command} --help)",
               {{"synopsis", HelpFormatter().synopsis(command)}, {"command", command.get_name()}}) +
           "\n";
}

// A stream without a buffer discards whatever is written to it.
std::ostream silent(nullptr);

// The failure's line; a mistake in the command line ends with the usage.
int reportFailure(const CLI::App& app) {
    // Output already written goes out first, so that the error line comes after it where both
    // streams share a terminal.
    std::cout.flush();
    // No exception is passed in, so reportFailure has to be called from inside a catch handler,
    // while the failure is still the current one.
    ToolError failure = currentFailure();
    std::cerr << failure.message << "\n";
    if (failure.status == status::badUsage) std::cerr << usageLine(app);
    return failure.status;
}

}  // namespace

// When the output itself goes to standard output, the report moves to standard error so that it
// does not mix with the file's bytes.
std::ostream& reportStream(const ToolContext& context, const std::string& output) {
    if (context.quiet) return silent;
    return output == standardStream ? std::cerr : std::cout;
}

// CLI11's range includes both ends: a count of 8 accepts 0 to 7.
CLI::Validator indexRange(int count) {
    return CLI::Range(0, count - 1);
}

int runTool(int argc, char** argv, const StatePlaces& places, const std::string& programFolder) {
    ToolContext context{.quiet = false, .places = places, .programFolder = programFolder};
    CLI::App app{
        toolText("quenvard-tool: batch work on Quenvard's logo and film files, pictures and EPROM "
                 "images"),
        "quenvard-tool"};
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    // CLI11 subcommands copy the formatter, option defaults, failure message and fallthrough from
    // their parent when they are added, so these settings have to come before the loop below.
    app.option_defaults()->group(toolText("Options"));
    app.set_help_flag("-h,--help", toolText("Print this help message and exit"));
    // One subcommand at most here, so that an unknown option is named before a missing
    // subcommand; none is a usage error below.
    app.require_subcommand(0, 1);
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return toolPrefix + cliErrorText(e) + "\n" + usageLine(*failed);
    });
    app.set_version_flag("--version", versionText("quenvard-tool"),
                         toolText("Print the version and licence"));
    app.add_flag(
        "-q,--quiet", context.quiet,
        toolText("No reports (the import's, the EPROM layout map), only the files and errors"));
    // -q may stand after the subcommand too.
    app.fallthrough();

    struct Declared {
        CLI::App* command;
        SubcommandRun run;
    };
    std::vector<Declared> declared;
    for (const Subcommand& subcommand : kSubcommands) {
        CLI::App* command = app.add_subcommand(subcommand.name);
        command->group(toolText("Subcommands"));
        command->set_help_flag("-h,--help", toolText("Print this help message and exit"));
        declared.push_back({command, subcommand.declare(*command)});
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // For help and version exit prints the text and returns 0. For a real mistake it prints
        // the failure message, and CLI11's own code is replaced by the tool's bad usage status.
        int code = app.exit(e);
        return code == 0 ? status::ok : status::badUsage;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << toolPrefix << toolText("a subcommand is required") << "\n" << usageLine(app);
        return status::badUsage;
    }
    try {
        // A command converts to true only if it was met on the command line, and at most one can
        // be, so one function runs at most. Exceptions other than the three types caught below
        // leave runTool.
        for (const Declared& d : declared)
            if (*d.command) d.run(context);
    } catch (const ToolError&) {
        return reportFailure(app);
    } catch (const FileError&) {
        return reportFailure(app);
    } catch (const std::bad_alloc&) {
        return reportFailure(app);
    }
    return status::ok;
}

}  // namespace qv::tool
