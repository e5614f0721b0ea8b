#pragma once
#include <string>

namespace qv {

// The labels of the layout maps that quenvard-tool prints (eprom, info, unpack), in the
// user's language, padded so that the columns after them line up: "section 1", the halves'
// "logos  " and "film   ", the whole image's "image    ".
std::string sectionLabel(int number);
std::string halfLabel(bool film);
std::string imageLabel();

}  // namespace qv
