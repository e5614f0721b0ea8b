/*
 * Holds the fixed screen colours, indexed by colour number.
 */
#include "platform/screen_palette.h"

namespace qv {

// Too few rows would still compile, leaving the last colours black.
const Rgb6 paletteTable[fadedColours] = {
    {0, 0, 0},   {50, 50, 50}, {32, 32, 32}, {32, 32, 0}, {20, 20, 5},  {30, 30, 0}, {40, 40, 10},
    {34, 34, 0}, {0, 0, 0},    {28, 0, 0},   {38, 0, 0},  {50, 10, 10}, {30, 0, 0},
};

}  // namespace qv
