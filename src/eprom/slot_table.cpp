#include "eprom/slot_table.h"

namespace qv {

// TODO(files issue): fill in.
void SlotTable::storeSlotName(int, const std::string&) {}
std::string SlotTable::slotName(int slot, Kind kind) const {
    return names_[slot][kind];
}

}  // namespace qv
