/*
 * Finds how many decoded bytes one piece of a TIFF takes, a piece being a tile or a compressed
 * strip. tiffPieceBytes opens the picture with libtiff, whose reads and seeks come back through
 * the procedures here to one Reader around the caller's file. The result is 0 when libtiff cannot
 * open the file or its strips are uncompressed.
 */
#include "tool/tiff_layout.h"

#include <tiffio.h>

#include <algorithm>

namespace qv::tool {
namespace {

// libtiff reads the file through these.
struct Reader {
    InputFile& file;
    long long position = 0;
    long long size = 0;
};

// Loops because readSome may give less than asked; 0 ends the loop with a short count. FileError
// is caught here so that it does not pass through libtiff's C code.
tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t length) {
    auto* r = static_cast<Reader*>(handle);
    try {
        size_t done = 0;
        while (done < static_cast<size_t>(length)) {
            size_t n = r->file.readSome(static_cast<uint8_t*>(buffer) + done,
                                        static_cast<size_t>(length) - done);
            if (n == 0) break;
            done += n;
        }
        r->position += static_cast<long long>(done);
        return static_cast<tmsize_t>(done);
    } catch (const FileError&) {
        return -1;
    }
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return -1;
}

// A negative step arrives as a huge unsigned offset and the cast restores its sign: with size
// 1000, -8 from the end gives 992.
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* r = static_cast<Reader*>(handle);
    long long by = static_cast<long long>(offset);
    long long to = whence == SEEK_SET ? by : whence == SEEK_CUR ? r->position + by : r->size + by;
    if (to < 0 || to > r->size) return static_cast<toff_t>(-1);
    try {
        r->file.seek(to);
    } catch (const FileError&) {
        return static_cast<toff_t>(-1);
    }
    r->position = to;
    return static_cast<toff_t>(to);
}

// The file belongs to the caller and stays open.
int closeProc(thandle_t) {
    return 0;
}

toff_t sizeProc(thandle_t handle) {
    return static_cast<toff_t>(static_cast<Reader*>(handle)->size);
}

}  // namespace

long long tiffPieceBytes(const std::string& name, InputFile& file) {
    Reader reader{file};
    file.seek(0);
    reader.size = file.remaining();
    long long bytes = 0;
    // "m": no memory mapping; libtiff reads through the procedures above only.
    if (TIFF* tiff = TIFFClientOpen(name.c_str(), "rm", &reader, readProc, writeProc, seekProc,
                                    closeProc, sizeProc, nullptr, nullptr)) {
        uint16_t compression = COMPRESSION_NONE;
        uint32_t height = 0, rows = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        // A strip may claim more rows than the picture has, so the height bounds it: 64 rows a
        // strip, height 10 and 300 bytes a row give 3000.
        if (TIFFIsTiled(tiff))
            bytes = static_cast<long long>(TIFFTileSize64(tiff));
        else if (compression != COMPRESSION_NONE &&
                 TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows))
            bytes = static_cast<long long>(std::min(rows, height)) *
                    static_cast<long long>(TIFFScanlineSize64(tiff));
        TIFFClose(tiff);
    }
    file.seek(0);
    return bytes;
}

}  // namespace qv::tool
