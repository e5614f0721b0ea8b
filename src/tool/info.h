#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qv::tool {

struct InfoOptions {
    std::vector<std::string> files;
    bool film = false;  // frames instead of logos (a .FLM file shows frames anyway)
    bool show = false;  // each picture as text, one character a cell
};

// A logo or film file: its size and, for each logo or frame, the shades it uses. A font set
// (char/NAME, or one of its files): which of the 64 codes have glyphs in each size.
void runInfo(const InfoOptions& options, std::ostream& out);

}  // namespace qv::tool
