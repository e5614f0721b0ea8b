#pragma once
#include "platform/history_place.h"

namespace qv::tool {

// Parses the command line and runs the subcommand; returns the exit status: 0 done, 1 bad
// input, 2 bad usage.
// `places` are where the session history may live, from the process's surroundings.
int runTool(int argc, char** argv, const StatePlaces& places);

}  // namespace qv::tool
