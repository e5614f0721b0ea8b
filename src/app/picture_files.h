#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/picture_store.h"
#include "platform/file_system.h"

namespace qv {

// How "L" fits and dithers a picture: quenvard-tool import's --fit and --dither.
enum class PictureFit : uint8_t { clip, aspect, stretch };
enum class PictureDither : uint8_t { none, floydSteinberg, ordered };
struct PictureChoice {
    int logo = 0;
    bool film = false;  // into the film's frames, as --film
    PictureFit fit = PictureFit::clip;
    PictureDither dither = PictureDither::none;
};

// What "S" writes besides the BMP: quenvard-tool export's PNG of the four logos, or film's
// animated GIF.
enum class PictureExport : uint8_t { png, gif };

// The pictures of the batch work for "L" and "S". The application has no decoder of its own:
// each program's main gives these (natively libvips and the batch library, in the page its
// batch module with the browser's decoders).
class PictureFiles {
  public:
    virtual ~PictureFiles() = default;
    // The open file's picture into the store as quenvard-tool import does. False, the store as
    // it was, when it is no picture that can be read.
    virtual bool importPicture(const std::string& name, InputFile& file,
                               const PictureChoice& choice, PictureStore& store) = 0;
    // The file's bytes as quenvard-tool export (or film) writes them; empty when they cannot be
    // made.
    virtual std::vector<uint8_t> exportPicture(const PictureStore& store, PictureExport kind) = 0;
};

}  // namespace qv
