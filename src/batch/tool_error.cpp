/*
 * Builds the tool's failures, each a status with a message, and turns the exception being handled
 * into the line to print. The builders put names in as given and leave the prefix and the
 * printable form to currentFailure().
 */
#include "batch/tool_error.h"

#include <new>

#include "batch/tool_files.h"
#include "platform/file_error.h"
#include "platform/printable.h"
#include "platform/tool_text.h"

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

std::string byteAt(long long at) {
    return toolText("byte {at}", {{"at", at}});
}

ToolError unknownType(const std::string& typed) {
    return usageError(
        toolText("--type {type}: unknown EPROM type; for example 27C256", {{"type", typed}}));
}

ToolError currentFailure() {
    try {
        // Throws the current exception again so that the catches below can sort it by type. Call
        // this inside a handler: with no exception active, a bare throw ends the program.
        throw;
    } catch (const ToolError& e) {
        return {e.status, toolPrefix + printable(e.message)};
    } catch (const FileError& e) {
        return {status::badInput, toolPrefix + printable(e.where) + ": " + fileErrorReason(e.code)};
    } catch (const std::bad_alloc&) {
        return {status::badInput, toolPrefix + toolText("out of memory")};
    }
}

}  // namespace qv::tool
