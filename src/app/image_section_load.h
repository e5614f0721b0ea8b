#pragma once
#include <optional>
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

// The section a name stands for: by the name (IMAGE.HEX:3.FLM), or, for any other name of a
// file that holds an EPROM image by its content (a HEX text named CHIP.TXT), its section 1's
// logos. Null for a logo or film file, a picture, a file that cannot be read, or no name.
std::optional<ImageSection> sectionNamedOrHeld(Editor& editor, const std::string& name);

}  // namespace qv
