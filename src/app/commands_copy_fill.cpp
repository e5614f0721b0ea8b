#include "app/commands.h"

namespace qv {

void copyPicture(App&) {}
void copyBlock(App&) {}
void placePicture(App&) {}
void placeBlock(App&) {}
void completePending(App&) {}
void floodFillCommand(App&) {}

}  // namespace qv
