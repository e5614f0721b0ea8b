#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <string>

#include "platform/history_place.h"

namespace qv::tool {

// What a subcommand's run takes from the command line as a whole and from the process.
struct ToolContext {
    bool quiet = false;         // -q: the commands' reports are left out; errors are not
    StatePlaces places;         // where the session history may live
    std::string programFolder;  // the running program's folder, "" unknown: installed font sets
};
// Runs a subcommand once the command line is read.
using SubcommandRun = std::function<void(const ToolContext&)>;

// quenvard-tool's subcommands, one function each, named in the table of cli.cpp: each gives
// its subcommand the description and options and returns what runs it.
SubcommandRun infoCommand(CLI::App& command);
SubcommandRun exportCommand(CLI::App& command);
SubcommandRun importCommand(CLI::App& command);
SubcommandRun filmCommand(CLI::App& command);
SubcommandRun epromCommand(CLI::App& command);
SubcommandRun unpackCommand(CLI::App& command);
SubcommandRun historyCommand(CLI::App& command);

// Where a command's report goes: standard error when standard output carries the file.
std::ostream& reportStream(const ToolContext& context, const std::string& output);
// The numbers 0 .. count - 1.
CLI::Validator indexRange(int count);
// The largest cell the pictures' writers draw, in pixels.
constexpr int maxScale = 32;

}  // namespace qv::tool
