#pragma once

namespace qv {

constexpr int emblemLineCount = 14;

// The program's emblem, 40 x 56 pixels of one bit, as 14 lines of 20 hexadecimal bytes.
extern const char* const emblemLines[emblemLineCount];

}  // namespace qv
