/*
 * Decodes floating-point TIFFs to 8-bit pixels through libtiff. describes() opens the file briefly
 * to look at its sample format; the constructor opens it again, refuses layouts that eachRow()
 * cannot walk, and settles the bands and the sample range. eachRow() relies on those checks and
 * does none of its own on the layout. The libtiff handle stays open for the life of the object.
 */
#include "decoders/float_tiff.h"

#include <algorithm>
#include <cmath>

#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "decoders/tiff_client.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr int maxBands = 4;
constexpr double codeMax = 255.0;

// Needs most > least, which the constructor sees to. Values outside the range are clamped: over
// 0..1, 0.5 gives 127.5 and so 128, while 1.7 gives 255.
uint8_t codeOfSample(double value, double least, double most) {
    double v = (value - least) / (most - least);
    if (!(v > 0)) return 0;  // NaN too
    return static_cast<uint8_t>(std::lround(std::min(v, 1.0) * codeMax));
}

}  // namespace

bool FloatTiff::describes(const std::string& name, InputFile& file) {
    TiffClient client{file};
    bool floating = false;
    // Holds for the whole process, not just this file: libtiff keeps one warning handler.
    TIFFSetWarningHandler(nullptr);
    if (TIFF* tiff = openTiff(name, client)) {
        uint16_t format = SAMPLEFORMAT_UINT;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
        floating = format == SAMPLEFORMAT_IEEEFP;
        TIFFClose(tiff);
    }
    file.seek(0);
    return floating;
}

// The client lives on the heap so that its address stays the same for as long as libtiff uses it.
FloatTiff::FloatTiff(std::string name, InputFile& file)
    : name_(std::move(name)), client_(std::make_unique<TiffClient>(TiffClient{file})) {
    tiff_ = openTiff(name_, *client_);
    if (!tiff_) throw inputError(name_, toolText("cannot be decoded"));
    uint32_t w = 0, h = 0;
    uint16_t samples = 1, bits = 0, planar = PLANARCONFIG_CONTIG, photometric = 0, turn = 1;
    TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_ORIENTATION, &turn);
    // A constructor that throws never runs its destructor, so the handle is closed here before the
    // error is thrown.
    auto refuse = [&](const std::string& why) {
        TIFFClose(tiff_);
        return inputError(name_, why);
    };
    // Both sides are kept as int from here on.
    if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX)
        throw refuse(toolText("the picture has no size"));
    if (bits != 32 && bits != 64)
        throw refuse(toolText("{bits}-bit floating-point samples", {{"bits", bits}}));
    if (TIFFIsTiled(tiff_) || planar != PLANARCONFIG_CONTIG)
        throw refuse(toolText("floating-point samples in tiles or planes are not read"));
    if (photometric != PHOTOMETRIC_MINISBLACK && photometric != PHOTOMETRIC_RGB)
        throw refuse(toolText("floating-point samples of other colours than grey or RGB"));
    width_ = static_cast<int>(w), height_ = static_cast<int>(h);
    samples_ = samples, bits_ = bits;
    bool grey = photometric == PHOTOMETRIC_MINISBLACK;
    // Grey keeps at most 2 bands and RGB at most 4: grey with 5 samples gives 2 bands, RGB with 6
    // gives 4. The samples beyond them are skipped in eachRow().
    bands_ = std::min<int>(grey ? std::min<int>(samples, 2) : samples, maxBands);
    if (!grey && bands_ < 3)
        throw refuse(toolPlural("{n} sample a pixel", "{n} samples a pixel", samples));
    orientation_ = turn >= 1 && turn <= 8 ? turn : 1;
    // A file may state the range of its samples.
    double least = 0, most = 1;
    // Each end falls back on its own: a file stating only a maximum of 100 is read over 0..100.
    if (TIFFGetField(tiff_, TIFFTAG_SMINSAMPLEVALUE, &least) != 1) least = 0;
    if (TIFFGetField(tiff_, TIFFTAG_SMAXSAMPLEVALUE, &most) != 1) most = 1;
    // An empty or reversed range leaves 0..1, which keeps the divisor in codeOfSample() above
    // zero.
    if (most > least) least_ = least, most_ = most;
}

long long FloatTiff::rowBytes() const {
    return static_cast<long long>(TIFFScanlineSize64(tiff_));
}

// The body runs before the members go, so the client still exists while libtiff closes.
FloatTiff::~FloatTiff() {
    if (tiff_) TIFFClose(tiff_);
}

void FloatTiff::eachRow(int rows,
                        const std::function<void(int y, const uint8_t* pixels)>& row) const {
    std::vector<uint8_t> scanline(static_cast<size_t>(TIFFScanlineSize64(tiff_)));
    std::vector<uint8_t> pixels(static_cast<size_t>(bands_) * width_);
    // Rows go upwards, as libtiff cannot reach the rows of a compressed strip in any order without
    // decoding anew.
    for (int y = 0; y < std::min(rows, height_); ++y) {
        if (TIFFReadScanline(tiff_, scanline.data(), static_cast<uint32_t>(y), 0) != 1)
            throw inputError(name_, toolText("row {row} cannot be decoded", {{"row", y}}));
        for (int x = 0; x < width_; ++x)
            for (int b = 0; b < bands_; ++b) {
                // Steps by all stored samples but writes only the bands: with 5 samples and 4
                // bands, band 1 of pixel 2 is read at 11 and written at 9.
                size_t at = static_cast<size_t>(x) * samples_ + b;
                double v = bits_ == 64 ? reinterpret_cast<const double*>(scanline.data())[at]
                                       : reinterpret_cast<const float*>(scanline.data())[at];
                pixels[static_cast<size_t>(x) * bands_ + b] = codeOfSample(v, least_, most_);
            }
        // The buffer is reused, so the callback must copy what it wants to keep.
        row(y, pixels.data());
    }
}

}  // namespace qv::tool
