#pragma once
#include "model/cell_clip.h"

namespace qv {

// The desktop's clipboard, where a front end shares one with other programs (the page): the
// cells Ctrl+C or Ctrl+X copied go out as a picture of the export greys, and a picture another
// program put there comes in, through the picture import, as the cells Ctrl+V floats.
class SystemClipboard {
  public:
    virtual ~SystemClipboard() = default;
    virtual void offer(const CellClip& clip) = 0;
    // The picture pasted since the last call, taken in as "L" takes one into a logo (clipped at
    // its top-left, no dithering); false, the clip as it was, when there is none.
    virtual bool take(CellClip& clip) = 0;
};

}  // namespace qv
