#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

// libtiff's file type, as its header declares it.
typedef struct tiff TIFF;

namespace qv::tool {

struct TiffClient;

// A TIFF of floating-point samples (32 or 64 bits), read through libtiff a row at a time:
// libvips reads no 64-bit ones and takes 32-bit ones for 0..255. Samples run from 0 (black)
// to 1 (white), or over the range the file states, coded as sRGB is.
class FloatTiff {
  public:
    // Whether the file is such a TIFF; the file is left at its start.
    static bool describes(const std::string& name, InputFile& file);

    FloatTiff(std::string name, InputFile& file);
    ~FloatTiff();
    FloatTiff(const FloatTiff&) = delete;
    FloatTiff& operator=(const FloatTiff&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int bands() const { return bands_; }  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    int orientation() const { return orientation_; }
    // What one row takes as libtiff decodes it.
    long long rowBytes() const;

    // Rows 0..rows-1 in turn, as 8-bit pixels of bands() bands.
    void eachRow(int rows, const std::function<void(int y, const uint8_t* pixels)>& row) const;

  private:
    std::string name_;
    std::unique_ptr<TiffClient> client_;
    TIFF* tiff_ = nullptr;
    int width_ = 0, height_ = 0, bands_ = 0, samples_ = 0, bits_ = 0, orientation_ = 1;
    double least_ = 0, most_ = 1;
};

}  // namespace qv::tool
