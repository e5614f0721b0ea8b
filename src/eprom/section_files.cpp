/*
 * Files each name under its section by extension; a later name of the same kind replaces the
 * earlier one.
 */
#include "eprom/section_files.h"

#include "platform/path.h"

namespace qv {

void SectionFiles::storeName(int section, const std::string& name) {
    Kind kind = hasExtension(name, ".FLM") ? filmName : logoName;
    names_[section][kind] = name;
}

std::string SectionFiles::name(int section, Kind kind) const {
    return names_[section][kind];
}

}  // namespace qv
