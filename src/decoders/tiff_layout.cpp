/*
 * Opens a TIFF just long enough to work out, from its header fields, the decoded size of one tile
 * or compressed strip.
 */
#include "decoders/tiff_layout.h"

#include <tiffio.h>

#include <algorithm>

#include "decoders/tiff_client.h"

namespace qv::tool {

long long tiffPieceBytes(const std::string& name, InputFile& file) {
    TiffClient reader{file};
    long long bytes = 0;
    if (TIFF* tiff = openTiff(name, reader)) {
        uint16_t compression = COMPRESSION_NONE;
        // Without a rows-per-strip tag libtiff's default is the largest 32-bit number, so the
        // smaller of `rows` and `height` counts: 300 rows for a picture 300 high.
        uint32_t height = 0, rows = 0;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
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
