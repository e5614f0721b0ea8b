#pragma once
#include <cstdint>
#include <string>

#include "eprom/eprom_types.h"
#include "eprom/slot_table.h"
#include "picture/editor.h"

namespace qv {

// Sections of the EPROM type named in the answer ("27c256" gives 2), 0 when unknown.
uint8_t pairCountFor(const std::string& answer);

// Writes the image of `pairCount` sections to `outputName`: for each slot the first 8192
// bytes of its logo file, then of its film file, copied through the transfer buffer. Shows
// each source name on the message line. A missing or short source file raises FileError.
void writeEpromImage(Editor& editor, const SlotTable& slots, int pairCount,
                     const std::string& outputName);

// Command "e": asks for the EPROM type, the slot files and the output name, then writes the
// image.
void buildEpromImage(Editor& editor, SlotTable& slots);

}  // namespace qv
