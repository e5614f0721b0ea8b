#pragma once
// The tool's import run on fuzzed bytes: taken with a report, or refused with a message that
// names the file; the store keeps shades 0..3.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "batch/tool_error.h"
#include "decoders/import_picture.h"
#include "fuzz_support.h"

namespace qv::fuzz {

// Options from a byte: logo, film, row 0, dither, fit, invert.
inline tool::ImportOptions importOptions(uint8_t pick) {
    tool::ImportOptions options;
    options.logo = pick & 3;
    options.film = (pick & 4) != 0;
    options.row0 = (pick & 8) != 0;
    options.dither = static_cast<tool::Dither>(((pick >> 4) & 3) % 3);
    options.fit = static_cast<tool::Fit>(((pick >> 6) & 1) ? 1 + (pick >> 7) : 0);
    options.invert = pick == 0xFF;
    if (options.film) options.logo = 0;
    return options;
}

inline void importAny(const uint8_t* data, size_t size, const std::vector<uint8_t>& prefix) {
    if (size == 0) return;
    std::vector<uint8_t> bytes(prefix);
    bytes.insert(bytes.end(), data + 1, data + size);
    PictureStore store;
    fillPattern(store);
    try {
        std::vector<std::string> report =
            tool::importPicture("INPUT", bytes, importOptions(data[0]), store);
        require(!report.empty(), "an import without a report");
    } catch (const tool::ToolError& error) {
        require(error.message.rfind("INPUT", 0) == 0, "a refusal that names no file");
    }
    requireShades(store);
}

}  // namespace qv::fuzz
