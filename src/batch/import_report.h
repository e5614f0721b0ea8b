#pragma once
#include <string>
#include <vector>

namespace qv::tool {

// "3" or "3..7".
std::string reportSpan(int first, int last);
// "640 x 480 pixels".
std::string reportSize(int width, int height);
// "NAME: 640 x 480 pixels", the name as it may go to a terminal.
std::string reportHead(const std::string& name, int width, int height);
// "columns 256..639", "rows 31", "store rows 1..31".
std::string reportColumns(int first, int last);
std::string reportRows(int first, int last);
std::string reportStoreRows(int first, int last);
// "clipped: columns 256..639, rows 31..479", or "nothing clipped".
std::string reportClipped(const std::vector<std::string>& parts);

}  // namespace qv::tool
