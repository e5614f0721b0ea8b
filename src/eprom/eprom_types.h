#pragma once
#include <cstddef>

namespace qv {

// A section of an EPROM: a logo file (four logos), then a film file, 8 KiB each.
constexpr int sectionBytes = 16384;
constexpr int halfBytes = sectionBytes / 2;

struct EpromType {
    const char* name;
    int sections;
    size_t bytes() const { return static_cast<size_t>(sections) * sectionBytes; }
};

// The chips the editor's "e" knows, smallest first.
inline constexpr EpromType epromTypes[] = {
    {"27C128", 1}, {"27C256", 2}, {"27C512", 4}, {"27C010", 8}, {"27C020", 16}, {"27C040", 32},
};
inline constexpr EpromType largestEprom = epromTypes[5];

// The chip of exactly this many bytes, or null.
const EpromType* epromTypeOfSize(size_t bytes);
// The smallest chip that holds this many bytes, or null when none does.
const EpromType* smallestEpromHolding(size_t bytes);
// The chip of this many sections, or null.
const EpromType* epromTypeWithSections(int sections);

}  // namespace qv
