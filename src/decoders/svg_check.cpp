/*
 * Loads an SVG file into memory, unpacks it if it is gzipped, and has checkSvgText() count its
 * elements before librsvg gets to see it. The size is limited twice: the file's before it is read,
 * and the unpacked text's while it grows. The same unpacker is passed on to the text check. The
 * caller gets the plain text with the counts, and the file back at its start.
 */
#include "decoders/svg_check.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "batch/svg_text_check.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "decoders/svg_xml_reader.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

// Also the most by which unpacked data can overrun its limit before it is refused.
constexpr size_t readPiece = 64 << 10;

using Bytes = std::vector<uint8_t>;

bool isGzip(const Bytes& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

Bytes gunzip(const std::string& name, const Bytes& packed) {
    z_stream z{};
    // Adding 16 makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw inputError(name, toolText("zlib fails"));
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
            throw inputError(name, toolText("its gzip data is damaged"));
        }
        // next_out marks the end of what this round produced.
        out.insert(out.end(), piece.data(), z.next_out);
        if (static_cast<long long>(out.size()) > maxSvgBytes) {
            inflateEnd(&z);
            throw inputError(name, toolText("too large for an SVG picture: more than {bytes} "
                                            "bytes unpacked",
                                            {{"bytes", maxSvgBytes}}));
        }
        // Input used up with output room to spare means nothing more can come; what was unpacked
        // so far is returned without an error. A full piece may hide pending output, so the loop
        // goes on.
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // cut short
    }
    inflateEnd(&z);
    return out;
}

}  // namespace

SvgText checkSvg(const std::string& name, InputFile& file) {
    Bytes bytes;
    try {
        file.seek(0);
        long long size = file.remaining();
        if (size > maxSvgBytes)
            throw inputError(name, toolText("too large for an SVG picture: {bytes} bytes, at "
                                            "most {most}",
                                            {{"bytes", size}, {"most", maxSvgBytes}}));
        bytes.resize(static_cast<size_t>(size));
        file.read(bytes.data(), bytes.size());
        file.seek(0);
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
    // Binds the outer file's name, so errors from any data unpacked this way name that file.
    Gunzip unpack = [&](const Bytes& packed) { return gunzip(name, packed); };
    if (isGzip(bytes)) bytes = unpack(bytes);
    SvgCounts counts = checkSvgText(name, bytes, unpack, readSvgElements);
    return {std::move(bytes), counts.layered, counts.elements};
}

}  // namespace qv::tool
