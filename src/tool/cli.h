#pragma once
#include <string>

#include "platform/history_place.h"

namespace qv::tool {

// Parses the command line and runs the subcommand; returns the exit status: 0 done, 1 bad
// input, 2 bad usage.
// `places` are where the session history may live and `programFolder` the running program's
// folder (for the installed font sets), from the process's surroundings.
int runTool(int argc, char** argv, const StatePlaces& places, const std::string& programFolder);

}  // namespace qv::tool
