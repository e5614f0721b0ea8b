#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "eprom/eprom_image.h"

namespace qv::tool {

// In the tool's sections, "" is a half left erased (0xFF).

struct EpromImage {
    std::string typeName;
    int sectionCount = 0;  // sections the type holds
    std::vector<EpromSection> sections;
    std::vector<uint8_t> bytes;
};

// Pairs from a manifest: one "LOGO FILM" a line; blank lines and lines starting with "#" are
// skipped. Relative names are taken from the manifest's folder; "-" is a half left erased.
// Read a piece at a time: more pairs than the largest EPROM holds, or more than 1 MiB, are
// refused as soon as they are read.
std::vector<EpromSection> readManifest(const std::string& path);

// The editor's image for the files: each section the first 8192 bytes of its logo file and of
// its film file. Refuses a file under 8192 bytes and more sections than the type holds. With
// `fill`, the sections left over are 0xFF, as an erased chip, so the image is the chip's size.
EpromImage composeEprom(const std::string& type, const std::vector<EpromSection>& sections,
                        bool fill);

// Each section's addresses and files, the CRC-32 of each 8 KiB half and of the whole image;
// a line each.
std::string layoutMap(const EpromImage& image);

}  // namespace qv::tool
