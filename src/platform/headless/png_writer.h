#pragma once
#include <string>

#include "platform/display.h"

namespace qv {

// The screen as an 8-bit indexed PNG: pixel values are colour numbers, the palette is the
// colours they show now (6-bit values scaled to 8 bits). Returns false when it cannot write.
bool writeScreenPng(const Display& display, const std::string& path);

}  // namespace qv
