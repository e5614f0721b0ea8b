/*
 * Carries an import as far as it goes without a picture decoder. startImport reads the header
 * bytes, checks a BMP's sizes and decides whether the editor's own import can take the file. If
 * so, importEditorsBmp checks the header further, fills the store and returns two report lines;
 * otherwise placementFor gives the settings for a decoded picture. startImport must run first, as
 * its result is what importEditorsBmp checks, and it leaves the file at its start for the next
 * reader.
 */
#include "batch/import_steps.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "batch/import_report.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "files/bmp.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr int storeRows = PictureStore::rows;
// Offsets from the start of the file, not from the info header.
constexpr int bmpHeaderSizeAt = 14, bmpWidthAt = 18, bmpHeightAt = 22, bmpDepthAt = 28;
// An OS/2 BMP's core header: 12 bytes, 16-bit width and height, the depth at byte 24.
constexpr int coreHeaderBytes = 12, coreHeightAt = 20, infoHeaderBytes = 40;
constexpr int bmpDepth = 4;
constexpr long long maxBmpSide = 32767;
// That is 4194304 pixels or 16 MiB, so 2048 x 2048 just passes.
constexpr long long maxWholeBmpPixels = 4LL << 20;  // 4 bytes a pixel in gdk-pixbuf

// The header checks the editor makes silently, made aloud, then the editor's own import.
std::vector<std::string> importBmpPicture(const std::string& name, const FileStart& start,
                                          InputFile& file, const ImportOptions& options,
                                          PictureStore& store) {
    const std::vector<uint8_t>& bytes = start.bytes;
    // bmpLayout gets a bare pointer without a length, so a short header must be refused before it.
    if (bytes.size() < static_cast<size_t>(bmpHeaderBytes))
        throw inputError(name, byteAt(bytes.size()),
                         toolText("the file ends inside the header ({bytes} bytes)",
                                  {{"bytes", bmpHeaderBytes}}));
    const BmpLayout layout = bmpLayout(bytes.data());
    int depth = layout.depth;
    if (depth != bmpDepth)
        throw inputError(name, byteAt(bmpDepthAt),
                         toolPlural("{n} bit a pixel; the editor reads 4-bit BMP pictures",
                                    "{n} bits a pixel; the editor reads 4-bit BMP pictures",
                                    static_cast<unsigned long long>(depth)));
    int width = layout.width;
    int height = layout.height;
    // Refused before the row data's end is worked out, and before the height is cast to unsigned
    // for the message.
    if (height < 1)
        throw inputError(name, byteAt(bmpHeightAt),
                         height < 0 ? toolText("height {height} (top row first); the editor reads "
                                               "pictures stored bottom row first",
                                               {{"height", height}})
                                    : toolText("height {height}; the picture has no rows",
                                               {{"height", height}}));
    // Compared with the size of the whole file, as start.bytes holds only the header.
    long long needed = layout.end();
    if (start.size < needed)
        throw inputError(name, byteAt(start.size),
                         toolPlural("the file ends early; its {n} row ends at byte {end}",
                                    "the file ends early; its {n} rows end at byte {end}",
                                    static_cast<unsigned long long>(height), {{"end", needed}}));

    // The checks above come first, so a picture they refuse leaves the store as it was.
    importBmp(store, options.logo, file);

    // The picture starts at store row 1, so only 31 of the 32 rows take it. A 640 x 480 picture
    // loses columns 256..639 and rows 31..479.
    int lastRow = storeRows - 1;
    std::vector<std::string> clipped;
    if (width > PictureStore::columns)
        clipped.push_back(reportColumns(PictureStore::columns, width - 1));
    if (height > lastRow) clipped.push_back(reportRows(lastRow, height - 1));
    return {reportHead(name, width, height) +
                toolText(", 4-bit BMP, into logo {logo}, {rows}",
                         {{"logo", options.logo},
                          {"rows", reportStoreRows(1, std::min(height, lastRow))}}),
            reportClipped(clipped)};
}

// The size test must come first, as an empty or one-byte file has no second byte to read.
bool isBmp(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// Little-endian, built from the top byte down: 00 01 00 00 gives 256. The value is gathered
// unsigned and cast at the end, so FF FF FF FF gives -1. The caller must make sure that four bytes
// are present at the offset.
int32_t bmpField32(const std::vector<uint8_t>& bytes, int at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + i];
    return static_cast<int32_t>(value);
}

// Asks for 26 bytes, more than the size field needs, so that the width and height can be read
// after it too.
bool isCoreHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= static_cast<size_t>(bmpHeightAt + 4) &&
           bmpField32(bytes, bmpHeaderSizeAt) == coreHeaderBytes;
}

// The sizes of a BMP header (32-bit, 16-bit in an OS/2 core header), refused where no
// picture can be that large, and where the library, which holds a BMP whole, would need more
// memory than the tool allows.
void checkBmpSize(const std::string& name, const std::vector<uint8_t>& bytes, bool whole) {
    // A start too short to hold the sizes is not judged here; importBmpPicture refuses it if it
    // gets that far.
    if (bytes.size() < static_cast<size_t>(bmpHeightAt + 4)) return;
    long long width = bmpField32(bytes, bmpWidthAt), height = bmpField32(bytes, bmpHeightAt);
    // A core header packs both sizes into the four bytes at 18, so the 32-bit readings above are
    // meaningless for it and are replaced.
    if (isCoreHeader(bytes)) {
        width = bytes[bmpWidthAt] | bytes[bmpWidthAt + 1] << 8;
        height = static_cast<int16_t>(bytes[coreHeightAt] | bytes[coreHeightAt + 1] << 8);
    }
    if (width < 1 || width > maxBmpSide)
        throw inputError(name, byteAt(bmpWidthAt),
                         toolText("width {width} pixels is no picture (1..{most})",
                                  {{"width", width}, {"most", maxBmpSide}}));
    // A negative height means top row first, so only its magnitude is limited. The value came from
    // at most 32 bits, so abs cannot overflow a long long.
    if (height == 0 || std::abs(height) > maxBmpSide)
        throw inputError(name, byteAt(bmpHeightAt),
                         toolText("height {height} pixels is no picture (1..{most}, negative for "
                                  "top row first)",
                                  {{"height", height}, {"most", maxBmpSide}}));
    // Both sides are within 32767 by now, so the product fits easily. 3000 x 1500 makes 4500000
    // pixels and is refused, unless the editor's import takes the file.
    if (whole && width * std::abs(height) > maxWholeBmpPixels)
        throw inputError(
            name,
            toolText(
                "{size}: too large; BMP pictures other than 4-bit ones are held "
                "whole, at most {most} pixels",
                {{"size", reportSize(static_cast<int>(width), static_cast<int>(std::abs(height)))},
                 {"most", maxWholeBmpPixels}}));
}

// True when an option is set that the editor's import cannot honour. The logo number is not among
// them, as that import takes it, and logosBySize does not count either, so neither keeps a 4-bit
// BMP from the editor's path.
bool takesPictureOptions(const ImportOptions& options) {
    return options.film || options.row0 || options.logos || options.dither != Dither::none ||
           options.fit != Fit::clip || options.invert || options.opaque || options.stretch;
}

}  // namespace

FileStart fileStart(const std::string& name, InputFile& file, size_t count) {
    FileStart start;
    try {
        // remaining() counts from the current position, so the file must be at its start to give
        // the full size.
        file.seek(0);
        start.size = file.remaining();
        start.bytes.resize(count);
        // The read fills the buffer first, then the outer resize cuts it to the bytes that came. A
        // file shorter than count is no error here; users of the bytes must check their number.
        start.bytes.resize(file.readUpTo(start.bytes.data(), count));
        file.seek(0);
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
    return start;
}

// The order matters: the length test in the editorsBmp condition guards the field reads after it,
// and the size check needs editorsBmp to know whether the picture will be held whole.
PictureStart startImport(const std::string& name, InputFile& file, const ImportOptions& options) {
    PictureStart start;
    start.file = fileStart(name, file, bmpHeaderBytes);
    const std::vector<uint8_t>& bytes = start.file.bytes;
    start.bmp = isBmp(bytes);
    // The editor's import takes its fields from an info header of 40 bytes or more.
    start.editorsBmp = start.bmp && bytes.size() > bmpDepthAt + 1 &&
                       bmpField32(bytes, bmpHeaderSizeAt) >= infoHeaderBytes &&
                       bytes[bmpDepthAt] == bmpDepth && bytes[bmpDepthAt + 1] == 0 &&
                       !takesPictureOptions(options);
    if (start.bmp) checkBmpSize(name, bytes, !start.editorsBmp);
    return start;
}

// Meant for a start whose editorsBmp is set, taken from this same file; the picture options are
// not looked at here, only the logo.
std::vector<std::string> importEditorsBmp(const std::string& name, const PictureStart& start,
                                          InputFile& file, const ImportOptions& options,
                                          PictureStore& store) {
    return importBmpPicture(name, start.file, file, options, store);
}

// Returned rather than thrown, so the caller decides when to throw it.
ToolError notAPicture(const std::string& name) {
    return inputError(name, byteAt(0),
                      toolText("not a picture: PNG, JPEG, GIF, WebP, TIFF, SVG or BMP"));
}

PlacementOptions placementFor(const ImportOptions& options) {
    // C++ requires these designators to follow the order in which PlacementOptions declares its
    // members. The shading rule starts from its defaults, and the four settings an import can
    // change are filled in below.
    PlacementOptions placement{.logo = options.logo,
                               .film = options.film,
                               .row0 = options.row0,
                               .fit = options.fit,
                               .logos = options.logos,
                               .logosBySize = options.logosBySize,
                               .rule = {}};
    placement.rule.dither = options.dither;
    placement.rule.invert = options.invert;
    placement.rule.opaque = options.opaque;
    placement.rule.stretch = options.stretch;
    return placement;
}

}  // namespace qv::tool
