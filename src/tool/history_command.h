#pragma once
#include <ostream>
#include <string>

namespace qv::tool {

struct HistoryArgs {
    int restore = 0;  // entry N of the list, 1 the newest; 0: list only
    std::string output;
};

// Lists the session history (newest first: time, folder, how it ended, which logos or frames
// hold something), or writes entry N out as a logo/film file.
void runHistory(const HistoryArgs& args, std::ostream& out);

}  // namespace qv::tool
