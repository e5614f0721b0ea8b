#pragma once
#include <string>

namespace qv {

// What every program's --version prints: its name and version, the copyright and the licence.
std::string versionText(const std::string& program);

}  // namespace qv
