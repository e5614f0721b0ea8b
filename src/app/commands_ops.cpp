#include "app/commands.h"

namespace qv {

void insertCell(App&) {}
void deleteCell(App&) {}
void paintShade0(App&) {}
void paintShade1(App&) {}
void paintShade2(App&) {}
void paintShade3(App&) {}
void toggleDrawMode(App&) {}
void fillPicture(App&) {}
void fillBlock(App&) {}
void clearStore(App&) {}
void clearBlock(App&) {}
void mirrorLeftRight(App&) {}
void mirrorBlockLeftRight(App&) {}
void mirrorTopBottom(App&) {}
void mirrorBlockTopBottom(App&) {}
void invertPicture(App&) {}
void invertBlock(App&) {}
void swapShades(App&) {}
void dragPicture(App&) {}
void dragBlock(App&) {}

}  // namespace qv
