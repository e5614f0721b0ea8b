#pragma once
#include <string>

namespace qv::tool {

// Exit statuses of quenvard-tool.
namespace status {
constexpr int ok = 0;
constexpr int badInput = 1;
constexpr int badUsage = 2;
}  // namespace status

// A failure that ends the command: the message names the file, the position and the reason.
struct ToolError {
    int status;
    std::string message;
};

// "FILE: POSITION: REASON", status 1.
ToolError inputError(const std::string& file, const std::string& position,
                     const std::string& reason);
// "FILE: REASON", status 1.
ToolError inputError(const std::string& file, const std::string& reason);
ToolError usageError(const std::string& message);
// A position: "byte 14".
std::string byteAt(long long at);
// "--type TYPED: unknown EPROM type; for example 27C256", a usage error.
ToolError unknownType(const std::string& typed);

// The line quenvard-tool prints for the failure being handled (a ToolError, a FileError, a
// failed allocation), and the exit status; any other exception is thrown on. Names in it
// are made printable: they may hold anything.
ToolError currentFailure();
constexpr const char* toolPrefix = "quenvard-tool: ";

}  // namespace qv::tool
