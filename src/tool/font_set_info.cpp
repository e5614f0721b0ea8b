/*
 * Reports which glyphs a set of lettering font files holds, as text or JSON. fontSetBase turns
 * what the user typed into the set's common path without extension, readFontSet loads the files
 * found under it and tests every code in three sizes, and the two writers only format the
 * resulting facts. A glyph counts as present when at least one of its pixels is not 0, so missing
 * files, short files and blank glyphs all show up as missing codes. The order large, medium, small
 * is shared by glyphOf, readFontSet and the printed names and has to stay the same in all three.
 */
#include "tool/font_set_info.h"

#include <array>
#include <cstdint>
#include <vector>

#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "files/store_file.h"
#include "lettering/font_folder.h"
#include "lettering/lettering_state.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/printable.h"
#include "platform/tool_text.h"
#include "tool/json_writer.h"

namespace qv::tool {
namespace {

// A record is a 32 x 32 block at two bits a pixel: 1024 pixels in 256 bytes.
constexpr int recordBytes = 256;
constexpr int firstCode = 32;
constexpr int codeCount = fontSetCodes;
constexpr int halfCodes = 32;  // codes 32..63 and 64..95
constexpr const char* extensions[] = {".FN1", ".FN2", ".FN3"};
constexpr int fileCount = 3;

// column, row and side give the glyph's square in pixels within its record, as the smaller sizes
// share records.
struct Glyph {
    int file;    // 0..2: .FN1, .FN2, .FN3
    int record;  // 0..31
    int column, row, side;
};

// Where each size keeps the glyph of a code.
Glyph glyphOf(int size, int code) {
    int low = code < 64;  // codes 32..63 sit in the lower half of the shared records
    // k runs from 0 to 31 within either half, so '!' (33) and 'A' (65) both have k = 1.
    int k = code - (low ? firstCode : firstCode + halfCodes);
    // Large glyphs fill a record each, the lower codes in .FN1 and the upper in .FN2. In .FN3 the
    // medium ones sit four to a record in records 0..15 and the small ones eight to a record in
    // 24..31. 'A' is thus record 1 of .FN2 when large, record 0 at column 16 when medium and
    // record 24 at column 8 when small; '!' shares the last two records, one glyph lower.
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
    // A file that was not found has empty contents and fails here for every glyph; a file cut
    // short loses only the records that are not complete.
    if (file.size() < start + recordBytes) return false;
    for (int r = 0; r < g.side; ++r)
        for (int c = 0; c < g.side; ++c)
            if (pixel(file.data() + start, g.column + c, g.row + r)) return true;
    return false;
}

// An empty result means that the name has none of the three extensions, each four characters long.
std::string stripExtension(const std::string& name) {
    for (const char* ext : extensions)
        if (hasExtension(name, ext)) return name.substr(0, name.size() - 4);
    return "";
}

}  // namespace

std::string fontSetBase(const std::string& given, const std::string& programFolder) {
    std::string name = inFontFolder(given, programFolder);
    std::string base = stripExtension(name);
    // A name with a font extension is accepted without looking whether the file exists;
    // readFontSet finds that out.
    if (!base.empty()) return base;
    FileSystem files;
    std::string first = withExtensionCase(files, name + extensions[0]);
    // A bare name counts as a font set only if its .FN1 exists, and an empty string tells the
    // caller that it is none. A set that has only .FN3 can therefore be named by that file but not
    // by its base.
    return files.exists(first) ? name : "";
}

FontSetFacts readFontSet(const std::string& base) {
    FileSystem files;
    std::array<std::vector<uint8_t>, fileCount> contents;
    FontSetFacts set;
    set.base = base;
    int found = 0;
    for (int f = 0; f < fileCount; ++f) {
        // The path is filled in even when the file turns out to be absent, so the JSON can still
        // show it.
        FontSetFacts::File file{extensions[f], withExtensionCase(files, base + extensions[f])};
        if (files.exists(file.path)) {
            contents[f] = readInput(file.path);
            file.present = true;
            file.bytes = contents[f].size();
            ++found;
        }
        set.files.push_back(file);
    }
    // One file of the three is enough. A partial set is reported with its gaps, and only a base
    // with no files at all is an error.
    if (found == 0) throw inputError(base, toolText("no font set files (.FN1, .FN2, .FN3)"));
    const FontSetFacts::Size sizes[] = {
        {"large", 32, 0, {}}, {"medium", 16, 0, {}}, {"small", 8, 0, {}}};
    for (int size = 0; size < 3; ++size) {
        FontSetFacts::Size facts = sizes[size];
        for (int code = firstCode; code < firstCode + codeCount; ++code) {
            Glyph g = glyphOf(size, code);
            // Large codes draw on two files, medium and small ones on the third, so without .FN2
            // only the large glyphs of codes 64..95 are lost.
            if (hasGlyph(contents[g.file], g))
                ++facts.present;
            else
                facts.missing.push_back(static_cast<char>(code));
        }
        set.sizes.push_back(facts);
    }
    return set;
}

void printFontSet(const FontSetFacts& set, std::ostream& out) {
    out << toolText("{name}: font set", {{"name", printable(set.base)}}) << "\n";
    for (const FontSetFacts::File& file : set.files) {
        if (file.present)
            out << "  " << printable(file.path) << ": "
                << byteCount(static_cast<long long>(file.bytes)) << "\n";
        else
            out << "  " << printable(set.base + file.extension) << ": " << toolText("missing")
                << "\n";
    }
    // Indexed by position in set.sizes, so there must be a name for each size readFontSet adds.
    // The padding lines up the colons.
    const char* sizeNames[] = {TT_("large  (32 x 32)"), TT_("medium (16 x 16)"),
                               TT_("small  (8 x 8)  ")};
    for (size_t size = 0; size < set.sizes.size(); ++size) {
        const FontSetFacts::Size& facts = set.sizes[size];
        out << "  " << toolText(sizeNames[size]) << ": "
            << toolText("{present} of {count} codes",
                        {{"present", facts.present}, {"count", codeCount}});
        if (!facts.missing.empty()) {
            out << toolText("; none for:");
            // A space would not be seen in the list, so it is written as a word.
            for (char code : facts.missing)
                out << " " << (code == ' ' ? toolText("space") : std::string(1, code));
        }
        out << "\n";
    }
}

// Unlike the printed report, this passes paths on as they are, without printable, and leaves its
// keys and size names untranslated, so that programs can rely on them.
void writeFontSetJson(const FontSetFacts& set, JsonWriter& json) {
    json.beginObject();
    json.key("type").value("font-set");
    json.key("path").value(set.base);
    json.key("files").beginArray();
    for (const FontSetFacts::File& file : set.files) {
        json.beginObject();
        json.key("extension").value(file.extension);
        json.key("path").value(file.path);
        json.key("present").value(file.present);
        json.key("bytes").value(file.bytes);
        json.endObject();
    }
    json.endArray();
    json.key("sizes").beginArray();
    for (const FontSetFacts::Size& facts : set.sizes) {
        json.beginObject();
        json.key("size").value(facts.name);
        json.key("side").value(facts.side);
        json.key("codes").value(codeCount);
        json.key("present").value(facts.present);
        json.key("missing").beginArray();
        // Each code is a string of one character, and the space stays a plain " " here.
        for (char code : facts.missing) json.value(std::string(1, code));
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

}  // namespace qv::tool
