#include "app/commands.h"
#include "app/startup_hooks.h"

namespace qv {

void fillStartSlots(App&) {}
void saveFile(App&) {}
void exportBmpCommand(App&) {}
void loadFile(App&) {}
void importBmpCommand(App&) {}
void buildEpromCommand(App&) {}

}  // namespace qv
