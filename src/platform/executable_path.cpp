/*
 * Reads the program's own path from /proc/self/exe and cuts off the file name.
 */
#include "platform/executable_path.h"

#include <unistd.h>

#include <array>

namespace qv {

std::string executableFolder() {
    std::array<char, 4096> buffer{};
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so n gives the length.
    std::string path(buffer.data(), static_cast<size_t>(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

}  // namespace qv
