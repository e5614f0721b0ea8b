/*
 * Joins the given program name and the version to fixed notices, leaving the last line without a
 * newline.
 */
#include "platform/program_info.h"

namespace qv {

std::string versionText(const std::string& program) {
    return program + " " + QUENVARD_VERSION +
           "\n"
           "Copyright (c) 2026 the Quenvard developers\n"
           "Licence: MIT <https://opensource.org/licenses/MIT>; the shipped font sets are under "
           "the DejaVu fonts licence.";
}

}  // namespace qv
