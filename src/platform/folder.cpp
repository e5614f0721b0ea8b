/*
 * Moves the whole process into a file's folder, so relative names used afterwards resolve from
 * there.
 */
#include "platform/folder.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file_error.h"

namespace qv {

std::string enterFolderOf(const std::string& path, int& error) {
    error = 0;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    // A slash at 0, as in "/a", would leave an empty folder name.
    std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    if (chdir(folder.c_str()) != 0) {
        error =
            errno == ENOENT || errno == ENOTDIR ? fileErrors::pathNotFound : errorNumberOf(errno);
        return path;
    }
    return path.substr(slash + 1);
}

}  // namespace qv
