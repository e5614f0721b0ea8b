#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "platform/history_place.h"

namespace qv::tool {

struct HistoryArgs {
    std::optional<long long> restore;  // entry N of the list, 1 the newest; none: list only
    std::string output;
};

// Lists the session history (newest first: time, folder, how it ended, which logos or frames
// hold something), or writes entry N out as a logo/film file.
void runHistory(const HistoryArgs& args, const StatePlaces& places, std::ostream& out);

}  // namespace qv::tool
