#pragma once
#include <array>
#include <string>

namespace qv {

constexpr int maxSections = 32;

// One logo name and one film name for each of the 32 sections of an EPROM image.
class SectionFiles {
  public:
    enum Kind { logoName = 0, filmName = 1 };
    // A ".FLM" extension (any letter case) makes the name the film name, anything else the
    // logo name. The name is kept as chosen, letter case and full length, so that the image
    // is built from the very file that was picked.
    void storeName(int section, const std::string& name);
    std::string name(int section, Kind kind) const;

  private:
    std::array<std::array<std::string, 2>, maxSections> names_{};
};

}  // namespace qv
