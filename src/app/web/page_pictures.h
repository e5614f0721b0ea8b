#pragma once
#include "app/picture_files.h"

namespace qv {

// "L" and "S" beside the BMP in the page: the picture handed to the page's batch module, which
// the browser's decoders feed in the import's worker, and the store or the file it makes taken
// back; the editor waits for them as it waits for a key.
class PagePictureFiles : public PictureFiles {
  public:
    bool importPicture(const std::string& name, InputFile& file, const PictureChoice& choice,
                       PictureStore& store) override;
    std::vector<uint8_t> exportPicture(const PictureStore& store, PictureExport kind) override;
};

}  // namespace qv
