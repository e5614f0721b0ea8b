#include "tool/cli.h"

#include <iostream>
#include <new>
#include <vector>

#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "platform/file_error.h"
#include "platform/program_info.h"
#include "tool/subcommands.h"

namespace qv::tool {
namespace {

const char* const toolUsage =
    "usage: quenvard-tool info|export|import|film|eprom|unpack|history [OPTIONS] ARGS "
    "(quenvard-tool COMMAND --help)\n";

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

std::ostream silent(nullptr);

int reportFailure() {
    std::cout.flush();
    ToolError failure = currentFailure();
    std::cerr << failure.message << "\n";
    return failure.status;
}

}  // namespace

std::ostream& reportStream(const ToolContext& context, const std::string& output) {
    if (context.quiet) return silent;
    return output == standardStream ? std::cerr : std::cout;
}

CLI::Validator indexRange(int count) {
    return CLI::Range(0, count - 1);
}

int runTool(int argc, char** argv, const StatePlaces& places, const std::string& programFolder) {
    ToolContext context{.quiet = false, .places = places, .programFolder = programFolder};
    CLI::App app{
        "quenvard-tool: batch work on Quenvard's logo and film files, pictures and EPROM "
        "images"};
    // One subcommand at most here, so that an unknown option is named before a missing
    // subcommand; none is a usage error below.
    app.require_subcommand(0, 1);
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("quenvard-tool: ") + e.what() + "\n" + toolUsage;
    });
    app.set_version_flag("--version", versionText("quenvard-tool"),
                         "Print the version and licence");
    app.add_flag("-q,--quiet", context.quiet,
                 "No reports (the import's, the EPROM layout map), only the files and errors");
    // -q may stand after the subcommand too.
    app.fallthrough();

    struct Declared {
        CLI::App* command;
        SubcommandRun run;
    };
    std::vector<Declared> declared;
    for (const Subcommand& subcommand : kSubcommands) {
        CLI::App* command = app.add_subcommand(subcommand.name);
        declared.push_back({command, subcommand.declare(*command)});
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? status::ok : status::badUsage;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << "quenvard-tool: a subcommand is required\n" << toolUsage;
        return status::badUsage;
    }
    try {
        for (const Declared& d : declared)
            if (*d.command) d.run(context);
    } catch (const ToolError&) {
        return reportFailure();
    } catch (const FileError&) {
        return reportFailure();
    } catch (const std::bad_alloc&) {
        return reportFailure();
    }
    return status::ok;
}

}  // namespace qv::tool
