/*
 * Scans the raw bytes of an SVG, without parsing the XML, and throws as soon as a limit is passed.
 * checkSvg loads the file and unpacks it if need be, then checkText walks it byte by byte. At a
 * data URI it calls checkDataUri, which decodes the content and either adds its pixels or, for an
 * SVG, calls checkText again one level deeper. One Budget goes through the whole recursion, so its
 * limits hold for the file and the pictures nested in it together.
 */
#include "tool/svg_check.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tool/import_report.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace qv::tool {
namespace {

// librsvg keeps about 1.7 KB an element and draws one in about 15 microseconds.
constexpr long long maxSvgBytes = 16 << 20;  // unpacked
constexpr long long maxElements = 20000;
// gdk-pixbuf holds an embedded picture at 4 bytes a pixel, and librsvg a copy of it.
constexpr long long maxEmbeddedPixels = 4 << 20;
// The file itself is depth 0, so SVGs at depths 1 to 4 are read and one nested deeper is refused.
constexpr int maxNesting = 4;
constexpr size_t readPiece = 64 << 10;

using Bytes = std::vector<uint8_t>;

// Running totals, passed by reference through the nesting levels and not reset between them. There
// is no limit on layered here; it goes back to the caller.
struct Budget {
    std::string name;
    long long elements = 0;
    long long pixels = 0;
    long long layered = 0;
};

// An attribute or style property that makes librsvg draw an element apart.
bool layeredAt(const Bytes& text, size_t i) {
    static constexpr std::string_view names[] = {"opacity", "filter", "mask"};
    uint8_t before = i > 0 ? text[i - 1] : ' ';
    // A longer word that merely ends in one of the names is passed over: in fill-opacity the
    // hyphen rules the match out.
    if (std::isalnum(before) != 0 || before == '-' || before == '_') return false;
    for (std::string_view n : names) {
        if (i + n.size() >= text.size()) continue;
        if (!std::equal(n.begin(), n.end(), text.begin() + static_cast<ptrdiff_t>(i),
                        [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }))
            continue;
        uint8_t after = text[i + n.size()];
        if (after == '=' || after == ':' || after == ' ') return true;
    }
    return false;
}

ToolError tooLarge(const Budget& budget, const std::string& what) {
    return inputError(budget.name, "too large for an SVG picture: " + what);
}

bool isGzip(const Bytes& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

// The output grows by at most 64 KB a turn and is measured after each, so a small file that
// unpacks enormously stops within one piece of the limit. z_stream has no destructor, hence
// inflateEnd before each throw in the loop.
Bytes gunzip(const Budget& budget, const Bytes& packed) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw inputError(budget.name, "zlib fails");
    Bytes out;
    std::vector<uint8_t> piece(readPiece);
    z.next_in = const_cast<Bytes::value_type*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = piece.data();
        z.avail_out = static_cast<uInt>(piece.size());
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&z);
            throw inputError(budget.name, "its gzip data is damaged");
        }
        out.insert(out.end(), piece.data(), z.next_out);
        if (static_cast<long long>(out.size()) > maxSvgBytes) {
            inflateEnd(&z);
            throw tooLarge(budget, "more than " + std::to_string(maxSvgBytes) + " bytes unpacked");
        }
        // Input used up with room left in the piece means no more output can come; what was
        // unpacked so far is returned without an error.
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // cut short
    }
    inflateEnd(&z);
    return out;
}

uint32_t bigEndian(const Bytes& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | b[at + i];
    return v;
}

uint32_t littleEndian(const Bytes& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

bool startsWith(const Bytes& b, std::string_view prefix, size_t at = 0) {
    return b.size() >= at + prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), b.begin() + static_cast<ptrdiff_t>(at),
                      [](char p, uint8_t c) { return static_cast<uint8_t>(p) == c; });
}

// The frames of a GIF: gdk-pixbuf keeps each one, at the size of the whole picture.
long long gifFrames(const Bytes& b) {
    // Six bytes of signature and seven of screen description. The flags in byte 10 tell whether a
    // colour table follows: low bits of 7 give 3 << 8 = 768 bytes.
    size_t at = 13;
    if (b.size() < at) return 1;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    long long frames = 0;
    // Data comes in blocks led by their length; a length of 0 ends the chain, and the last step
    // passes over that zero.
    auto skipBlocks = [&] {
        while (at < b.size() && b[at] != 0) at += b[at] + 1u;
        ++at;
    };
    while (at < b.size()) {
        if (b[at] == 0x21) {
            at += 2;
            skipBlocks();
        } else if (b[at] == 0x2c && at + 10 <= b.size()) {
            ++frames;
            uint8_t flags = b[at + 9];
            at += 10;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            ++at;  // the LZW code size
            skipBlocks();
        } else {
            break;
        }
    }
    return std::max(1LL, frames);
}

// The pixels of a picture of a kind gdk-pixbuf decodes whole; -1 for another kind.
long long picturePixels(const Bytes& b) {
    if (startsWith(b, "\x89PNG") && b.size() >= 24) {
        // A PNG side is at most 2^31 - 1; larger ones are capped so that the product holds.
        constexpr long long largestSide = 1LL << 31;
        return std::min<long long>(bigEndian(b, 16, 4), largestSide) *
               std::min<long long>(bigEndian(b, 20, 4), largestSide);
    }
    if (startsWith(b, "GIF8") && b.size() >= 10)
        return static_cast<long long>(littleEndian(b, 6, 2)) * littleEndian(b, 8, 2) * gifFrames(b);
    if (startsWith(b, "\xff\xd8")) {
        // The first frame header (SOF0..15 but DHT, JPG and DAC).
        for (size_t at = 2; at + 9 <= b.size();) {
            if (b[at] != 0xff) return 0;
            uint8_t marker = b[at + 1];
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                marker != 0xcc)
                return static_cast<long long>(bigEndian(b, at + 5, 2)) * bigEndian(b, at + 7, 2);
            // The length counts its own two bytes but not the marker's, so a stated length of 16
            // puts the next segment 18 bytes on.
            at += 2 + bigEndian(b, at + 2, 2);
        }
        return 0;
    }
    if (startsWith(b, "RIFF") && startsWith(b, "WEBP", 8) && b.size() >= 30) {
        // VP8X and VP8L store each side less one, in 24 and 14 bits, so 99 means 100; plain VP8
        // stores the side itself in the low 14 bits of a 16-bit field.
        if (startsWith(b, "VP8X", 12))
            return (littleEndian(b, 24, 3) + 1LL) * (littleEndian(b, 27, 3) + 1LL);
        if (startsWith(b, "VP8L", 12)) {
            uint32_t bits = littleEndian(b, 21, 4);
            return ((bits & 0x3fff) + 1LL) * (((bits >> 14) & 0x3fff) + 1LL);
        }
        if (startsWith(b, "VP8 ", 12))
            return static_cast<long long>(littleEndian(b, 26, 2) & 0x3fff) *
                   (littleEndian(b, 28, 2) & 0x3fff);
    }
    return -1;
}

// Takes both alphabets, the usual one and the URL form with - and _; -1 makes the caller skip the
// character.
int base64Value(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

int hexValue(uint8_t c) {
    if (std::isxdigit(c) == 0) return -1;
    return std::isdigit(c) != 0 ? c - '0' : std::tolower(c) - 'a' + 10;
}

void checkText(Budget& budget, const Bytes& text, int depth);

// The data URI at `at` (just past "data:"), ending at `end`: a picture inside is counted.
void checkDataUri(Budget& budget, const Bytes& text, size_t at, uint8_t end, int depth) {
    size_t comma = at;
    while (comma < text.size() && text[comma] != ',' && text[comma] != end) ++comma;
    if (comma >= text.size() || text[comma] != ',') return;
    std::string type(text.begin() + static_cast<ptrdiff_t>(at),
                     text.begin() + static_cast<ptrdiff_t>(comma));
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool base64 = type.find(";base64") != std::string::npos;
    Bytes data;
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = comma + 1; i < text.size() && text[i] != end; ++i) {
        uint8_t c = text[i];
        if (base64) {
            int v = base64Value(c);
            if (v < 0) continue;  // spaces, line ends, padding
            // Six bits come in for each character and eight go out: T and W are 19 and 22, so bits
            // is 1238 with 12 held, and 1238 >> 4 gives 77, the letter M. Bits shifted off the top
            // of the word were written out long before.
            bits = bits << 6 | static_cast<uint32_t>(v);
            held += 6;
            if (held >= 8) {
                held -= 8;
                data.push_back(static_cast<uint8_t>(bits >> held));
            }
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            data.push_back(
                static_cast<uint8_t>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Passes the two digits, and the loop's own step the percent sign: %3C becomes 3 * 16
            // + 12 = 60.
            i += 2;
        } else {
            data.push_back(c);
        }
    }
    if (isGzip(data)) data = gunzip(budget, data);
    // The content is asked before the stated type: a PNG labelled as SVG counts as a PNG. The type
    // matters only where the bytes match no known kind.
    long long pixels = picturePixels(data);
    bool svg = type.rfind("image/svg", 0) == 0;
    if (pixels < 0 && svg) {
        if (depth >= maxNesting) throw tooLarge(budget, "SVG pictures nested too deep");
        checkText(budget, data, depth + 1);
        return;
    }
    if (pixels < 0) {
        if (type.rfind("image/", 0) == 0)
            throw inputError(
                budget.name,
                "an embedded picture of a kind other than PNG, JPEG, GIF, WebP or SVG");
        return;
    }
    // Tested after each picture, so the total is at most 4194304 when the next is added, and even
    // the largest PNG product cannot overflow the sum.
    budget.pixels += pixels;
    if (budget.pixels > maxEmbeddedPixels)
        throw tooLarge(budget, "its embedded pictures hold more than " +
                                   std::to_string(maxEmbeddedPixels) + " pixels");
}

void checkText(Budget& budget, const Bytes& text, int depth) {
    static constexpr std::string_view data = "data:";
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = text[i];
        // Closing tags, comments and declarations do not count, as another character follows their
        // bracket. A tag written inside a comment does, since the scan keeps no context.
        if (c == '<' && i + 1 < text.size() &&
            (std::isalpha(text[i + 1]) != 0 || text[i + 1] == '_' || text[i + 1] == ':')) {
            if (++budget.elements > maxElements)
                throw tooLarge(budget, "more than " + std::to_string(maxElements) + " elements");
        } else if ((c == 'o' || c == 'f' || c == 'm') && layeredAt(text, i)) {
            // Matches are counted, so an element with both an opacity and a mask adds two.
            ++budget.layered;
        } else if ((c == 'd' || c == 'D') && i + data.size() <= text.size()) {
            bool match = true;
            for (size_t k = 0; k < data.size() && match; ++k)
                match = std::tolower(text[i + k]) == data[k];
            if (!match) continue;
            uint8_t before = i > 0 ? text[i - 1] : ' ';
            // The character before the URI tells where it stops: a quote ends at the same quote,
            // an opening bracket at the closing one, and otherwise a double quote is assumed.
            uint8_t end = before == '"' || before == '\'' ? before : before == '(' ? ')' : '"';
            checkDataUri(budget, text, i + data.size(), end, depth);
        }
    }
}

}  // namespace

SvgText checkSvg(const std::string& name, InputFile& file) {
    Budget budget{name};
    Bytes bytes;
    try {
        file.seek(0);
        // Measured from the start this is the whole size, so an oversized file is refused before
        // memory is taken for it.
        long long size = file.remaining();
        if (size > maxSvgBytes)
            throw tooLarge(budget,
                           std::to_string(size) + " bytes, at most " + std::to_string(maxSvgBytes));
        bytes.resize(static_cast<size_t>(size));
        file.read(bytes.data(), bytes.size());
        file.seek(0);
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
    if (isGzip(bytes)) bytes = gunzip(budget, bytes);
    checkText(budget, bytes, 0);
    return {std::move(bytes), budget.layered, budget.elements};
}

}  // namespace qv::tool
