#pragma once
#include <string>

namespace qv {

// The text as it may go to a terminal: control characters (C0, DEL, C1), bytes that are not
// UTF-8 and the backslash itself as "\xHH" and "\\"; everything else as it is.
std::string printable(const std::string& text);

}  // namespace qv
