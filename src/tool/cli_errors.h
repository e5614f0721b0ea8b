#pragma once
#include <CLI/CLI.hpp>
#include <string>

namespace qv::tool {

// CLI11's message for a mistake in the command line, in the user's language where it is one
// of those the tool's command line can make; CLI11's English otherwise.
std::string cliErrorText(const CLI::Error& error);

}  // namespace qv::tool
