/*
 * Draws a small mark from seven line strokes at fixed screen positions, and erases it by filling
 * its box with the background colour.
 */
#include "picture/draw_mode_mark.h"

#include "picture/colours.h"

namespace qv {
namespace {

struct Stroke {
    int x1, y1, x2, y2;
};
constexpr Stroke markStrokes[] = {
    {454, 150, 456, 152}, {454, 150, 448, 156}, {448, 156, 447, 159}, {447, 159, 450, 158},
    {450, 158, 456, 152}, {448, 156, 450, 158}, {448, 158, 449, 157},
};
// The smallest box round the strokes' end points; moving a stroke means adjusting it, or erasing
// leaves pixels behind.
constexpr int markLeft = 447, markTop = 150, markRight = 456, markBottom = 159;

}  // namespace

void drawDrawModeMark(Display& display) {
    display.setColour(colours::emblem);
    for (const Stroke& s : markStrokes) display.line(s.x1, s.y1, s.x2, s.y2);
}

void eraseDrawModeMark(Display& display) {
    display.setColour(colours::background);
    display.bar(markLeft, markTop, markRight, markBottom);
}

}  // namespace qv
