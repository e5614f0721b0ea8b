#pragma once
#include <string>

#include "picture/editor.h"

namespace qv::test {

// The rules every command keeps; returns "" when they hold, else what is broken.
std::string brokenInvariant(const Editor& editor);

}  // namespace qv::test
