#pragma once
#include <string>

namespace qv {

// Error numbers, as users see them in the report and the exit status.
namespace fileErrors {
constexpr int notFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyOpen = 4;
constexpr int accessDenied = 5;
constexpr int readPastEnd = 100;
constexpr int writeFailed = 101;
constexpr int otherFailure = 5;
}  // namespace fileErrors

// A failed file operation. The top of the program turns it into
// "Runtime error N at WHERE." and exit status N.
struct FileError {
    int code;
    std::string where;
};

// Error number for an errno value.
int errorNumberOf(int err);

}  // namespace qv
