#pragma once
#include <ostream>
#include <string>

namespace qv::tool {

// The base path of the font set the name means ("char/FIXRUND" for "char/FIXRUND.FN2"), or
// "" when it is no font set: neither one of its files nor a base name with a .FN1 file.
std::string fontSetBase(const std::string& name);

// For each size, how many of the codes 32..95 have a glyph, and which have none.
void describeFontSet(const std::string& base, std::ostream& out);

}  // namespace qv::tool
