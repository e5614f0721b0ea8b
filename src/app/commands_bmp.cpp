#include "app/commands.h"

namespace qv {

void exportBmpCommand(App&) {}
void importBmpCommand(App&) {}

}  // namespace qv
