#pragma once
#include <string>
#include <vector>

#include "model/picture_store.h"
#include "tool/dither.h"
#include "tool/picture_reader.h"

namespace qv::tool {

// clip: the picture's top-left at the target's; aspect: scaled to fit, keeping its aspect,
// centred; stretch: scaled to fill the target.
enum class Fit { clip, aspect, stretch };

struct PlacementOptions {
    int logo = 0;
    bool film = false;  // frames: an animation's, or 64-column pieces of a still picture
    bool row0 = false;  // the picture's top row is store row 0 instead of row 1
    Fit fit = Fit::clip;
    ShadeRule rule;  // its transparency is decided here, from the pixels that land
};

// A picture read by `reader` into a logo, or into the frames of a film, of the store. Returns
// what was taken and what was clipped, one line each.
std::vector<std::string> placePicture(const std::string& name, PictureReader& reader,
                                      const PlacementOptions& options, PictureStore& store);

}  // namespace qv::tool
