#pragma once
#include <cstdint>
#include <vector>

#include "batch/shade_colours.h"
#include "model/picture_store.h"

namespace qv::tool {

// The editor's playback rate: 200 ms a frame, in the GIF's hundredths.
constexpr int filmFrameDelay = 20;

// The store's 16 frames as an endlessly looping animated GIF, each cell scale x scale pixels.
std::vector<uint8_t> encodeFilmGif(const PictureStore& store, int scale,
                                   const ShadePalette& palette);

}  // namespace qv::tool
