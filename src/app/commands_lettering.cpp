#include "app/commands.h"
#include "app/startup_hooks.h"

namespace qv {

void drawStartFont(App&) {}
void chooseFontCommand(App&) {}
void nextLetteringSize(App&) {}
void letterCallSign(App&) {}

}  // namespace qv
