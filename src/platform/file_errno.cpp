/*
 * Translates errno values into the program's own error numbers. ENOENT does not tell a missing
 * file from a missing folder, so pathErrorNumber looks at the folder before it falls back on the
 * table.
 */
#include "platform/file_errno.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/file_error.h"

namespace qv {

int errorNumberOf(int err) {
    switch (err) {
        case ENOENT:
            return fileErrors::notFound;
        case ENOTDIR:
        case ELOOP:
            return fileErrors::pathNotFound;
        case EMFILE:
        case ENFILE:
            return fileErrors::tooManyOpen;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return fileErrors::accessDenied;
        case ENOSPC:
        case EIO:
        case EFBIG:
        case EDQUOT:
        case EPIPE:
            return fileErrors::writeFailed;
        default:
            return fileErrors::otherFailure;
    }
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a name can be appended directly, and "/x" gives "/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

int pathErrorNumber(int err, const std::string& path) {
    // For "a/b.txt", a missing "a" gives 3, while an existing "a" without "b.txt" gives 2.
    if (err == ENOENT) {
        std::string folder = folderOf(path);
        struct stat st {};
        // A folder that was removed while it was in use still stats, with no links left.
        if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_nlink == 0)
            return fileErrors::pathNotFound;
    }
    return errorNumberOf(err);
}

}  // namespace qv
