/*
 * Creates folders, replaces and reads files whole, and answers questions about processes and
 * times, all through plain POSIX calls. A write starts in tempNameBeside, which lays out a name in
 * the target's own folder; replaceFileWith then draws the random letters, writes, syncs and
 * renames. The two steps are apart so that the name can be prepared long before it is used, while
 * replaceFile does both at once. Failures come back as false or as an empty result, and removals
 * report nothing.
 */
#include "platform/state_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/temp_names.h"

namespace qv {
namespace {

// 36 letters, 12 of them: about 62 bits that no other user can guess.
constexpr size_t tempRandomLength = 12;
constexpr int tempNameAttempts = 16;

// The kernel's random bytes; where they are not to be had,
// the clock and a counter, which still differ from try to try.
void fillRandomLetters(char* into, size_t count) {
    // count may be at most tempRandomLength, the size of bytes. The counter keeps two fallback
    // tries apart even when the clock has not moved between them.
    static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static unsigned counter = 0;
    unsigned char bytes[tempRandomLength];
    // getentropy, unlike getrandom, is in the browser build's C library too.
    if (getentropy(bytes, count) != 0) {
        struct timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^ (++counter * 2654435761u);
        for (size_t i = 0; i < count; ++i, mix = mix * 6364136223846793005u + 1442695040888963407u)
            bytes[i] = static_cast<unsigned char>(mix >> 33);
    }
    // sizeof counts the closing zero, hence the minus 1: a byte of 255 gives 255 % 36 = 3, the
    // letter '3'.
    for (size_t i = 0; i < count; ++i) into[i] = letters[bytes[i] % (sizeof letters - 1)];
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool makeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    // Starts at 1 so that a leading slash never yields an empty part: "/a/b" makes "/a", then
    // "/a/b".
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also the answer when a plain file has the name, so only this check proves a
    // folder.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TempName tempNameBeside(const std::string& path) {
    TempName name;
    size_t slash = path.rfind('/');
    std::string text = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) +
                       tempFilePrefix + std::to_string(getpid()) + "-";
    // The 1 is for the closing zero, which the zeroed buffer already holds. Returning here leaves
    // randomAt at 0, which replaceFileWith refuses.
    if (text.size() + tempRandomLength + 1 > TempName::capacity) return name;
    text.copy(name.text, text.size());
    name.randomAt = text.size();
    std::fill(name.text + name.randomAt, name.text + name.randomAt + tempRandomLength, 'x');
    return name;
}

bool replaceFileWith(TempName& temp, const char* path, const uint8_t* data, size_t size) {
    if (temp.randomAt == 0) return false;
    int fd = -1;
    for (int attempt = 0; attempt < tempNameAttempts && fd < 0; ++attempt) {
        fillRandomLetters(temp.text + temp.randomAt, tempRandomLength);
        fd = open(temp.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another try; other errors would come back with new letters
        // too.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        // A signal before the first byte is no failure; a short write just moves done forward and
        // the loop goes on.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    ok = ok && fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.text, path) == 0) return true;
    // On failure the temporary file goes and the file at path stays as it was.
    unlink(temp.text);
    return false;
}

bool replaceFile(const std::string& path, const uint8_t* data, size_t size) {
    TempName temp = tempNameBeside(path);
    return replaceFileWith(temp, path.c_str(), data, size);
}

bool readSmallFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    // Looked at before the open too: opening a device can do things of its own.
    if (!isRegularFile(path)) return false;
    // The path may have changed since the check: O_NONBLOCK keeps a FIFO from holding up the open,
    // and fstat judges what was really opened.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= limit;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // A file that shrank after fstat ends early; the unread tail is cut off.
        bytes.resize(done);
    }
    close(fd);
    return ok;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(dir);
    return names;
}

void removeFile(const std::string& path) {
    unlink(path.c_str());
}

bool pathExists(const std::string& path) {
    struct stat st {};
    // Errors other than ENOENT count as present, such as a folder that may not be searched.
    return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

void removeLeftWrites(const std::string& folder) {
    removeLeftTempFiles(folder + "/");
}

std::string currentFolderPath() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) return buffer.data();
        // Doubles from 4096 while the path does not fit; the last try has 2 MiB.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "";
        buffer.resize(buffer.size() * 2);
    }
}

int processId() {
    return static_cast<int>(getpid());
}

bool processRunning(int pid) {
    // To kill, zero and negative ids mean process groups, not one process.
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only checks; EPERM means the process exists but belongs to
    // someone else.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

WallTime wallTimeNow() {
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
}

bool fileWrittenAt(const std::string& path, WallTime& time) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    time = {static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int32_t>(st.st_mtim.tv_nsec / 1000)};
    return true;
}

}  // namespace qv
