#include "app/commands.h"
#include "app/startup_hooks.h"

namespace qv {

void fillStartSlots(App&) {}
void saveFile(App&) {}
void loadFile(App&) {}
void buildEpromCommand(App&) {}

}  // namespace qv
