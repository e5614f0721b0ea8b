/*
 * Builds errors for callers to throw, joining file, position and reason with colons, as in "a.bin:
 * 12 bytes: too large"; usage errors keep their message unchanged.
 */
#include "tool/tool_error.h"

namespace qv::tool {

ToolError inputError(const std::string& file, const std::string& position,
                     const std::string& reason) {
    return {status::badInput, file + ": " + position + ": " + reason};
}

ToolError inputError(const std::string& file, const std::string& reason) {
    return {status::badInput, file + ": " + reason};
}

ToolError usageError(const std::string& message) {
    return {status::badUsage, message};
}

}  // namespace qv::tool
