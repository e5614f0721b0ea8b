#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qv::tool {

class JsonWriter;

// The base path of the font set the name means ("char/FIXRUND" for "char/FIXRUND.FN2"), or
// "" when it is no font set: neither one of its files nor a base name with a .FN1 file. A
// name in "char/" is looked for where the editor finds its font sets: the current folder's
// char/, else the one installed with the program in `programFolder`.
std::string fontSetBase(const std::string& name, const std::string& programFolder);

struct FontSetFacts {
    struct File {
        std::string extension;  // ".FN1"
        std::string path;       // as found, in its letter case
        bool present = false;
        size_t bytes = 0;
    };
    struct Size {
        const char* name;  // "large", "medium", "small"
        int side;          // a glyph's width and height in pixels
        int present = 0;   // codes with a glyph
        std::vector<char> missing;
    };
    std::string base;
    std::vector<File> files;
    std::vector<Size> sizes;
};
static constexpr int fontSetCodes = 64;  // 32..95

// For each size, how many of the codes 32..95 have a glyph, and which have none. A set
// without any of its files is an input error.
FontSetFacts readFontSet(const std::string& base);
void printFontSet(const FontSetFacts& set, std::ostream& out);
void writeFontSetJson(const FontSetFacts& set, JsonWriter& json);

}  // namespace qv::tool
