#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "eprom/image_reader.h"

namespace qv {

// A section's two file names; "" where none is given.
struct SectionNames {
    std::string logo;
    std::string film;
};

struct UnpackedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct UnpackOptions {
    // Names for the sections in order (a manifest the image was made from); sections beyond
    // them, and halves named "", get SECTIONnn.LGO and SECTIONnn.FLM.
    std::vector<SectionNames> names;
    // The image as the manifest's rebuild line names it.
    std::string imageName = "IMAGE.BIN";
};

constexpr const char* unpackManifestName = "MANIFEST.TXT";

struct UnpackedImage {
    // A logo file and a film file for every section that is not all 0xFF; a name given to
    // two sections with the same bytes is one file.
    std::vector<UnpackedFile> files;
    // The text of MANIFEST.TXT: the pairs `quenvard-tool eprom --manifest` builds the same
    // image from, "-" for an erased half.
    std::string manifest;
    // One line a section (its files, or that it was skipped), the reader's notes first.
    std::vector<std::string> report;
};

// A name that is no plain file name, the manifest's own name (in any letter case), or one name
// for two different halves.
struct UnpackError {
    std::string message;
};

// The files of an image, in memory; nothing is written here. Raises UnpackError.
UnpackedImage unpackImage(const EpromReadout& image, const UnpackOptions& options = {});

// The 8192 bytes of section `section` (from 0), half 0 (logos) or 1 (film); what a short
// image lacks is 0xFF.
std::vector<uint8_t> sectionHalf(const EpromReadout& image, int section, int half);
// Whether the section holds nothing but 0xFF, as an erased chip.
bool sectionErased(const EpromReadout& image, int section);

}  // namespace qv
