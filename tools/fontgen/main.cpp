// quenvard-fontgen: makes a font set NAME.FN1, NAME.FN2, NAME.FN3 from a scalable font.
//
//   quenvard-fontgen --font FILE.ttf --name NAME [--out DIR] [--edge round|square|shadow]
//                    [--cap32 CELLS] [--cap16 CELLS] [--bold32 CELLS] [--bold16 CELLS]
//                    [--round32 CELLS] [--round16 CELLS] [--edge32 CELLS]
//                    [--slash32 CELLS] [--slash16 CELLS]
//
// The large (32-cell) and medium (16-cell) glyphs are rendered from the font; the small
// (8-cell) ones come from a table drawn by hand. Every glyph is a body in shade 2 inside an
// edge in shade 3, so that it reads over any picture the logo is keyed into.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "edge.h"
#include "lettering/glyph_record.h"
#include "render.h"
#include "small_glyphs.h"

namespace fontgen {
namespace {

constexpr uint8_t bodyShade = 2, edgeShade = 3;
constexpr int records = 32;
constexpr int firstCode = 32, lettersCode = 64;
// Layout of the third file: records 0 to 15 take the medium glyphs and 24 to 31 the small ones. No
// glyph is placed in 16 to 23, which are written as constructed.
constexpr int mediumFirst = 0, mediumRecords = 16, smallFirst = 24;

struct Options {
    std::string font, name, out = ".";
    EdgeKind edge = EdgeKind::round;
    int edge32 = 2;
    FitOptions large{32, 22, 3, 0, 0};
    FitOptions medium{16, 11, 1.5, 0, 0};
};

// Each array is indexed by code minus firstCode, so index 0 is the space and index 33 is code 65;
// main fills all 64 before writeSet reads them.
struct Glyphs {
    Bitmap large[64], medium[64], small[64];
};

using Record = qv::Glyph;

void place(Record& record, const Bitmap& body, const Bitmap& edge, int column, int row) {
    for (int y = 0; y < body.size; ++y)
        for (int x = 0; x < body.size; ++x) {
            // The body wins over the edge, and a cell in neither is written as 0, so the glyph's
            // whole square in the record is overwritten.
            uint8_t v = body.at(x, y) ? bodyShade : edge.at(x, y) ? edgeShade : 0;
            qv::setGlyphPixel(record, column + x, row + y, v);
        }
}

// The edge is computed inside the glyph's own square, and Bitmap drops cells beyond it. It
// therefore never spills into a neighbour in a shared record, but a body touching the border of
// its square has no rim there.
void placeGlyph(Record& record, const Bitmap& body, EdgeKind kind, int width, int column, int row) {
    place(record, body, edgeOf(body, kind, width), column, row);
}

// The file is the encoded records one after another, each glyphRecordBytes long, with no header. A
// path that can't be opened leaves the stream failed, so the check after the loop reports that
// too.
void writeFile(const std::string& path, const std::vector<Record>& content) {
    std::ofstream out(path, std::ios::binary);
    for (const Record& record : content) {
        uint8_t bytes[qv::glyphRecordBytes];
        qv::encodeGlyphRecord(record, bytes);
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeSet(const Options& o, const Glyphs& g) {
    const int mediumEdge = 1, smallEdge = 1;
    std::vector<Record> fn1(records), fn2(records), fn3(records);
    for (int k = 0; k < records; ++k) {
        placeGlyph(fn1[static_cast<size_t>(k)], g.large[k], o.edge, o.edge32, 0, 0);
        placeGlyph(fn2[static_cast<size_t>(k)], g.large[k + 32], o.edge, o.edge32, 0, 0);
    }
    // Medium: record r holds codes 64 + 2r, 65 + 2r above 32 + 2r, 33 + 2r.
    for (int r = mediumFirst; r < mediumRecords; ++r)
        for (int half = 0; half < 2; ++half) {
            Record& rec = fn3[static_cast<size_t>(r)];
            // For r = 1 and half = 1, upper is 64 + 2 + 1 - 32 = 35, code 67, and lower is 3, code
            // 35; both stand at column 16, at rows 0 and 16.
            int upper = lettersCode + 2 * r + half - firstCode, lower = 2 * r + half;
            placeGlyph(rec, g.medium[upper], o.edge, mediumEdge, 16 * half, 0);
            placeGlyph(rec, g.medium[lower], o.edge, mediumEdge, 16 * half, 16);
        }
    // Small: record 24 + k holds codes 64 + 4k .. 67 + 4k above 32 + 4k .. 35 + 4k.
    for (int k = 0; k < records - smallFirst; ++k)
        for (int m = 0; m < 4; ++m) {
            Record& rec = fn3[static_cast<size_t>(smallFirst + k)];
            // For k = 2 and m = 1, record 26 gets index 41 (code 73) at column 8, row 0, and index
            // 9 (code 41) below it at row 8.
            int upper = lettersCode + 4 * k + m - firstCode, lower = 4 * k + m;
            placeGlyph(rec, g.small[upper], o.edge, smallEdge, 8 * m, 0);
            placeGlyph(rec, g.small[lower], o.edge, smallEdge, 8 * m, 8);
        }
    const std::string base = o.out + "/" + o.name;
    writeFile(base + ".FN1", fn1);
    writeFile(base + ".FN2", fn2);
    writeFile(base + ".FN3", fn3);
}

EdgeKind edgeKind(const std::string& name) {
    if (name == "round") return EdgeKind::round;
    if (name == "square") return EdgeKind::square;
    if (name == "shadow") return EdgeKind::shadow;
    throw std::runtime_error("unknown edge " + name);
}

Options parse(int argc, char** argv) {
    Options o;
    using Setter = std::function<void(const std::string&)>;
    // The setters hold references to o and so serve only inside this function. An option given
    // twice keeps its last value; text that doesn't start with a number makes the conversion
    // throw, which ends in main's handler.
    const std::map<std::string, Setter> setters = {
        {"--font", [&](const std::string& v) { o.font = v; }},
        {"--name", [&](const std::string& v) { o.name = v; }},
        {"--out", [&](const std::string& v) { o.out = v; }},
        {"--edge", [&](const std::string& v) { o.edge = edgeKind(v); }},
        {"--edge32", [&](const std::string& v) { o.edge32 = std::stoi(v); }},
        {"--cap32", [&](const std::string& v) { o.large.capCells = std::stod(v); }},
        {"--cap16", [&](const std::string& v) { o.medium.capCells = std::stod(v); }},
        {"--bold32", [&](const std::string& v) { o.large.embolden = std::stod(v); }},
        {"--bold16", [&](const std::string& v) { o.medium.embolden = std::stod(v); }},
        {"--round32", [&](const std::string& v) { o.large.rounding = std::stod(v); }},
        {"--round16", [&](const std::string& v) { o.medium.rounding = std::stod(v); }},
        {"--slash32", [&](const std::string& v) { o.large.zeroSlash = std::stod(v); }},
        {"--slash16", [&](const std::string& v) { o.medium.zeroSlash = std::stod(v); }},
    };
    for (int i = 1; i < argc; ++i) {
        auto setter = setters.find(argv[i]);
        if (setter == setters.end())
            throw std::runtime_error(std::string("unknown option ") + argv[i]);
        if (i + 1 >= argc) throw std::runtime_error(std::string("missing value for ") + argv[i]);
        setter->second(argv[++i]);
    }
    if (o.font.empty() || o.name.empty()) throw std::runtime_error("--font and --name are needed");
    // Set after the loop, so that it follows --edge32 wherever that stands among the arguments:
    // the default 2 gives 3. The medium edge is fixed at 1 in writeSet, so the medium border needs
    // no such step.
    o.large.border = o.edge32 + 1;
    return o;
}

}  // namespace
}  // namespace fontgen

int main(int argc, char** argv) {
    using namespace fontgen;
    try {
        Options o = parse(argc, argv);
        FontRenderer renderer(o.font);
        auto glyphs = std::make_unique<Glyphs>();
        // All glyphs are drawn before writeSet opens a file, so an exception here leaves existing
        // font files untouched.
        for (int k = 0; k < 64; ++k) {
            glyphs->large[k] = renderer.body(firstCode + k, o.large);
            glyphs->medium[k] = renderer.body(firstCode + k, o.medium);
            glyphs->small[k] = smallBody(firstCode + k);
        }
        writeSet(o, *glyphs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quenvard-fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
