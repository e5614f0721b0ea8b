#pragma once
#include "app/picture_files.h"

namespace qv {

// "L" and "S" beside the BMP in the window and the headless driver: the pictures through
// quenvard-tool's own decoders (libvips, gdk-pixbuf) and the batch library's import and
// writers, byte for byte what quenvard-tool import, export and film make.
class NativePictureFiles : public PictureFiles {
  public:
    bool importPicture(const std::string& name, InputFile& file, const PictureChoice& choice,
                       PictureStore& store) override;
    std::vector<uint8_t> exportPicture(const PictureStore& store, PictureExport kind) override;
};

}  // namespace qv
