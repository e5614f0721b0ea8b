/*
 * Builds small pictures in memory that unfold into far larger work for a decoder: PNGs packed with
 * zlib, plain and gzipped SVG text, and a WebP written by libvips. hostilePicture picks the recipe
 * by file name and hostileCases pairs those names with options, so a name added to the table needs
 * a branch there too. The helpers stack up: put32 serves chunk, chunk serves blackPng, and base64
 * carries blackPng's bytes into the SVGs that embed a picture.
 */
#include "support/hostile_pictures.h"

#include <vips/vips.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace qv::test {
namespace {

// Highest byte first, as PNG stores its numbers: 16384 becomes 00 00 40 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data; that is why the
// two are joined in typed first. type must have at least four characters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, which are cut into four digits of six. At the end missing
        // bytes count as zero and their digits become '=': the single byte 0x4D gives given = 1,
        // digits 19 and 16, and so "TQ==".
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        const size_t given = std::min<size_t>(3, bytes.size() - i);
        for (size_t k = 0; k < 4; ++k) text += k <= given ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

std::string repeated(const std::string& piece, int count) {
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The tag is left open: each user adds width and height and closes it. The xlink namespace is
// needed for the xlink:href attributes below.
const std::string svgStart =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> losslessWebp(int side) {
    if (VIPS_INIT("quenvard-test") != 0) throw std::runtime_error("libvips");
    VipsImage* black = nullptr;
    void* buffer = nullptr;
    size_t size = 0;
    // The nullptr at the end of each call closes libvips's list of optional arguments.
    if (vips_black(&black, side, side, nullptr) != 0 ||
        vips_webpsave_buffer(black, &buffer, &size, "lossless", TRUE, nullptr) != 0)
        throw std::runtime_error(vips_error_buffer());
    g_object_unref(black);
    // Copied out because the buffer is GLib memory, which has to go back through g_free.
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
}

}  // namespace

std::vector<uint8_t> blackPng(uint32_t width, uint32_t height) {
    // One row of eight pixels to the byte, rounded up, after PNG's filter byte, where 0 means no
    // filter. A width of 10 takes 2 + 1 = 3 bytes; 10,000,000 takes 1,250,001. Zero bits are
    // black, so this one row serves for the whole picture and memory does not grow with the
    // height.
    std::vector<uint8_t> row((width + 7) / 8 + 1, 0);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<uint8_t> packed;
    std::vector<uint8_t> piece(1 << 16);
    // One turn more than there are rows: the last gives no input and asks zlib to finish, which
    // writes out what it still holds.
    for (uint32_t y = 0; y <= height; ++y) {
        z.next_in = row.data();
        z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        // A piece that comes back full may mean more output is waiting, so deflate is called again
        // until it leaves room.
        do {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            deflate(&z, flush);
            packed.insert(packed.end(), piece.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> gzipped(const std::string& text) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can take, so the single deflate call with
    // Z_FINISH can complete; resize then cuts the buffer to what was written.
    std::vector<uint8_t> out(deflateBound(&z, text.size()) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The picture is built anew on each call, and a name without a branch throws, so a misspelt table
// entry cannot pass as an empty file.
std::vector<uint8_t> hostilePicture(const std::string& file) {
    if (file == "embedded.svg")
        return bytesOf(svgStart +
                       "width=\"100\" height=\"100\"><image width=\"100\" height=\"100\" "
                       "xlink:href=\"data:image/png;base64," +
                       base64(blackPng(16384, 16384)) + "\"/></svg>");
    if (file == "groups.svgz")
        return gzipped(svgStart + "width=\"100\" height=\"100\">" + repeated("<g/>", 400000) +
                       "</svg>");
    // Each rectangle is 28 characters, so about 28 MB of text stands behind the small gzipped
    // file.
    if (file == "rectangles.svgz")
        return gzipped(svgStart + "width=\"100\" height=\"100\">" +
                       repeated("<rect width=\"1\" height=\"1\"/>", 1000000) + "</svg>");
    if (file == "uses.svg") {
        // 19 levels of groups of 10 uses of the level below: 10^19 rectangles drawn.
        std::string text = svgStart +
                           "width=\"100\" height=\"100\"><defs><rect id=\"l0\" "
                           "width=\"1\" height=\"1\"/>";
        // Each group refers to the id one level down: l1 stands for 10 rectangles and l2 for 100,
        // while the text grows by just ten elements a level.
        for (int level = 1; level <= 19; ++level)
            text += "<g id=\"l" + std::to_string(level) + "\">" +
                    repeated("<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>", 10) +
                    "</g>";
        return bytesOf(text + "</defs><use xlink:href=\"#l19\"/></svg>");
    }
    if (file == "wide.png") return blackPng(10000000, 1);
    // 32768 x 32768 is 1,073,741,824 pixels, four times as many as in edge.png.
    if (file == "square.png") return blackPng(32768, 32768);
    if (file == "edge.png") return blackPng(16384, 16384);  // the most pixels decoded
    // 16383 is the longest side the WebP format allows.
    if (file == "lossless.webp") return losslessWebp(16383);
    if (file == "translucent.svg") {
        // At the edge: 19,000 rectangles of half opacity.
        std::string text = svgStart + "width=\"4000\" height=\"1500\">";
        // The offsets keep each rectangle inside the 4000 x 1500 picture, so its whole area has to
        // be blended: the largest x is 999 and 999 + 3000 = 3999, the largest y is 499 and 499 +
        // 1000 = 1499.
        for (int i = 0; i < 19000; ++i)
            text += "<rect x=\"" + std::to_string(i % 1000) + "\" y=\"" + std::to_string(i % 500) +
                    "\" width=\"3000\" height=\"1000\" opacity=\"0.5\"/>";
        return bytesOf(text + "</svg>");
    }
    if (file == "fits-embedded.svg")  // at the edge: a 2048 x 2000 picture embedded
        return bytesOf(svgStart +
                       "width=\"2000\" height=\"2000\"><image width=\"2000\" height=\"2000\" "
                       "xlink:href=\"data:image/png;base64," +
                       base64(blackPng(2048, 2000)) + "\"/></svg>");
    throw std::invalid_argument("no hostile picture " + file);
}

const std::vector<HostileCase>& hostileCases() {
    // A file listed twice runs with different options, so that it is tried both fitted and at its
    // own size.
    static const std::vector<HostileCase> cases{
        {.file = "embedded.svg", .options = {}},
        {.file = "embedded.svg", .options = {"--fit"}},
        {.file = "groups.svgz", .options = {}},
        {.file = "rectangles.svgz", .options = {"--fit"}},
        {.file = "wide.png", .options = {"--fit"}},
        {.file = "square.png", .options = {"--fit"}},
        {.file = "lossless.webp", .options = {"--fit"}},
        {.file = "translucent.svg", .options = {"--fit"}},
        {.file = "translucent.svg", .options = {}},
        {.file = "fits-embedded.svg", .options = {}},
        {.file = "edge.png", .options = {"--fit"}},
        {.file = "uses.svg", .options = {}},
    };
    return cases;
}

}  // namespace qv::test
