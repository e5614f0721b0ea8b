/*
 * Turns grid units into pixels: each point is doubled, moved down by gridTop and handed to the
 * display as a 2 x 2 block. gridDot is given its colour, while gridLine and gridBar draw in
 * whatever colour the display holds. drawPanel therefore sets a colour before its lines and again
 * before filling the middle.
 */
#include "picture/grid.h"

#include "picture/colours.h"

namespace qv {

void gridDot(Editor& editor, int x, int y, int colour) {
    Display& d = editor.display;
    int px = 2 * x, py = 2 * y + gridTop;
    if (colour >= colours::texture) {
        for (int b = 0; b < 2; ++b)
            for (int a = 0; a < 2; ++a)
                d.putPixel(px + a, py + b,
                           editor.random.coin() ? colours::background : colours::texture1);
        return;
    }
    d.setColour(colour);
    d.bar(px, py, px + 1, py + 1);
}

void gridLine(Display& display, int x1, int y1, int x2, int y2) {
    for (int b = 0; b < 2; ++b)
        for (int a = 0; a < 2; ++a)
            display.line(2 * x1 + a, 2 * y1 + gridTop + b, 2 * x2 + a, 2 * y2 + gridTop + b);
}

void gridBar(Display& display, int x1, int y1, int x2, int y2) {
    // The + 1 takes in the second pixel of the last block: a bar from (3, 3) to (3, 3) covers x
    // 6..7, y 46..47.
    display.bar(2 * x1, 2 * y1 + gridTop, 2 * x2 + 1, 2 * y2 + gridTop + 1);
}

void drawPanel(Display& display, int x1, int y1, int x2, int y2) {
    display.setColour(colours::panelFrame);
    gridLine(display, x1, y1, x2, y1);
    gridLine(display, x1 + 1, y1 + 1, x2, y1 + 1);
    gridLine(display, x2 - 1, y1, x2 - 1, y2 - 1);
    gridLine(display, x2, y1, x2, y2);
    gridLine(display, x1, y1 + 1, x1, y2);
    gridLine(display, x1 + 1, y1 + 2, x1 + 1, y2);
    gridLine(display, x1, y2 - 1, x2 - 2, y2 - 1);
    gridLine(display, x1, y2, x2 - 1, y2);
    display.setColour(colours::background);
    gridBar(display, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
}

}  // namespace qv
