#pragma once
#include <string>

#include "model/model.h"
#include "platform/file_system.h"

namespace qv {

// The exported picture: 256 x 31 cells (store rows 31 down to 1), 4 bits a pixel.
constexpr int bmpFileSize = 4086;

// Writes plane `plane`, store rows 31..1, as a 16-grey BMP to the file `name` (an existing
// file is replaced only when the whole file is written).
void exportBmp(const PictureStore& store, int plane, FileSystem& files, const std::string& name);

// The file header and the fields of the info header that the import reads.
constexpr int bmpHeaderBytes = 54;

// Where the parts of a BMP file lie, as the import reads them.
struct BmpLayout {
    int width = 0;   // the lower 16 bits of the field
    int height = 0;  // the lower 16 bits, signed: below 1 there are no rows to read
    int depth = 0;   // bits a pixel
    long long paletteAt = 0;
    int paletteEntries = 0;  // those of the 16 that lie before the rows; the rest are black
    long long pixelsAt = 0;
    long long rowBytes = 0;  // 4-bit rows padded to a multiple of four bytes

    // Where the file must reach: the end of the last row.
    long long end() const { return pixelsAt + (height >= 1 ? rowBytes * height : 0); }
};

// The layout by the first bmpHeaderBytes of a file. The palette follows the info header of the
// size it states (a size below 40 is taken as 40), and the rows begin at the stated data
// offset; an offset that points before the palette is taken to mean the rows follow 16
// palette entries. Compression and colours used are not looked at.
BmpLayout bmpLayout(const uint8_t* header);

// Whether a file's first `size` bytes are those of a BMP that importBmp reads whole: an info
// header of 40 bytes or more, 4 bits a pixel, its rows stored bottom first.
bool isPlainBmp(const uint8_t* bytes, size_t size);

// What a BMP import did: read the picture, or left the store as it was, and why.
enum class BmpImport {
    imported,
    notABmp,     // no "BM" at the start
    otherDepth,  // not 4 bits a pixel
    noRows,      // a height below 1 (a picture stored top row first)
    cutShort,    // the file ends before the header's end or before the rows it announces
};

// Reads a 4-bit BMP from an open file into plane `plane`, store rows 1..31, turning each
// palette colour into a shade by its brightness. Anything else leaves the store as it was.
// A file that cannot tell its size (a pipe) and ends inside the rows raises FileError.
// Closes the file.
BmpImport importBmp(PictureStore& store, int plane, InputFile& file);

}  // namespace qv
