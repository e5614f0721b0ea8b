#pragma once
#include <string>

#include "eprom/image_name.h"
#include "picture/editor.h"

namespace qv {

// Loads one half of one section of an EPROM image into the whole store, as a load of a logo
// or film file would; the mode is the caller's, by the name. Returns the text for the
// message line: "Abschnitt 3/4" when loaded, else why not (the store is then unchanged).
// A binary file of no chip's size is no image: named without a section, it is a logo or film
// file as any other name is.
struct SectionLoad {
    enum Result { loaded, failed, notAnImage } result = failed;
    std::string message;
};
SectionLoad loadImageSection(Editor& editor, const ImageSection& section);

}  // namespace qv
