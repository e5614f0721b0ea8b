#pragma once
// Large pictures made on the spot with libvips, too large to keep as fixtures.
#include <vips/vips.h>

#include <cstdint>
#include <stdexcept>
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

}  // namespace qv::test
