#pragma once
#include <string>
#include <vector>

#include "batch/dither.h"
#include "batch/pixel_source.h"
#include "model/picture_store.h"

namespace qv::tool {

// clip: the picture's top-left at the target's; aspect: scaled to fit, keeping its aspect,
// centred; stretch: scaled to fill the target.
enum class Fit { clip, aspect, stretch };

struct PlacementOptions {
    int logo = 0;
    bool film = false;  // frames: an animation's, or 64-column pieces of a still picture
    bool row0 = false;  // the picture's top row is store row 0 instead of row 1
    Fit fit = Fit::clip;
    bool logos = false;        // 32-row bands into logos 0..3
    bool logosBySize = false;  // so too a 256 x 128 picture (no logo was named)
    ShadeRule rule;            // its transparency is decided here, from the pixels that land
};

// What of a picture the placement reads: the top-left width x height of each of `pages`
// pages, or, `whole`, each page whole; an SVG is drawn at width x height, which is then its
// size.
struct PixelsNeeded {
    bool whole = false;
    int width = 0, height = 0, pages = 1;
};
PixelsNeeded pixelsNeeded(const PictureInfo& info, const PlacementOptions& options);

// A picture read by `reader` into a logo, or into the frames of a film, of the store. Returns
// what was taken and what was clipped, one line each.
std::vector<std::string> placePicture(const std::string& name, PixelSource& reader,
                                      const PlacementOptions& options, PictureStore& store);

}  // namespace qv::tool
