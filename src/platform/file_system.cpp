#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/path.h"

namespace qv {

int errorNumberOf(int err) {
    switch (err) {
        case ENOENT:
            return fileErrors::notFound;
        case ENOTDIR:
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
            return fileErrors::writeFailed;
        default:
            return fileErrors::accessDenied;
    }
}

namespace {

// ENOENT for a missing folder in the path is error 3, for a missing file error 2.
int openErrorNumber(int err, const std::string& name) {
    if (err == ENOENT) {
        size_t slash = name.find_last_of('/');
        std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
        if (!folder.empty()) {
            struct stat st {};
            if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return fileErrors::pathNotFound;
        }
    }
    return errorNumberOf(err);
}

std::string folderPath(const std::string& folder) {
    return folder.empty() ? "." : folder;
}

mode_t creationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// ---- InputFile

InputFile::InputFile(InputFile&& other) noexcept : fd_(other.fd_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        name_ = std::move(other.name_);
        other.fd_ = -1;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void InputFile::read(uint8_t* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, into + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError{errorNumberOf(errno), "read " + name_};
        if (n == 0) throw FileError{fileErrors::readPastEnd, "read " + name_};
        done += static_cast<size_t>(n);
    }
}

uint8_t InputFile::readByte() {
    uint8_t byte = 0;
    read(&byte, 1);
    return byte;
}

void InputFile::seek(long long offset) {
    if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw FileError{errorNumberOf(errno), "seek " + name_};
}

long long InputFile::remaining() const {
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    off_t at = lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? -1 : static_cast<long long>(st.st_size - at);
}

void InputFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// ---- OutputFile

OutputFile::OutputFile(OutputFile&& other) noexcept
    : owner_(other.owner_),
      fd_(other.fd_),
      name_(std::move(other.name_)),
      tempName_(std::move(other.tempName_)) {
    other.fd_ = -1;
    other.tempName_.clear();
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        discard();
        owner_ = other.owner_;
        fd_ = other.fd_;
        name_ = std::move(other.name_);
        tempName_ = std::move(other.tempName_);
        other.fd_ = -1;
        other.tempName_.clear();
    }
    return *this;
}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempName_.empty()) unlink(tempName_.c_str());
    tempName_.clear();
}

void OutputFile::write(const uint8_t* data, size_t count) {
    if (fd_ < 0) throw FileError{fileErrors::writeFailed, "write " + name_};
    owner_->countWrite(count, name_);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, data + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileError{fileErrors::writeFailed, "write " + name_};
        done += static_cast<size_t>(n);
    }
}

void OutputFile::close() {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    bool ok = fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) throw FileError{fileErrors::writeFailed, "close " + name_};
    if (rename(tempName_.c_str(), name_.c_str()) != 0)
        throw FileError{errorNumberOf(errno), "close " + name_};
    tempName_.clear();
}

// ---- FileSystem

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

InputFile FileSystem::tryOpen(const std::string& name, int& error) const {
    InputFile file;
    error = 0;
    if (!faults_.failOpen.empty() && equalsIgnoringCase(faults_.failOpen, name)) {
        error = fileErrors::accessDenied;
        return file;
    }
    std::string real = resolve(name);
    int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            error = fileErrors::accessDenied;
            return file;
        }
    }
    if (fd < 0) {
        error = openErrorNumber(errno, real);
        return file;
    }
    file.fd_ = fd;
    file.name_ = name;
    return file;
}

InputFile FileSystem::open(const std::string& name) const {
    int error = 0;
    InputFile file = tryOpen(name, error);
    if (!file.isOpen()) throw FileError{error, "open " + name};
    return file;
}

OutputFile FileSystem::create(const std::string& name) {
    if (!faults_.failCreate.empty() && equalsIgnoringCase(faults_.failCreate, name))
        throw FileError{fileErrors::accessDenied, "create " + name};
    if (name.empty()) throw FileError{fileErrors::notFound, "create"};
    struct stat st {};
    if (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw FileError{fileErrors::accessDenied, "create " + name};
    size_t slash = name.find_last_of('/');
    std::string temp =
        name.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".quenvard-XXXXXX";
    std::vector<char> buffer(temp.begin(), temp.end());
    buffer.push_back('\0');
    int fd = mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) throw FileError{openErrorNumber(errno, name), "create " + name};
    fchmod(fd, creationMode());
    OutputFile file;
    file.owner_ = this;
    file.fd_ = fd;
    file.name_ = name;
    file.tempName_ = buffer.data();
    return file;
}

void FileSystem::countWrite(size_t count, const std::string& name) {
    written_ += static_cast<long long>(count);
    if (faults_.failWriteAfter >= 0 && written_ > faults_.failWriteAfter)
        throw FileError{fileErrors::writeFailed, "write " + name};
}

}  // namespace qv
