#include "platform/emergency_save.h"

namespace qv {
namespace {
void (*saveFunction)(void*) = nullptr;
void* saveContext = nullptr;
}  // namespace

void setEmergencySave(void (*save)(void* context), void* context) {
    saveFunction = save;
    saveContext = context;
}

void runEmergencySave() {
    // Once only: the saving itself may meet the broken display again.
    void (*save)(void*) = saveFunction;
    saveFunction = nullptr;
    if (save) save(saveContext);
}

}  // namespace qv
