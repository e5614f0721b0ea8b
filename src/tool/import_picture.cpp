/*
 * Brings a PNG or BMP picture into a picture store and returns the lines that tell the user where
 * it went and what was cut off. importPicture chooses by the file's first bytes, not its name. A
 * PNG is decoded and turned into shades here, either into one logo or cut into tiles for the film
 * frames; a BMP is checked and then handed to the editor's own import. What doesn't fit is clipped
 * and reported, not refused, and store cells that the picture doesn't cover keep what they held.
 */
#include "tool/import_picture.h"

#include <algorithm>
#include <array>
#include <memory>

#include "files/bmp.h"
#include "tool/batch_editor.h"
#include "tool/index_image.h"
#include "tool/png_file.h"
#include "tool/tool_error.h"

namespace qv::tool {
namespace {

constexpr int storeRows = PictureStore::rows;
// Byte offsets of the height and depth fields in the BMP header, used here only to name the place
// in error messages.
constexpr int bmpHeightAt = 22, bmpDepthAt = 28;
constexpr int bmpDepth = 4;

// Both ends are inclusive, so callers pass the last index and not a count.
std::string span(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + ".." + std::to_string(last);
}

std::string size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// "clipped: columns 256..639, rows 31..479", or "nothing clipped".
std::string clippedLine(const std::vector<std::string>& parts) {
    if (parts.empty()) return "nothing clipped";
    std::string line = "clipped:";
    for (size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : " ") + parts[i];
    return line;
}

std::vector<std::string> importLogo(const std::string& name, const RgbaImage& image,
                                    const ImportOptions& options, PictureStore& store) {
    // Without --row0 the picture starts at store row 1 and row 0 is left alone, which costs one
    // row of height.
    int firstRow = options.row0 ? 0 : 1;
    int columns = std::min(image.width, PictureStore::columns);
    int rows = std::min(image.height, storeRows - firstRow);
    // Sized for the largest region, but filled with a stride of the clipped width; that is why the
    // reads below use y * columns and not PictureStore::columns.
    std::array<uint8_t, PictureStore::columns * storeRows> shades{};
    shadeRegion(image, 0, 0, columns, rows, options.dither, shades.data());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            store.setCell(x, firstRow + y, options.logo, shades[y * columns + x]);
    std::vector<std::string> clipped;
    if (image.width > columns) clipped.push_back("columns " + span(columns, image.width - 1));
    if (image.height > rows) clipped.push_back("rows " + span(rows, image.height - 1));
    // The max keeps the range from running backwards when no row was taken.
    std::vector<std::string> lines{name + ": " + size(image.width, image.height) + " into logo " +
                                   std::to_string(options.logo) + ", store rows " +
                                   span(firstRow, firstRow + std::max(rows, 1) - 1)};
    lines.push_back(clippedLine(clipped));
    return lines;
}

std::vector<std::string> importFilm(const std::string& name, const RgbaImage& image,
                                    const ImportOptions& options, PictureStore& store) {
    int firstRow = options.row0 ? 0 : 1;
    int frameRows = storeRows - firstRow;
    // At least one tile across, so a picture narrower than a frame still fills the left part of
    // one. A rest at the right that is too narrow for a whole tile is dropped and reported below.
    int across = std::max(1, image.width / frameColumns);
    // Rounded up, so a lower tile may be partly filled: 70 rows at 31 a frame give (70 + 30) / 31
    // = 3 rows of tiles, the last with 8 picture rows.
    int down = (image.height + frameRows - 1) / frameRows;
    int tiles = across * down;
    int frames = std::min(tiles, frameCount);
    std::array<uint8_t, frameColumns * storeRows> shades{};
    for (int n = 0; n < frames; ++n) {
        // Tiles are taken left to right, then down: with 5 across, tile 7 comes from column 2 of
        // row 1.
        int x0 = frameColumns * (n % across), y0 = frameRows * (n / across);
        int columns = std::min(frameColumns, image.width - x0);
        int rows = std::min(frameRows, image.height - y0);
        shadeRegion(image, x0, y0, columns, rows, options.dither, shades.data());
        // Frames lie side by side in a plane, framesPerPlane of them, before the next plane
        // begins.
        int storeX = frameColumns * (n % framesPerPlane), plane = n / framesPerPlane;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                store.setCell(storeX + x, firstRow + y, plane, shades[y * columns + x]);
    }
    std::vector<std::string> clipped;
    if (image.width > across * frameColumns)
        clipped.push_back("columns " + span(across * frameColumns, image.width - 1));
    // Tiles beyond the last frame are counted as whole pictures, not as columns or rows, since the
    // cut can fall in the middle of a row of tiles.
    if (tiles > frameCount)
        clipped.push_back("pictures " + span(frameCount, tiles - 1) + " of " +
                          std::to_string(tiles) + " (16 frames)");
    std::vector<std::string> lines{
        name + ": " + size(image.width, image.height) + ", " + std::to_string(frameColumns) +
        " x " + std::to_string(frameRows) + " pictures into frames " + span(0, frames - 1) +
        ", store rows " + span(firstRow, storeRows - 1)};
    lines.push_back(clippedLine(clipped));
    return lines;
}

// The header checks the editor makes silently, made aloud, then the editor's own import.
std::vector<std::string> importBmpPicture(const std::string& name,
                                          const std::vector<uint8_t>& bytes,
                                          const ImportOptions& options, PictureStore& store) {
    // The editor's import has no such choices, so they are refused rather than silently ignored.
    if (options.row0 || options.film || options.dither != Dither::none)
        throw usageError(name +
                         ": a BMP picture is imported as the editor imports it; "
                         "--row0, --film and --dither take a PNG");
    // Must come before bmpLayout, which gets a bare pointer and no length.
    if (bytes.size() < static_cast<size_t>(bmpHeaderBytes))
        throw inputError(
            name, "byte " + std::to_string(bytes.size()),
            "the file ends inside the header (" + std::to_string(bmpHeaderBytes) + " bytes)");
    const BmpLayout layout = bmpLayout(bytes.data());
    int depth = layout.depth;
    if (depth != bmpDepth)
        throw inputError(
            name, "byte " + std::to_string(bmpDepthAt),
            std::to_string(depth) + " bits a pixel; the editor reads 4-bit BMP pictures");
    int width = layout.width;
    int height = layout.height;
    if (height < 1)
        throw inputError(name, "byte " + std::to_string(bmpHeightAt),
                         "height " + std::to_string(height) +
                             (height < 0 ? " (top row first); the editor reads pictures stored "
                                           "bottom row first"
                                         : "; the picture has no rows"));
    // Kept in long long, so that the size comparison isn't done in a narrower type.
    long long needed = layout.end();
    if (static_cast<long long>(bytes.size()) < needed)
        throw inputError(name, "byte " + std::to_string(bytes.size()),
                         "the file ends early; its " + std::to_string(height) +
                             " rows end at byte " + std::to_string(needed));

    auto batch = std::make_unique<BatchEditor>();
    // The import works on a copy of the store, which is copied back only after importBmp returns;
    // an exception on the way leaves the caller's store as it was.
    batch->editor.store = store;
    batch->editor.state.logo = static_cast<int16_t>(options.logo);
    InputFile file = batch->files.openBytes(name, bytes);
    importBmp(batch->editor, file);
    store = batch->editor.store;

    // The import starts at store row 1, so one row less than the store has is available. The
    // clipped ranges are worked out here from the picture's size, as nothing is taken from
    // importBmp about them.
    int lastRow = storeRows - 1;
    std::vector<std::string> clipped;
    if (width > PictureStore::columns)
        clipped.push_back("columns " + span(PictureStore::columns, width - 1));
    if (height > lastRow) clipped.push_back("rows " + span(lastRow, height - 1));
    return {name + ": " + size(width, height) + ", 4-bit BMP, into logo " +
                std::to_string(options.logo) + ", store rows " + span(1, std::min(height, lastRow)),
            clippedLine(clipped)};
}

}  // namespace

std::vector<std::string> importPicture(const std::string& name, const std::vector<uint8_t>& bytes,
                                       const ImportOptions& options, PictureStore& store) {
    if (looksLikePng(bytes)) {
        RgbaImage image = decodePng(name, bytes);
        return options.film ? importFilm(name, image, options, store)
                            : importLogo(name, image, options, store);
    }
    // The size is tested first, so an empty or one-byte file falls through to the error below.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return importBmpPicture(name, bytes, options, store);
    throw inputError(name, "byte 0", "neither a PNG nor a BMP picture");
}

}  // namespace qv::tool
