#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "batch/eprom_compose.h"
#include "batch/tool_files.h"

namespace qv::tool {

// An EPROM image as quenvard-tool's eprom command and the page's form name it.
struct EpromRequest {
    std::string output, type, manifest, format = "bin";  // format: bin, ihex or srec
    bool noFill = false;
    std::vector<std::string> files;  // LOGO FILM, one pair a section, when no manifest
};

struct EpromOutput {
    EpromImage image;
    std::vector<uint8_t> bytes;  // the image in the request's format
    OutputKind kind = OutputKind::binary;
};

// The image, checked as the tool checks its command line and files; nothing is written.
EpromOutput makeEprom(const EpromRequest& request);

}  // namespace qv::tool
