#pragma once
#include "picture/editor.h"

namespace qv {

// The exported picture: 256 x 31 cells (store rows 31 down to 1), 4 bits a pixel.
constexpr int bmpFileSize = 4086;

// Writes plane `logo`, store rows 31..1, as a 16-grey BMP to the file that bmpFileName is
// bound to (an existing file is replaced only when the whole file is written).
void exportBmp(Editor& editor);

// Reads a 4-bit BMP from an open file into plane `logo`, store rows 1..31, turning each
// palette colour into a shade by its brightness. Any other depth, a wrong signature or a
// height below 1 leaves the store as it was. Closes the file.
void importBmp(Editor& editor, InputFile& file);

}  // namespace qv
