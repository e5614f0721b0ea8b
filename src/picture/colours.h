#pragma once

namespace qv {

// Colour numbers of the screen and what they show.
namespace colours {
constexpr int text = 0;
constexpr int completionBar = 2;
constexpr int stripShade0 = 3;
constexpr int panelFrame = 4;
constexpr int texture1 = 5;
constexpr int background = 6;  // panel interiors and every cleared area
constexpr int bed = 8;         // edit window bed, grid lines, blink dark phase
constexpr int cursor = 11;     // cursor, grid crossing dots, blink bright phase
constexpr int emblem = 12;     // title emblem, draw-mode mark
constexpr int startEmblem = 13;
// The onion skin's marks of the previous and the next frame: the two entries the screen
// otherwise leaves unused.
constexpr int onionPrevious = 14;
constexpr int onionNext = 15;
// The selection's marquee: dashes of the cursor's colour and black.
constexpr int marquee = cursor;
constexpr int marqueeGap = text;
constexpr int texture = 100;  // gridDot: random texture colours 5 and 6
}  // namespace colours

// A shade shows in colour 3 - shade.
constexpr int shadeColour(int shade) {
    return 3 - shade;
}

}  // namespace qv
