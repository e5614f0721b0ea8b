#include "app/commands.h"

namespace qv {

void selectLogo1(App&) {}
void selectLogo2(App&) {}
void selectLogo3(App&) {}
void selectLogo4(App&) {}
void windowHome(App&) {}
void windowEnd(App&) {}
void playForwards(App&) {}
void playBackwards(App&) {}
void nextFrame(App&) {}
void previousFrame(App&) {}
void scrollRight(App&) {}
void scrollLeft(App&) {}
void cursorRight(App&) {}
void cursorLeft(App&) {}
void cursorDown(App&) {}
void cursorUp(App&) {}
void switchMode(App&) {}

}  // namespace qv
