#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eprom/eprom_types.h"

namespace qv {

// Sections of the EPROM type named in the answer ("27c256" gives 2), as the editor's "e" and
// quenvard-tool read it; 0 when unknown.
int sectionsOfType(const std::string& answer);

// One 16 KiB section: a logo file, then a film file.
struct EpromSection {
    std::string logo;
    std::string film;
};

// Where the composition reads its files, and tells which it reads: the editor shows each
// name on the message line, the tool reports its own errors.
class EpromSources {
  public:
    virtual ~EpromSources() = default;
    // The first storeFileSize bytes of the logo or film file `name` into `bytes`; a missing
    // or short file throws.
    virtual void read(const std::string& name, uint8_t* bytes) = 0;
};

// The image of the sections: for each the first 8192 bytes of its logo file, then of its film
// file, handed to `write` in pieces of one plane.
using EpromWriter = std::function<void(const uint8_t* bytes, size_t count)>;
void composeEpromImage(const std::vector<EpromSection>& sections, EpromSources& sources,
                       const EpromWriter& write);

}  // namespace qv
