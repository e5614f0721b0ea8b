/*
 * Turns a typed EPROM type into its number of sections, and strings logo and film files together
 * into an image.
 */
#include "eprom/eprom_image.h"

#include "model/store_layout.h"

namespace qv {
namespace {

struct TypeDigits {
    const char* digits;
    int sections;
};

// Tested in this order; the first whose digits occur, not at the very start, decides.
constexpr TypeDigits typeDigits[] = {
    {"10", 8}, {"128", 1}, {"256", 2}, {"512", 4}, {"20", 16}, {"40", 32},
};

}  // namespace

int sectionsOfType(const std::string& answer) {
    for (const TypeDigits& type : typeDigits) {
        // In "27c010" the digits "10" are found at 4, which gives 8 sections.
        size_t at = answer.find(type.digits);
        if (at != std::string::npos && at >= 1) return type.sections;
    }
    return 0;
}

void composeEpromImage(const std::vector<EpromSection>& sections, EpromSources& sources,
                       const EpromWriter& write) {
    // One buffer serves file after file, so `write` must be done with a piece before it returns.
    StoreBytes half{};
    for (const EpromSection& section : sections) {
        for (const std::string* name : {&section.logo, &section.film}) {
            sources.read(*name, half.data());
            for (int at = 0; at < storeFileSize; at += planeFileBytes)
                write(half.data() + at, planeFileBytes);
        }
    }
}

}  // namespace qv
