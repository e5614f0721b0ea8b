#pragma once
// Large pictures made on the spot with libvips, too large to keep as fixtures.
#include <vips/vips.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

// A picture of smooth colour waves with fine noise on top, as a camera gives, saved by
// `save` (a libvips saver to a buffer).
template <class Save>
std::vector<uint8_t> photo(int width, int height, Save save) {
    if (VIPS_INIT("quenvard-test") != 0) throw std::runtime_error("libvips");
    VipsObject* scope = VIPS_OBJECT(vips_image_new());
    VipsImage** t = reinterpret_cast<VipsImage**>(vips_object_local_array(scope, 8));
    void* buffer = nullptr;
    size_t size = 0;
    bool ok = vips_sines(&t[0], width, height, "hfreq", 3.0, "vfreq", 2.0, nullptr) == 0 &&
              vips_sines(&t[1], width, height, "hfreq", 7.0, "vfreq", 0.5, nullptr) == 0 &&
              vips_gaussnoise(&t[2], width, height, "sigma", 0.05, "mean", 0.0, nullptr) == 0 &&
              vips_add(t[0], t[2], &t[3], nullptr) == 0 &&
              vips_bandjoin_const1(t[3], &t[4], 0.0, nullptr) == 0 &&
              vips_bandjoin2(t[4], t[1], &t[5], nullptr) == 0 &&
              vips_linear1(t[5], &t[6], 100.0, 128.0, "uchar", TRUE, nullptr) == 0 &&
              save(t[6], &buffer, &size) == 0;
    g_object_unref(scope);
    if (!ok) throw std::runtime_error(vips_error_buffer());
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    std::vector<uint8_t> jpeg(bytes, bytes + size);
    g_free(buffer);
    return jpeg;
}

inline std::vector<uint8_t> photoJpeg(int width, int height) {
    return photo(width, height, [](VipsImage* image, void** buffer, size_t* size) {
        return vips_jpegsave_buffer(image, buffer, size, "Q", 85, nullptr);
    });
}

// Progressive, colour at a quarter of the pixels.
inline std::vector<uint8_t> photoJpegProgressive(int width, int height) {
    return photo(width, height, [](VipsImage* image, void** buffer, size_t* size) {
        return vips_jpegsave_buffer(image, buffer, size, "Q", 85, "interlace", TRUE,
                                    "subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON, nullptr);
    });
}

// Uncompressed: 3 bytes a pixel in the file.
inline std::vector<uint8_t> photoTiff(int width, int height) {
    return photo(width, height, [](VipsImage* image, void** buffer, size_t* size) {
        return vips_tiffsave_buffer(image, buffer, size, nullptr);
    });
}

// 24 bits a pixel, through ImageMagick.
inline std::vector<uint8_t> photoBmp(int width, int height) {
    return photo(width, height, [](VipsImage* image, void** buffer, size_t* size) {
        return vips_magicksave_buffer(image, buffer, size, "format", "BMP3", nullptr);
    });
}

// A picture of one grey (in every band) that a viewer turns by its EXIF orientation, saved as
// "png" or "jpg" as small as the format goes: far larger than it is, made a strip at a time.
inline std::vector<uint8_t> turnedPicture(int width, int height, int bands,
                                          const std::string& format, int orientation) {
    if (VIPS_INIT("quenvard-test") != 0) throw std::runtime_error("libvips");
    VipsObject* scope = VIPS_OBJECT(vips_image_new());
    VipsImage** t = reinterpret_cast<VipsImage**>(vips_object_local_array(scope, 3));
    // An EXIF block without entries: the saver writes the orientation into it.
    static const uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0,
                                   8,   0,   0,   0,   0, 0, 0,   0,   0,  0};
    void* buffer = nullptr;
    size_t size = 0;
    bool ok = vips_black(&t[0], width, height, "bands", bands, nullptr) == 0 &&
              vips_linear1(t[0], &t[1], 1.0, 128.0, "uchar", TRUE, nullptr) == 0 &&
              vips_copy(t[1], &t[2], nullptr) == 0;
    if (ok) {
        vips_image_set_blob_copy(t[2], "exif-data", exif, sizeof exif);
        vips_image_set_int(t[2], "orientation", orientation);
        ok = (format == "png" ? vips_pngsave_buffer(t[2], &buffer, &size, "compression", 9, nullptr)
                              : vips_jpegsave_buffer(t[2], &buffer, &size, "optimize_coding", TRUE,
                                                     nullptr)) == 0;
    }
    g_object_unref(scope);
    if (!ok) throw std::runtime_error(vips_error_buffer());
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    std::vector<uint8_t> file(bytes, bytes + size);
    g_free(buffer);
    return file;
}

// A picture of `bands` 8-bit bands (1 grey .. 4 RGBA) from pixel(x, y, band), saved as
// `format` ("png", "jpg", "bmp", "tif") with the integer and blob metadata given (for example
// "orientation", or "icc-profile-data").
struct PictureMeta {
    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> blobs;
};

template <class F>
std::vector<uint8_t> makePicture(int width, int height, int bands, const std::string& format,
                                 F pixel, const PictureMeta& meta = {}) {
    if (VIPS_INIT("quenvard-test") != 0) throw std::runtime_error("libvips");
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bands; ++b) pixels.push_back(static_cast<uint8_t>(pixel(x, y, b)));
    VipsImage* image = vips_image_new_from_memory_copy(pixels.data(), pixels.size(), width, height,
                                                       bands, VIPS_FORMAT_UCHAR);
    if (!image) throw std::runtime_error(vips_error_buffer());
    image->Type = bands < 3 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB;
    for (const auto& [name, value] : meta.ints) vips_image_set_int(image, name.c_str(), value);
    for (const auto& [name, blob] : meta.blobs)
        vips_image_set_blob_copy(image, name.c_str(), blob.data(), blob.size());
    void* buffer = nullptr;
    size_t size = 0;
    int failed = format == "png"   ? vips_pngsave_buffer(image, &buffer, &size, nullptr)
                 : format == "jpg" ? vips_jpegsave_buffer(image, &buffer, &size, "Q", 95, nullptr)
                 : format == "tif"
                     ? vips_tiffsave_buffer(image, &buffer, &size, nullptr)
                     : vips_magicksave_buffer(image, &buffer, &size, "format", "BMP3", nullptr);
    g_object_unref(image);
    if (failed) throw std::runtime_error(vips_error_buffer());
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    std::vector<uint8_t> file(bytes, bytes + size);
    g_free(buffer);
    return file;
}

}  // namespace qv::test
