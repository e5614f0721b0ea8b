// The subcommands that describe: info (files, font sets, EPROM images) and history.
#include <iostream>
#include <memory>

#include "platform/tool_text.h"
#include "tool/history_command.h"
#include "tool/info.h"
#include "tool/subcommands.h"

namespace qv::tool {

// CLI11 keeps references to the fields bound here and fills them while parsing, after this
// function has returned. The options therefore live on the heap, and the returned closure shares
// their ownership; it must be kept until the command has run.
SubcommandRun infoCommand(CLI::App& command) {
    auto info = std::make_shared<InfoOptions>();
    command.description(toolText(
        "Describe logo/film files (size, shades of each logo or frame), font sets "
        "(char/NAME: which codes have glyphs in each size) and EPROM images (.BIN, .HEX, .S19, "
        ".SREC, .MOT: each section's halves, what they hold, their CRC-32s)"));
    command
        .add_option(
            "FILE", info->files,
            toolText("Logo/film files, font sets and EPROM images; - reads a logo/film file "
                     "from standard input"))
        ->required();
    command.add_flag("--film", info->film, toolText("Describe frames instead of logos"));
    command.add_flag("--json", info->json,
                     toolText("One JSON document on standard output (format \"quenvard-info\", "
                              "version 1; the manual page describes it)"));
    command.add_flag(
        "--show", info->show,
        toolText("Draw each picture as text, one character a cell (.-+# for shades 0..3)"));
    return [info](const ToolContext& context) {
        // The folder comes from the context rather than from an option, so it is filled in just
        // before the run.
        info->programFolder = context.programFolder;
        runInfo(*info, std::cout);
    };
}

// Follows the same pattern as infoCommand: the shared HistoryArgs outlives this call because the
// closure holds it.
SubcommandRun historyCommand(CLI::App& command) {
    auto history = std::make_shared<HistoryArgs>();
    command.description(toolText(
        "The session history the editor keeps (newest first: start time, mode, how it ended, "
        "which logos or frames hold something, folder), or one session written out"));
    // Both options may be left out; neither is marked as required here, and runHistory gets the
    // arguments as parsed.
    command.add_option("--restore", history->restore,
                       toolText("Write session N of the list (1 is the newest)"));
    command.add_option("-o,--output", history->output, toolText("The logo/film file to write"));
    return
        [history](const ToolContext& context) { runHistory(*history, context.places, std::cout); };
}

}  // namespace qv::tool
