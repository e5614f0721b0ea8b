#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "eprom/image_reader.h"
#include "tool/info.h"
#include "tool/json_writer.h"

namespace qv::tool {

// What info says of an EPROM image: its layout map, as eprom prints one.
struct ImageFacts {
    struct Half {
        long start = 0;
        bool film = false;
        uint32_t crc = 0;
        std::vector<PictureFacts> pictures;  // the 4 logos or 16 frames; none when erased
    };
    struct Section {
        int number = 1;  // from 1
        long start = 0;
        size_t bytes = 0;  // what the image holds of it: 16384 but for a short last one
        bool erased = false;
        Half halves[2];
    };
    std::string path;
    EpromReadout image;
    std::vector<Section> sections;
    uint32_t crc = 0;
};

ImageFacts readImageFacts(const std::string& path, EpromReadout image, bool show);
void printImage(const ImageFacts& facts, std::ostream& out);
// An entry of type "eprom-image" (dist/quenvard-info.schema.json).
void writeImageJson(const ImageFacts& facts, JsonWriter& json);

}  // namespace qv::tool
