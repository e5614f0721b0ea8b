#pragma once
#include <array>
#include <string>

namespace qv {

constexpr int slotCount = 32;

// One logo name and one film name for each of the 32 sections of an EPROM image.
class SlotTable {
  public:
    enum Kind { logoName = 0, filmName = 1 };
    // Upper-cases the name; a ".FLM" extension makes it the film name, anything else the logo
    // name. Names keep their full length: a folder may hold names longer than 12 characters.
    void storeSlotName(int slot, const std::string& name);
    std::string slotName(int slot, Kind kind) const;

  private:
    std::array<std::array<std::string, 2>, slotCount> names_{};
};

}  // namespace qv
