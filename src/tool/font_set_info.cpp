#include "tool/font_set_info.h"

#include <array>
#include <cstdint>
#include <vector>

#include "files/store_file.h"
#include "lettering/font_folder.h"
#include "lettering/lettering_state.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace qv::tool {
namespace {

constexpr int recordBytes = 256;
constexpr int firstCode = 32;
constexpr int codeCount = 64;
constexpr int halfCodes = 32;  // codes 32..63 and 64..95
constexpr const char* extensions[] = {".FN1", ".FN2", ".FN3"};
constexpr int fileCount = 3;

struct Glyph {
    int file;    // 0..2: .FN1, .FN2, .FN3
    int record;  // 0..31
    int column, row, side;
};

// Where each size keeps the glyph of a code.
Glyph glyphOf(int size, int code) {
    int low = code < 64;  // codes 32..63 sit in the lower half of the shared records
    int k = code - (low ? firstCode : firstCode + halfCodes);
    switch (size) {
        case 0:
            return {low ? 0 : 1, k, 0, 0, glyphSize};
        case 1:
            return {2, k / 2, 16 * (k % 2), low ? 16 : 0, 16};
        default:
            return {2, 24 + k / 4, 8 * (k % 4), low ? 8 : 0, 8};
    }
}

// A record's pixel, packed as a block of a store file.
int pixel(const uint8_t* record, int column, int row) {
    return (record[storeFileOffset(column, row, 0)] >> storeFileShift(column)) & 3;
}

bool hasGlyph(const std::vector<uint8_t>& file, const Glyph& g) {
    size_t start = static_cast<size_t>(recordBytes) * g.record;
    if (file.size() < start + recordBytes) return false;
    for (int r = 0; r < g.side; ++r)
        for (int c = 0; c < g.side; ++c)
            if (pixel(file.data() + start, g.column + c, g.row + r)) return true;
    return false;
}

std::string stripExtension(const std::string& name) {
    for (const char* ext : extensions)
        if (hasExtension(name, ext)) return name.substr(0, name.size() - 4);
    return "";
}

}  // namespace

std::string fontSetBase(const std::string& name) {
    std::string base = stripExtension(name);
    if (!base.empty()) return base;
    FileSystem files;
    std::string first = withExtensionCase(files, name + extensions[0]);
    return files.exists(first) ? name : "";
}

void describeFontSet(const std::string& base, std::ostream& out) {
    FileSystem files;
    std::array<std::vector<uint8_t>, fileCount> contents;
    out << base << ": font set\n";
    int found = 0;
    for (int f = 0; f < fileCount; ++f) {
        std::string path = withExtensionCase(files, base + extensions[f]);
        if (!files.exists(path)) {
            out << "  " << base << extensions[f] << ": missing\n";
            continue;
        }
        contents[f] = readInput(path);
        ++found;
        out << "  " << path << ": " << contents[f].size() << " bytes\n";
    }
    if (found == 0) throw inputError(base, "no font set files (.FN1, .FN2, .FN3)");
    const char* sizeNames[] = {"large  (32 x 32)", "medium (16 x 16)", "small  (8 x 8)  "};
    for (int size = 0; size < 3; ++size) {
        std::string missing;
        int present = 0;
        for (int code = firstCode; code < firstCode + codeCount; ++code) {
            Glyph g = glyphOf(size, code);
            if (hasGlyph(contents[g.file], g)) {
                ++present;
            } else {
                missing += code == ' ' ? std::string(" space")
                                       : std::string(" ") + static_cast<char>(code);
            }
        }
        out << "  " << sizeNames[size] << ": " << present << " of " << codeCount << " codes";
        if (!missing.empty()) out << "; none for:" << missing;
        out << "\n";
    }
}

}  // namespace qv::tool
