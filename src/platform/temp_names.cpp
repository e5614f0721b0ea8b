/*
 * Names temporary files after the running process and clears away those whose process is gone.
 * namePrefix writes the id between the fixed prefix and a dash, and removeLeftTempFiles reads it
 * back from that place, so both must keep to one layout.
 */
#include "platform/temp_names.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <random>

namespace qv {
namespace {

constexpr const char* prefix = tempFilePrefix;
// The length of tempFilePrefix, to be changed along with it: the id is parsed from this offset.
constexpr size_t prefixLength = 10;
constexpr int randomLength = 6;

// The folder is joined as it stands, so it must be empty or end in a slash.
std::string namePrefix(const std::string& folder) {
    return folder + prefix + std::to_string(getpid()) + "-";
}

}  // namespace

std::string tempNamePattern(const std::string& folder) {
    return namePrefix(folder) + std::string(randomLength, 'X');
}

std::string randomTempName(const std::string& folder) {
    static std::random_device random;
    static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = namePrefix(folder);
    for (int i = 0; i < randomLength; ++i) name += letters[random() % (sizeof letters - 1)];
    return name;
}

void removeLeftTempFiles(const std::string& folder) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefixLength, prefix) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + prefixLength, &end, 10);
        // ".quenvard-123-abc" gives 123; a name without digits or the dash after them is left
        // alone.
        if (pid <= 0 || *end != '-') continue;
        // A process that runs (or that we may not signal) may still be writing it.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

}  // namespace qv
