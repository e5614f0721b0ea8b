#pragma once
#include <string>

namespace qv {

// The folder that holds the running program, without a trailing "/"; empty when the system
// cannot tell.
std::string executableFolder();

}  // namespace qv
