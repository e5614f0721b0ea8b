#include "eprom/slot_table.h"

#include "platform/path.h"

namespace qv {

void SlotTable::storeSlotName(int slot, const std::string& name) {
    std::string upper = upperCase(name);
    Kind kind = splitPath(upper).extension == ".FLM" ? filmName : logoName;
    names_[slot][kind] = std::move(upper);
}

std::string SlotTable::slotName(int slot, Kind kind) const {
    return names_[slot][kind];
}

}  // namespace qv
