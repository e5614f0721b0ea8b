#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_errno.h"
#include "platform/path.h"
#include "platform/temp_names.h"

namespace qv {
namespace {

// As many links in a row as the kernel follows before it gives up (ELOOP).
constexpr int maxLinks = 40;

std::string folderPath(const std::string& folder) {
    return folder.empty() ? "." : folder;
}

mode_t creationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool readableKind(mode_t mode, Readable readable) {
    if (S_ISREG(mode)) return true;
    return readable == Readable::pipesToo && (S_ISFIFO(mode) || S_ISSOCK(mode));
}

void setBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Whether the kernel's rule for shared folders lets this link be followed: in a sticky
// folder that everyone may write to, only the user's own links and the folder owner's are.
// Applied here too, because the links are read one by one.
bool mayFollow(const std::string& link, const struct stat& linkStat) {
    struct stat folder {};
    std::string where = folderOf(link);
    if (stat(where.empty() ? "." : where.c_str(), &folder) != 0) return false;
    bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStat.st_uid == geteuid() || linkStat.st_uid == folder.st_uid;
}

// The name with the symbolic links of its last component followed: the file a save replaces.
std::string followLinks(const std::string& name) {
    std::string path = name;
    for (int depth = 0; depth <= maxLinks; ++depth) {
        struct stat st {};
        // Not a link, or nothing there: the create itself finds out which.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (!mayFollow(path, st)) throw FileError{fileErrors::accessDenied, "create " + name};
        char link[PATH_MAX];
        ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof link)) return path;
        std::string target(link, static_cast<size_t>(n));
        path = target[0] == '/' ? target : folderOf(path) + target;
    }
    throw FileError{errorNumberOf(ELOOP), "create " + name};
}

// The replacement takes over what the replaced file was; the owner only where the system
// allows it (root, or a group the user is in).
void takeOverAttributes(int fd, const struct stat* replaced) {
    if (!replaced) {
        fchmod(fd, creationMode());
        return;
    }
    if (fchown(fd, replaced->st_uid, replaced->st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
        // The user's own owner and group stay.
    }
    fchmod(fd, replaced->st_mode & 07777);
}

}  // namespace

std::vector<std::string> FileSystem::listFiles(const std::string& folder) const {
    std::vector<std::string> names;
    std::string path = folderPath(folder);
    DIR* dir = opendir(path.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            std::string full = folder.empty() ? name : folder + "/" + name;
            regular = stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) names.push_back(std::move(name));
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

bool FileSystem::exists(const std::string& name) const {
    struct stat st {};
    return stat(name.c_str(), &st) == 0;
}

bool FileSystem::existsButNotAFile(const std::string& name) const {
    struct stat st {};
    return stat(resolve(name).c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool FileSystem::sameFile(const std::string& a, const std::string& b) const {
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string FileSystem::resolve(const std::string& name) const {
    if (name.empty() || exists(name)) return name;
    // Only "/" separates folders here; the rest of the name is matched ignoring case.
    size_t slash = name.find_last_of('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string folder = name.substr(0, start);
    std::string last = name.substr(start);
    std::string listFolder =
        slash == std::string::npos ? "" : (slash == 0 ? "/" : name.substr(0, slash));
    const std::string* match = nullptr;
    int matches = 0;
    std::vector<std::string> entries = listFiles(listFolder);
    for (const std::string& entry : entries) {
        if (equalsIgnoringCase(entry, last)) {
            match = &entry;
            ++matches;
        }
    }
    if (matches != 1) return name;
    folder.append(*match);
    return folder;
}

InputFile FileSystem::tryOpen(const std::string& name, int& error, Readable readable) const {
    InputFile file;
    error = 0;
    if (!faults_.failOpen.empty() && equalsIgnoringCase(faults_.failOpen, name)) {
        error = fileErrors::accessDenied;
        return file;
    }
    std::string real = resolve(name);
    // Looked at before the open too: opening a device can do things of its own.
    struct stat st {};
    if (stat(real.c_str(), &st) == 0 && !readableKind(st.st_mode, readable)) {
        error = fileErrors::accessDenied;
        return file;
    }
    // Non-blocking, so that a FIFO without a writer cannot hold the open.
    int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = pathErrorNumber(errno, real);
        return file;
    }
    if (fstat(fd, &st) != 0 || !readableKind(st.st_mode, readable)) {
        ::close(fd);
        error = fileErrors::accessDenied;
        return file;
    }
    setBlocking(fd);
    file.fd_ = fd;
    file.name_ = name;
    return file;
}

InputFile FileSystem::open(const std::string& name, Readable readable) const {
    int error = 0;
    InputFile file = tryOpen(name, error, readable);
    if (!file.isOpen()) throw FileError{error, "open " + name};
    return file;
}

namespace {

// A file in memory with no name, for bytes to be read as a file.
int anonymousFile() {
#ifdef __EMSCRIPTEN__
    // The browser's C library has no memfd_create; its /tmp is in memory anyway.
    char name[] = "/tmp/quenvard-input-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) unlink(name);
    return fd;
#else
    return memfd_create("quenvard-input", MFD_CLOEXEC);
#endif
}

}  // namespace

InputFile FileSystem::standardInput() const {
    InputFile file;
    file.fd_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (file.fd_ < 0) throw FileError{errorNumberOf(errno), "open standard input"};
    file.name_ = "standard input";
    return file;
}

InputFile FileSystem::openBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    InputFile file;
    file.fd_ = anonymousFile();
    if (file.fd_ < 0) throw FileError{errorNumberOf(errno), "open " + name};
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(file.fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileError{fileErrors::writeFailed, "open " + name};
        done += static_cast<size_t>(n);
    }
    file.name_ = name;
    file.seek(0);
    return file;
}

InputFile FileSystem::openCopy(const std::string& name, InputFile& from, long long maxBytes) const {
    constexpr size_t piece = 64 << 10;
    InputFile file;
    file.fd_ = anonymousFile();
    if (file.fd_ < 0) throw FileError{errorNumberOf(errno), "open " + name};
    std::vector<uint8_t> buffer(piece);
    long long copied = 0;
    while (copied <= maxBytes) {
        size_t n = from.readSome(buffer.data(), buffer.size());
        if (n == 0) break;
        size_t done = 0;
        while (done < n) {
            ssize_t w = ::write(file.fd_, buffer.data() + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) throw FileError{fileErrors::writeFailed, "open " + name};
            done += static_cast<size_t>(w);
        }
        copied += static_cast<long long>(n);
    }
    file.name_ = name;
    file.seek(0);
    return file;
}

OutputFile FileSystem::standardOutput() {
    OutputFile file;
    file.fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (file.fd_ < 0) throw FileError{errorNumberOf(errno), "create standard output"};
    file.owner_ = this;
    file.name_ = "standard output";
    return file;
}

std::string FileSystem::replacedBy(const std::string& name) const {
    return followLinks(name);
}

OutputFile FileSystem::create(const std::string& name, SpecialOutput special, LinkAtName links) {
    if (!faults_.failCreate.empty() && equalsIgnoringCase(faults_.failCreate, name))
        throw FileError{fileErrors::accessDenied, "create " + name};
    if (name.empty()) throw FileError{fileErrors::notFound, "create"};
    OutputFile file;
    file.owner_ = this;
    file.name_ = name;
    bool follow = links == LinkAtName::follow;
    file.target_ = follow ? followLinks(name) : name;
    const std::string& target = file.target_;
    struct stat st {};
    bool exists = (follow ? stat(target.c_str(), &st) : lstat(target.c_str(), &st)) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // The link goes, and with it nothing of the file it names: the new file is a new one.
        file.replaces_ = true;
        exists = false;
    }
    if (exists && S_ISDIR(st.st_mode)) throw FileError{fileErrors::accessDenied, "create " + name};
    if (exists && !S_ISREG(st.st_mode)) {
        if (special == SpecialOutput::refuse)
            throw FileError{fileErrors::accessDenied, "create " + name};
        // A FIFO nobody reads is refused (ENXIO) rather than waited for.
        int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0)
            throw FileError{
                errno == ENXIO ? fileErrors::writeFailed : pathErrorNumber(errno, target),
                "create " + name};
        setBlocking(fd);
        file.fd_ = fd;
        file.placing_ = OutputFile::Placing::direct;
        return file;
    }
    // A write-protected file stays as it is, as it would for a write in place.
    if (exists && access(target.c_str(), W_OK) != 0)
        throw FileError{errorNumberOf(errno), "create " + name};
    file.replaces_ = file.replaces_ || exists;
    // What a save killed at the wrong moment left here goes now.
    removeLeftTempFiles(folderOf(target));
    std::string folder = folderPath(folderOf(target));
    int fd = -1;
    // An unnamed file vanishes with the process if the save is cut short; it gets its name
    // through /proc. Where either is missing, a hidden named file does the same work.
    if (access("/proc/self/fd", X_OK) == 0) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        file.placing_ = OutputFile::Placing::tempFile;
    }
    if (fd < 0) {
        std::string temp = tempNamePattern(folderOf(target));
        fd = mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) throw FileError{pathErrorNumber(errno, target), "create " + name};
        file.placing_ = OutputFile::Placing::namedTemp;
        file.tempName_ = temp;
    }
    takeOverAttributes(fd, exists ? &st : nullptr);
    file.fd_ = fd;
    return file;
}

bool FileSystem::placeFails(const std::string& name) const {
    return !faults_.failPlace.empty() && equalsIgnoringCase(faults_.failPlace, name);
}

void FileSystem::countWrite(size_t count, const std::string& name) {
    written_ += static_cast<long long>(count);
    if (faults_.failWriteAfter >= 0 && written_ > faults_.failWriteAfter)
        throw FileError{fileErrors::writeFailed, "write " + name};
}

}  // namespace qv
