#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/picture_store.h"

namespace qv::test {

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real quenvard-tool in the current folder with these arguments.
ToolResult runTool(const std::vector<std::string>& arguments);

// A store whose cells, row 0 too, hold shades that differ from cell to cell.
PictureStore patternStore(uint32_t seed);
bool sameStore(const PictureStore& a, const PictureStore& b);

}  // namespace qv::test
