#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qv::tool {

struct InfoOptions {
    std::vector<std::string> files;
    bool film = false;  // frames instead of logos (a .FLM file shows frames anyway)
    bool show = false;  // each picture as text, one character a cell
    bool json = false;  // one JSON document (docs/info-schema.json) instead of text
};

// The JSON document's format name and version; the version grows by one with every change
// that a reader of an earlier version could misread (a field added is no such change).
constexpr const char* infoFormat = "quenvard-info";
constexpr int infoVersion = 1;

// A logo or film file: its size and, for each logo or frame, the shades it uses. A font set
// (char/NAME, or one of its files): which of the 64 codes have glyphs in each size. The JSON
// document is written only once every file has been read, so that a failure leaves nothing
// half written on standard output.
void runInfo(const InfoOptions& options, std::ostream& out);

}  // namespace qv::tool
