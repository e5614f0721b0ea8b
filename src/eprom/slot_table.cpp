/*
 * Files each name under its slot as film or logo; callers must pass slots 0 to 31.
 */
#include "eprom/slot_table.h"

#include "platform/path.h"

namespace qv {

void SlotTable::storeSlotName(int slot, const std::string& name) {
    Kind kind = hasExtension(name, ".FLM") ? filmName : logoName;
    names_[slot][kind] = name;
}

std::string SlotTable::slotName(int slot, Kind kind) const {
    return names_[slot][kind];
}

}  // namespace qv
