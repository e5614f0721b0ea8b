/*
 * Places a decoded picture into the cells of a store, as one logo, several logos or the frames of
 * a film, and words the report of what was taken and clipped. The picture's info and the options
 * settle the box, the tile grid and the fitted size, both when pixelsNeeded states which pixels to
 * supply and when placePicture reads them; the two must share the same helpers, or a source may be
 * asked for pixels it does not hold. Pieces are read first, then one shade rule is made from them
 * together, then they are shaded and written to the store.
 */
#include "batch/picture_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "batch/area_scale.h"
#include "batch/import_report.h"
#include "batch/index_picture.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr int storeRows = PictureStore::rows;
// How much larger than its target an SVG is drawn, so that the area averages still have finer
// detail to shrink from.
constexpr double shrinkMargin = 2.0;

// Where pictures land: a logo, or one frame, below the first row taken.
struct Box {
    // In cells; the height leaves out the rows above firstRow, so a box of 31 rows from row 1 ends
    // at row 31.
    int width, height, firstRow;
};

// A sheet as export writes it, 256 wide in whole 32-row bands: each band of each piece is
// store rows 0..31, whose row 0 stays empty unless --row0 keeps it.
bool isSheet(const PictureInfo& info) {
    // A 256 x 96 picture passes as three bands; one of 256 x 100 does not, and is cut as an
    // ordinary picture.
    return info.width == PictureStore::columns && info.height > 0 && info.height % storeRows == 0;
}

bool cutIntoLogos(const PictureInfo& info, const PlacementOptions& options) {
    if (options.film || options.fit != Fit::clip) return false;
    // Exactly four 32-row bands, 256 x 128, one for each logo; with logosBySize any other size
    // goes into a single logo.
    bool logoSheet =
        info.width == PictureStore::columns && info.height == PictureStore::planes * storeRows;
    return options.logos || (options.logosBySize && logoSheet);
}

// A sheet's bands already hold store row 0, so its frames are cut 32 rows tall. Cutting them at 31
// would shift each later band up by one more row.
bool cutIntoFrameSheet(const PictureInfo& info, const PlacementOptions& options) {
    return options.film && options.fit == Fit::clip && info.pages == 1 && isSheet(info);
}

// Pieces cut from a still picture, left to right, then down; each lands whole.
bool cutIntoTiles(const PictureInfo& info, const PlacementOptions& options) {
    return cutIntoLogos(info, options) ||
           (options.film && options.fit == Fit::clip && info.pages == 1);
}

// The cases run from the special to the general. Logo bands and sheet frames take the full 32 rows
// from row 0, whatever row0 says, and landTiles empties row 0 afterwards; other pictures start at
// row 1 and have 31 rows, unless row0 is set.
Box boxOf(const PlacementOptions& options, const PictureInfo& info) {
    if (cutIntoLogos(info, options)) return {PictureStore::columns, storeRows, 0};
    if (cutIntoFrameSheet(info, options)) return {frameColumns, storeRows, 0};
    int firstRow = options.row0 ? 0 : 1;
    return {options.film ? frameColumns : PictureStore::columns, storeRows - firstRow, firstRow};
}

int tileLimit(const PictureInfo& info, const PlacementOptions& options) {
    return cutIntoLogos(info, options) ? PictureStore::planes : frameCount;
}

// A picture that lands at (x, y) of its box.
struct Piece {
    // May be smaller than its box, but no larger: land counts on that for its buffer.
    RgbaPicture picture;
    int x = 0, y = 0;
};

RgbaPicture crop(const RgbaPicture& picture, int x0, int y0, int width, int height) {
    RgbaPicture part;
    part.width = width;
    part.height = height;
    for (int y = 0; y < height; ++y) {
        // The offset is worked out as ptrdiff_t so that a large picture does not overflow int. The
        // caller keeps the rectangle inside the picture, as nothing is checked here.
        auto row = picture.rgba.begin() + 4 * (static_cast<ptrdiff_t>(y0 + y) * picture.width + x0);
        part.rgba.insert(part.rgba.end(), row, row + 4 * width);
    }
    return part;
}

// The size a fitted picture takes in the box.
PixelSource::Size fittedSize(const PictureInfo& info, const Box& box, Fit fit) {
    int width = box.width, height = box.height;
    if (fit == Fit::aspect) {
        // The tighter side decides: 640 x 480 into 256 x 31 gives min(0.4, 0.0646), hence 41 x 31.
        // The clamp keeps a very flat picture at one row at least: 1000 x 1 at 0.256 would round
        // to 0 rows.
        double scale = std::min(static_cast<double>(box.width) / info.width,
                                static_cast<double>(box.height) / info.height);
        width = std::clamp(static_cast<int>(std::lround(info.width * scale)), 1, box.width);
        height = std::clamp(static_cast<int>(std::lround(info.height * scale)), 1, box.height);
    }
    return {width, height};
}

// The larger of the two ratios, so that a source decoding at a reduced size still has enough
// pixels for the side that shrinks least. Stretching 640 x 480 to 256 x 31 gives 0.4, not 0.0646.
double fittedScale(const PictureInfo& info, PixelSource::Size size) {
    return std::max(static_cast<double>(size.width) / info.width,
                    static_cast<double>(size.height) / info.height);
}

// The part of a still picture cut into frames: whole frames across, as many rows of them as
// there are frames.
struct Tiles {
    int across, down, frames, columns, rows;
};
// Columns that do not fill a whole box are dropped, while a last row of tiles may be short. With
// 64 x 31 boxes and a limit of 16, a 200 x 70 picture gives 3 across and 3 down, so 9 frames from
// 192 x 70 pixels. One of 320 x 200 gives 5 across and 7 down, but 16 frames, whose four rows of
// tiles need 320 x 124.
Tiles tilesOf(const PictureInfo& info, const Box& box, int limit) {
    Tiles t{};
    // A picture narrower than the box still makes one tile across, and the columns below then
    // shrink to its own width.
    t.across = std::max(1, info.width / box.width);
    t.down = (info.height + box.height - 1) / box.height;
    t.frames = std::min(t.across * t.down, limit);
    // With fewer frames than fit across, the columns past the last frame are not asked for: 1280 x
    // 31 has 20 tiles across, 16 are kept, and 1024 columns are read.
    t.columns = std::min(info.width, std::min(t.across, t.frames) * box.width);
    t.rows = std::min(info.height, (t.frames + t.across - 1) / t.across * box.height);
    return t;
}

// The page scaled to the box by its area averages, centred unless it fills the box.
Piece fitted(PixelSource& reader, int page, const Box& box, Fit fit) {
    const PixelSource::Size size = fittedSize(reader.info(), box, fit);
    int width = size.width, height = size.height;
    double scale = fittedScale(reader.info(), size);
    // Filled in by the start callback, because the decoded size and bands are known only then. The
    // source must call start before the first row, and the result is taken after the last one.
    std::optional<AreaScaler> scaler;
    reader.eachRow(
        page, scale,
        [&](PixelSource::Size decoded) {
            // Rows arrive as stored while width and height are as shown, so the scaler needs the
            // orientation to turn one into the other.
            scaler.emplace(decoded.width, decoded.height, width, height, decoded.bands,
                           reader.info().orientation);
        },
        [&](int y, const uint8_t* rgba) { scaler->addRow(y, rgba); });
    // Halves are rounded down: a picture 41 wide in a box of 256 starts at column 107.
    return {scaler->result(), (box.width - width) / 2, (box.height - height) / 2};
}

Piece clipped(PixelSource& reader, int page, const Box& box) {
    const PictureInfo& info = reader.info();
    // Limited to the picture's own size, since a source may refuse a region that reaches past its
    // pixels. The piece stays at the box's top-left corner.
    return {reader.region(page, 0, 0, std::min(info.width, box.width),
                          std::min(info.height, box.height))};
}

// How the pieces are shaded: a cell of a shrunk picture is ink where half a one-pixel
// stroke's share of it is covered (so that thin lines and soft edges survive), at least a
// sixteenth, at most a half; the inks spread over the greys of the cells that are ink.
constexpr double leastInk = 1.0 / 16, mostInk = 0.5;
constexpr double alphaMax = 255.0;

// One rule serves every piece, so that the frames of an animation share one range of tones and do
// not flicker in contrast; one piece with transparency is enough to set it for them all.
ShadeRule ruleFor(const std::vector<Piece>& pieces, const PlacementOptions& options,
                  const PictureInfo& info, const Box& box) {
    ShadeRule rule = options.rule;
    double ink = mostInk;
    if (options.fit != Fit::clip) {
        double pixelsPerCell = 1.0 / fittedScale(info, fittedSize(info, box, options.fit));
        // Shrunk to a quarter, a cell spans 4 pixels, so ink is 0.5 / 4 = 0.125 and inkFrom 32. A
        // reduction by more than 8 stops at 1/16, which gives 16; an enlarged or clipped picture
        // uses a half, which gives 128.
        ink = std::clamp(0.5 / pixelsPerCell, leastInk, mostInk);
    }
    rule.inkFrom = static_cast<uint8_t>(std::lround(ink * alphaMax));
    // inkFrom must be set before this and the tones below, as both use it to tell ink from
    // background.
    rule.transparency = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
        return hasTransparency(p.picture, rule.inkFrom);
    });
    for (const Piece& p : pieces) rule.range.add(inkTones(p.picture, rule.inkFrom, rule.invert));
    return rule;
}

// The piece's shades into the box whose top-left cell is (left, top) of the plane; a fitted
// picture's box is cleared around it.
void land(const Piece& piece, const ShadeRule& rule, bool clearBox, const Box& box, int left,
          int plane, PictureStore& store) {
    // A fitted picture may leave margins, which would otherwise go on showing what the store held
    // before. Without clearBox, cells outside the piece keep their content.
    if (clearBox)
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) store.setCell(left + x, box.firstRow + y, plane, 0);
    // Room for the largest box, 256 x 32. The shades are packed by the picture's own width, not by
    // 256, so they are read back with that same width.
    std::array<uint8_t, PictureStore::columns * storeRows> shades{};
    const RgbaPicture& picture = piece.picture;
    shadeRegion(picture, 0, 0, picture.width, picture.height, rule, shades.data());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            store.setCell(left + piece.x + x, box.firstRow + piece.y + y, plane,
                          shades[y * picture.width + x]);
}

std::string storeRowsText(const Box& box, int rows) {
    // The span includes its last row, hence the -1: 31 rows from row 1 read as 1 to 31. Zero rows
    // are worded as one, so that the span does not run backwards.
    return reportStoreRows(box.firstRow, box.firstRow + std::max(rows, 1) - 1);
}

std::string fittedText(const Piece& piece) {
    return toolText("scaled to {width} x {height}",
                    {{"width", piece.picture.width}, {"height", piece.picture.height}});
}

std::vector<std::string> placeLogo(const std::string& name, PixelSource& reader,
                                   const PlacementOptions& options, PictureStore& store) {
    const PictureInfo& info = reader.info();
    const Box box = boxOf(options, info);
    std::vector<Piece> pieces;
    // Only page 0 is read, even from an animation; the head line then says that it is the first of
    // several.
    pieces.push_back(options.fit == Fit::clip ? clipped(reader, 0, box)
                                              : fitted(reader, 0, box, options.fit));
    const ShadeRule rule = ruleFor(pieces, options, info, box);
    const Piece& piece = pieces.front();
    land(piece, rule, options.fit != Fit::clip, box, 0, options.logo, store);

    std::string head = reportHead(name, info.width, info.height) + ", " + info.format;
    if (info.pages > 1) head += toolText(", the first of {count} frames", {{"count", info.pages}});
    if (options.fit != Fit::clip)
        return {head + toolText(", {scaled} into logo {logo}, {rows}",
                                {{"scaled", fittedText(piece)},
                                 {"logo", options.logo},
                                 {"rows", storeRowsText(box, box.height)}}),
                reportClipped({})};
    std::vector<std::string> clips;
    // Measured against the piece that was read, with inclusive ends: a picture 300 wide reports
    // columns 256 to 299.
    if (info.width > piece.picture.width)
        clips.push_back(reportColumns(piece.picture.width, info.width - 1));
    if (info.height > piece.picture.height)
        clips.push_back(reportRows(piece.picture.height, info.height - 1));
    return {head + toolText(", into logo {logo}, {rows}",
                            {{"logo", options.logo},
                             {"rows", storeRowsText(box, piece.picture.height)}}),
            reportClipped(clips)};
}

// Each frame of an animation, clipped or fitted to a frame.
std::vector<std::string> placeAnimation(const std::string& name, PixelSource& reader,
                                        const PlacementOptions& options,
                                        std::vector<Piece>& pieces) {
    const PictureInfo& info = reader.info();
    const Box box = boxOf(options, info);
    // Later frames are not read at all: of 20 frames, 0 to 15 are placed and 16 to 19 are reported
    // as clipped.
    int frames = std::min(info.pages, frameCount);
    for (int page = 0; page < frames; ++page)
        pieces.push_back(options.fit == Fit::clip ? clipped(reader, page, box)
                                                  : fitted(reader, page, box, options.fit));
    std::string head =
        reportHead(name, info.width, info.height) + ", " + info.format + ", " +
        toolPlural("{n} frame", "{n} frames", static_cast<unsigned long long>(info.pages));
    std::vector<std::string> clips;
    if (options.fit == Fit::clip) {
        if (info.width > box.width) clips.push_back(reportColumns(box.width, info.width - 1));
        if (info.height > box.height) clips.push_back(reportRows(box.height, info.height - 1));
    } else {
        // The first piece speaks for the rest, because each is fitted from the same info and box
        // and so has the same size. There is at least one, as placeFilm comes here only with more
        // than one page.
        head += ", " + fittedText(pieces.front());
    }
    if (info.pages > frameCount)
        clips.push_back(
            toolText("frames {span} of {count} (16 frames)",
                     {{"span", reportSpan(frameCount, info.pages - 1)}, {"count", info.pages}}));
    return {
        head + toolText(" into frames {span}, {rows}", {{"span", reportSpan(0, frames - 1)},
                                                        {"rows", storeRowsText(box, box.height)}}),
        reportClipped(clips)};
}

// A still picture cut into frame- or logo-sized pieces, left to right, then down.
struct TileCut {
    std::vector<Piece> pieces;
    std::string head;
    std::vector<std::string> clips;
};

TileCut cutTiles(const std::string& name, PixelSource& reader, const PlacementOptions& options) {
    const PictureInfo& info = reader.info();
    const Box box = boxOf(options, info);
    const int limit = tileLimit(info, options);
    const Tiles t = tilesOf(info, box, limit);
    int across = t.across, tiles = t.across * t.down, frames = t.frames, columns = t.columns,
        rows = t.rows;
    TileCut cut;
    // Read in one go and cropped in memory: a source that decodes from the top down would repeat
    // the rows above each tile if asked tile by tile.
    RgbaPicture needed = reader.region(0, 0, 0, columns, rows);
    for (int n = 0; n < frames; ++n) {
        int x0 = box.width * (n % across), y0 = box.height * (n / across);
        // Tiles on the last row may be shorter than the box: 70 rows in boxes of 31 leave 8 for
        // the third row.
        cut.pieces.push_back({crop(needed, x0, y0, std::min(box.width, columns - x0),
                                   std::min(box.height, rows - y0))});
    }
    if (info.width > across * box.width)
        cut.clips.push_back(reportColumns(across * box.width, info.width - 1));
    // The limit alone tells logos from frames here, which works as long as planes and frameCount
    // differ.
    const bool logos = limit == PictureStore::planes;
    if (tiles > limit)
        cut.clips.push_back(
            toolText(logos ? TT_("pictures {span} of {count} ({limit} logos)")
                           : TT_("pictures {span} of {count} ({limit} frames)"),
                     {{"span", reportSpan(limit, tiles - 1)}, {"count", tiles}, {"limit", limit}}));
    Box kept = box;
    // Tiles cut 32 rows tall lose row 0 in landTiles, so the report names rows 1 to 31, while the
    // picture size in the same line stays 32 high.
    if (box.firstRow == 0 && !options.row0) kept = {box.width, storeRows - 1, 1};
    cut.head = reportHead(name, info.width, info.height) + ", " + info.format + ", " +
               toolText(logos ? TT_("{width} x {height} pictures into logos {span}, {rows}")
                              : TT_("{width} x {height} pictures into frames {span}, {rows}"),
                        {{"width", box.width},
                         {"height", box.height},
                         {"span", reportSpan(0, frames - 1)},
                         {"rows", storeRowsText(kept, kept.height)}});
    return cut;
}

// Lands the tiles in order, each into the next frame or logo of the store; a sheet's row 0
// is emptied unless --row0 keeps it, which the report says where it held ink.
std::vector<std::string> landTiles(TileCut& cut, const PlacementOptions& options,
                                   const PictureInfo& info, PictureStore& store) {
    const Box box = boxOf(options, info);
    const ShadeRule rule = ruleFor(cut.pieces, options, info, box);
    bool rowZeroInked = false;
    for (size_t n = 0; n < cut.pieces.size(); ++n) {
        // Tiles are laid along one line of columns that wraps at 256. Frame 5 of 64 columns is at
        // 320, hence column 64 of plane 1; logo 2 is at 512, hence column 0 of plane 2. The box
        // width must divide 256, or a tile would straddle two planes.
        int at = static_cast<int>(n) * box.width;
        int left = at % PictureStore::columns, plane = at / PictureStore::columns;
        land(cut.pieces[n], rule, false, box, left, plane, store);
        if (box.firstRow != 0 || options.row0) continue;
        for (int x = 0; x < cut.pieces[n].picture.width; ++x) {
            // Looked at after landing and before the cell is emptied, so that the report mentions
            // row 0 only where the piece had put a shade there.
            rowZeroInked = rowZeroInked || store.cell(left + x, 0, plane) != 0;
            store.setCell(left + x, 0, plane, 0);
        }
    }
    if (rowZeroInked)
        cut.clips.push_back(
            toolText("row 0 of each picture (store row 0 stays empty; --row0 keeps it)"));
    return {cut.head, reportClipped(cut.clips)};
}

std::vector<std::string> placeLogoSheet(const std::string& name, PixelSource& reader,
                                        const PlacementOptions& options, PictureStore& store) {
    TileCut cut = cutTiles(name, reader, options);
    return landTiles(cut, options, reader.info(), store);
}

std::vector<std::string> placeFilm(const std::string& name, PixelSource& reader,
                                   const PlacementOptions& options, PictureStore& store) {
    const Box box = boxOf(options, reader.info());
    std::vector<Piece> pieces;
    std::vector<std::string> lines;
    // An animation is placed frame by frame, a fitted still picture fills frame 0 alone, and a
    // clipped still picture is cut into tiles. That last case returns early, since landTiles makes
    // its own rule and adds to the report.
    if (reader.info().pages > 1) {
        lines = placeAnimation(name, reader, options, pieces);
    } else if (options.fit != Fit::clip) {
        pieces.push_back(fitted(reader, 0, box, options.fit));
        lines = {reportHead(name, reader.info().width, reader.info().height) + ", " +
                     reader.info().format + ", " +
                     toolText("{scaled} into frame 0, {rows}",
                              {{"scaled", fittedText(pieces.front())},
                               {"rows", storeRowsText(box, box.height)}}),
                 reportClipped({})};
    } else {
        TileCut cut = cutTiles(name, reader, options);
        return landTiles(cut, options, reader.info(), store);
    }
    const ShadeRule rule = ruleFor(pieces, options, reader.info(), box);
    for (size_t n = 0; n < pieces.size(); ++n) {
        int frame = static_cast<int>(n);
        land(pieces[n], rule, options.fit != Fit::clip, box,
             frameColumns * (frame % framesPerPlane), frame / framesPerPlane, store);
    }
    return lines;
}

}  // namespace

// Must agree with what the placing functions read later: the same box, the same tile grid and the
// same limit on pages. A change to one side needs the same change here.
PixelsNeeded pixelsNeeded(const PictureInfo& info, const PlacementOptions& options) {
    const Box box = boxOf(options, info);
    PixelsNeeded needed;
    needed.pages = options.film && info.pages > 1 ? std::min(info.pages, frameCount) : 1;
    if (options.fit != Fit::clip) {
        needed.whole = true;
        needed.width = info.width;
        needed.height = info.height;
        if (info.format == "SVG") {
            // An SVG has no pixels of its own, so it is drawn at twice the fitted size, even if
            // that enlarges it: 100 x 50 into 256 x 31 fits at 62 x 31 and is drawn at about 124 x
            // 62.
            double draw = fittedScale(info, fittedSize(info, box, options.fit)) * shrinkMargin;
            needed.width = std::max(1, static_cast<int>(std::ceil(info.width * draw)));
            needed.height = std::max(1, static_cast<int>(std::ceil(info.height * draw)));
        }
    } else if (cutIntoTiles(info, options)) {
        const Tiles t = tilesOf(info, box, tileLimit(info, options));
        needed.width = t.columns;
        needed.height = t.rows;
    } else {
        needed.width = std::min(info.width, box.width);
        needed.height = std::min(info.height, box.height);
    }
    return needed;
}

std::vector<std::string> placePicture(const std::string& name, PixelSource& reader,
                                      const PlacementOptions& options, PictureStore& store) {
    if (options.film) return placeFilm(name, reader, options, store);
    if (cutIntoLogos(reader.info(), options)) return placeLogoSheet(name, reader, options, store);
    return placeLogo(name, reader, options, store);
}

}  // namespace qv::tool
