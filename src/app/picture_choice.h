#pragma once
#include "app/picture_files.h"
#include "picture/editor.h"

namespace qv {

// Asks on the message line how "L" fits and dithers a picture: A (keep the aspect) or S
// (stretch) for the fit, F (Floyd-Steinberg) or O (ordered) for the dithering, each shown as
// it is typed (Backspace takes the choices back); Enter takes them, without any the defaults
// (clipped, not dithered). False after Esc.
bool askPictureChoice(Editor& editor, PictureChoice& choice);

}  // namespace qv
