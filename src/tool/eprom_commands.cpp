// The subcommands of EPROM images: eprom builds one, unpack reads one back.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/eprom_request.h"
#include "batch/image_command.h"
#include "batch/tool_files.h"
#include "eprom/image_reader.h"
#include "platform/tool_text.h"
#include "tool/subcommands.h"

namespace qv::tool {
namespace {

// Taken from the format table, so the check on --format accepts exactly the names listed there.
// The option's help text spells the names out by hand and has to be kept in step.
std::vector<std::string> formatOptions() {
    std::vector<std::string> options;
    for (const ImageFormatNames& names : imageFormats()) options.emplace_back(names.option);
    return options;
}

}  // namespace

// Only declares the options. CLI11 writes the parsed values into the request after this function
// has returned, so the request is shared: the returned function holds a reference to it and keeps
// it alive until the run.
SubcommandRun epromCommand(CLI::App& command) {
    auto ep = std::make_shared<EpromRequest>();
    command.description(
        toolText("An EPROM image from logo and film files, as the editor's \"e\" builds it, with "
                 "a layout map and CRC-32s on standard output"));
    command
        .add_option("-o,--output", ep->output,
                    toolText("The image to write; - writes standard output (the map then goes to "
                             "standard error)"))
        ->required();
    command
        .add_option("--type", ep->type,
                    toolText("EPROM type: 27C128, 27C256, 27C512, 27C010, 27C020, 27C040"))
        ->required();
    // Kept in a variable because FILES has to name it as the option it excludes. Neither of the
    // two is required here, so a command line with neither gets through the parse and on to
    // makeEprom.
    CLI::Option* manifestOption = command.add_option(
        "--manifest", ep->manifest,
        toolText("A file of pairs, one \"LOGO FILM\" a line; - reads standard input"));
    command
        .add_option("FILES", ep->files, toolText("LOGO FILM [LOGO FILM ...], one pair a section"))
        ->excludes(manifestOption);
    command.add_flag("--no-fill", ep->noFill,
                     toolText("No 0xFF after the last section: the editor's size"));
    // A wrong name is refused during the parse, as bad usage, before any file is read. Without the
    // option the request keeps its own default.
    command
        .add_option("--format", ep->format,
                    toolText("bin, ihex (Intel HEX) or srec (Motorola S-records)"))
        ->check(CLI::IsMember(formatOptions()));
    // The image is built in full before anything is written, so a failure in makeEprom leaves the
    // output untouched. The layout map follows only after the write has succeeded, and
    // reportStream moves it to standard error when the image goes to standard output.
    return [ep](const ToolContext& context) {
        EpromOutput out = makeEprom(*ep);
        writeOutput(ep->output, out.bytes, out.kind);
        reportStream(context, ep->output) << layoutMap(out.image);
    };
}

// Works as epromCommand does: the options fill a shared struct that the returned function keeps
// alive.
SubcommandRun unpackCommand(CLI::App& command) {
    auto un = std::make_shared<UnpackArgs>();
    command.description(toolText(
        "An EPROM image read back (binary, Intel HEX or S-records, told apart by content) into "
        "a logo file and a film file for each section, and a manifest that eprom --manifest "
        "builds the same image from"));
    command.add_option("IMAGE", un->image, toolText("The image; - reads standard input"))
        ->required();
    command.add_option(
        "-o,--output", un->folder,
        toolText("The folder to write into, made if need be; default the current one"));
    // No check is attached, so any text passes the parse and is judged only when the command runs.
    command.add_option(
        "--type", un->type,
        toolText("EPROM type, for an image that is not the chip's size: 27C128 ... 27C040"));
    command.add_option("--names", un->names,
                       toolText("A manifest whose names the sections' files take, in its order "
                                "(else SECTION01.LGO, SECTION01.FLM, ...)"));
    command.add_flag("--force", un->force,
                     toolText("Replace files of those names (a link itself, never what it names)"));
    // The output here is a folder, so no image bytes go to standard output and the stream is
    // passed directly, without reportStream.
    return [un](const ToolContext&) { runUnpack(*un, std::cout); };
}

}  // namespace qv::tool
