#include "files/bmp.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {
namespace {

constexpr uint16_t signature = 0x4D42;  // "BM"
constexpr int headerSize = bmpHeaderBytes;
constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int paletteEntries = 16;
constexpr int paletteSize = 4 * paletteEntries;
constexpr int pixelOffset = headerSize + paletteSize;
constexpr int bitsPerPixel = 4;
constexpr int exportWidth = PictureStore::columns;
constexpr int exportHeight = lastRow;  // store rows 1..31; row 0 is never exchanged
constexpr int exportRowBytes = exportWidth / 2;
constexpr int greyStep = 17;  // palette entry t is the grey 17 * t
// Shades 0..3 go out as palette entries 15, 10, 5 and 0: evenly spread greys that the
// import's brightness bands turn back into the same shades.
constexpr int entryStep = 5;
constexpr int darkestShade = 3;
constexpr int bandWidth = 64;      // luminance units per shade band
constexpr size_t chunkSize = 256;  // rows are read through a buffer of this size

static_assert(pixelOffset + exportHeight * exportRowBytes == bmpFileSize);

// Writers of little-endian fields; a 32-bit field carries a 16-bit value.
void put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint16_t value) {
    put16(at, value);
    at[2] = 0;
    at[3] = 0;
}

uint16_t get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] + 256 * at[1]);
}

// The lower 16 bits of a 32-bit field.
uint16_t get32Low(const uint8_t* at) {
    return get16(at);
}

long long get32(const uint8_t* at) {
    return get16(at) + 65536LL * get16(at + 2);
}

// Moves a file that is read front to back from `at` to `to` (not before it) by reading.
void skipTo(InputFile& file, long long& at, long long to) {
    std::array<uint8_t, chunkSize> dropped{};
    while (at < to) {
        size_t count = static_cast<size_t>(std::min<long long>(chunkSize, to - at));
        file.read(dropped.data(), count);
        at += static_cast<long long>(count);
    }
}

uint8_t exportEntry(int shade) {
    return static_cast<uint8_t>(entryStep * (darkestShade - shade));
}

uint8_t shadeOf(int blue, int green, int red) {
    int luminance = (5 * (blue + green + red)) / 16;
    return static_cast<uint8_t>(darkestShade - luminance / bandWidth);
}

}  // namespace

void exportBmp(const PictureStore& store, int plane, FileSystem& files, const std::string& name) {
    std::array<uint8_t, bmpFileSize> bytes{};
    uint8_t* h = bytes.data();
    put16(h + 0, signature);
    put32(h + 2, bmpFileSize);
    put32(h + 6, 0);
    put32(h + 10, pixelOffset);
    put32(h + 14, infoHeaderSize);
    put32(h + 18, exportWidth);
    put32(h + 22, exportHeight);
    put16(h + 26, 1);
    put16(h + 28, bitsPerPixel);
    put32(h + 30, 0);  // no compression
    put32(h + 34, exportHeight * exportRowBytes);
    // Resolutions, colours used and important colours stay 0.
    for (int t = 0; t < paletteEntries; ++t) {
        uint8_t* entry = h + headerSize + 4 * t;
        entry[0] = entry[1] = entry[2] = static_cast<uint8_t>(greyStep * t);
        entry[3] = 0;
    }
    uint8_t* out = h + pixelOffset;
    for (int y = lastRow; y >= 1; --y) {
        for (int i = 0; i < exportRowBytes; ++i) {
            int high = exportEntry(store.cell(2 * i, y, plane));
            int low = exportEntry(store.cell(2 * i + 1, y, plane));
            *out++ = static_cast<uint8_t>(16 * high + low);
        }
    }
    OutputFile file = files.create(name);
    file.write(bytes.data(), bytes.size());
    file.close();
}

BmpLayout bmpLayout(const uint8_t* header) {
    BmpLayout layout;
    layout.width = get32Low(header + 18);
    layout.height = static_cast<int16_t>(get32Low(header + 22));
    layout.depth = get16(header + 28);
    layout.paletteAt = fileHeaderSize + std::max<long long>(get32(header + 14), infoHeaderSize);
    const long long offset = get32(header + 10);
    layout.pixelsAt = offset >= layout.paletteAt ? offset : layout.paletteAt + paletteSize;
    layout.paletteEntries = static_cast<int>(
        std::min<long long>(paletteEntries, (layout.pixelsAt - layout.paletteAt) / 4));
    layout.rowBytes = ((static_cast<long long>(layout.width) + 7) / 8) * 4;
    return layout;
}

bool isPlainBmp(const uint8_t* bytes, size_t size) {
    if (size < static_cast<size_t>(bmpHeaderBytes) || get16(bytes) != signature) return false;
    const BmpLayout layout = bmpLayout(bytes);
    // The header's size as a signed field, as the batch import reads it.
    const auto infoBytes = static_cast<int32_t>(static_cast<uint32_t>(get32(bytes + 14)));
    return infoBytes >= infoHeaderSize && layout.depth == bitsPerPixel && layout.height >= 1;
}

BmpImport importBmp(PictureStore& store, int plane, InputFile& file) {
    std::array<uint8_t, headerSize> header{};
    size_t got = file.readUpTo(header.data(), header.size());
    BmpImport refusal = BmpImport::imported;
    if (got < 2 || get16(header.data()) != signature) {
        refusal = BmpImport::notABmp;
    } else if (got < headerSize) {
        refusal = BmpImport::cutShort;
    }
    const BmpLayout layout = bmpLayout(header.data());
    if (refusal == BmpImport::imported && layout.depth != bitsPerPixel)
        refusal = BmpImport::otherDepth;
    if (refusal == BmpImport::imported && layout.height < 1) refusal = BmpImport::noRows;
    // A file too short for the palette and rows is refused before any cell changes.
    long long left = file.remaining();
    if (refusal == BmpImport::imported && left >= 0 && left < layout.end() - headerSize)
        refusal = BmpImport::cutShort;
    if (refusal != BmpImport::imported) {
        file.close();
        return refusal;
    }

    // The file is read front to back only, so that it may be a pipe.
    long long at = headerSize;
    skipTo(file, at, layout.paletteAt);
    std::array<uint8_t, paletteSize> palette{};
    const size_t paletteBytes = 4 * static_cast<size_t>(layout.paletteEntries);
    file.read(palette.data(), paletteBytes);
    at += static_cast<long long>(paletteBytes);
    std::array<uint8_t, paletteEntries> shades{};
    for (int t = 0; t < paletteEntries; ++t) {
        const uint8_t* entry = palette.data() + 4 * t;
        shades[static_cast<size_t>(t)] = shadeOf(entry[0], entry[1], entry[2]);
    }
    skipTo(file, at, layout.pixelsAt);

    const int rowBytes = static_cast<int>(layout.rowBytes);
    std::array<uint8_t, chunkSize> chunk{};
    for (int y = layout.height - 1; y >= 0; --y) {
        // Image row y (from the top) goes to store row y + 1; rows past the store are dropped.
        const bool kept = y < lastRow;
        for (int start = 0; start < rowBytes; start += static_cast<int>(chunkSize)) {
            size_t count = std::min(chunkSize, static_cast<size_t>(rowBytes - start));
            file.read(chunk.data(), count);
            if (!kept) continue;
            for (size_t j = 0; j < count; ++j) {
                int x = 2 * (start + static_cast<int>(j));
                if (x >= PictureStore::columns) break;
                store.setCell(x, y + 1, plane, shades[chunk[j] >> 4]);
                store.setCell(x + 1, y + 1, plane, shades[chunk[j] & 0x0F]);
            }
        }
    }
    file.close();
    return BmpImport::imported;
}

}  // namespace qv
