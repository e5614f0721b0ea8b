#pragma once

namespace qv::tool {

// Parses the command line and runs the subcommand; returns the exit status: 0 done, 1 bad
// input, 2 bad usage.
int runTool(int argc, char** argv);

}  // namespace qv::tool
