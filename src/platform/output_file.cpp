/*
 * Writes a new file out of sight and gives it its name only in close(). That call syncs the data,
 * links or renames the file to the target, then syncs the folder, so a failure before the naming
 * step leaves the old file as it was. Whatever is still held, descriptor or hidden name, is
 * dropped by discard(), which the destructor and move assignment call. Direct outputs skip all but
 * the writing and the closing of the descriptor.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_errno.h"
#include "platform/file_system.h"
#include "platform/temp_names.h"

namespace qv {
namespace {

constexpr int tempNameAttempts = 100;

// Makes the folder entry of a renamed or linked file durable; a folder that cannot tell
// (no fsync for folders there) is no failure.
void syncFolder(const std::string& target, const std::string& name) {
    std::string folder = folderOf(target);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // errno is saved here because the close below may change it.
    int failure = fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (failure == EIO || failure == ENOSPC || failure == EDQUOT)
        throw FileError{fileErrors::writeFailed, "close " + name};
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept
    : owner_(other.owner_),
      fd_(other.fd_),
      placing_(other.placing_),
      replaces_(other.replaces_),
      synced_(other.synced_),
      placed_(other.placed_),
      name_(std::move(other.name_)),
      target_(std::move(other.target_)),
      tempName_(std::move(other.tempName_)) {
    other.fd_ = -1;
    // A moved-from string need not be empty, and a name left here would make the other object's
    // discard() unlink the file.
    other.tempName_.clear();
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        discard();
        owner_ = other.owner_;
        fd_ = other.fd_;
        placing_ = other.placing_;
        replaces_ = other.replaces_;
        synced_ = other.synced_;
        placed_ = other.placed_;
        name_ = std::move(other.name_);
        target_ = std::move(other.target_);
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
    // An unnamed temporary file goes with its descriptor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempName_.empty()) unlink(tempName_.c_str());
    tempName_.clear();
}

bool OutputFile::isTerminal() const {
    return fd_ >= 0 && isatty(fd_) == 1;
}

void OutputFile::write(const uint8_t* data, size_t count) {
    if (fd_ < 0) throw FileError{fileErrors::writeFailed, "write " + name_};
    // Counted before any byte goes out. The FileSystem must outlive this object, as close() uses
    // it too.
    owner_->countWrite(count, name_);
    // Cleared before the loop, so that even a write that fails halfway leaves the file marked as
    // unsynced.
    synced_ = false;
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, data + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileError{fileErrors::writeFailed, "write " + name_};
        done += static_cast<size_t>(n);
    }
}

void OutputFile::sync() {
    if (fd_ < 0 || placing_ == Placing::direct || synced_) return;
    if (fsync(fd_) != 0) throw FileError{fileErrors::writeFailed, "close " + name_};
    synced_ = true;
}

void OutputFile::close() {
    if (fd_ < 0) return;
    if (placing_ == Placing::direct) {
        int fd = fd_;
        // Given up before the close, so that the destructor does not close the same number again
        // after a throw.
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw FileError{fileErrors::writeFailed, "close " + name_};
        return;
    }
    // The data must be durable before the name points to it, or a crash could leave the name on an
    // incomplete file.
    sync();
    if (owner_->placeFails(name_)) throw FileError{fileErrors::writeFailed, "close " + name_};
    putInPlace();
    syncFolder(target_, name_);
}

void OutputFile::putInPlace() {
    if (placing_ == Placing::tempFile) {
        // This entry is itself a link to the open file, hence AT_SYMLINK_FOLLOW; it lets a file
        // without a name be given one.
        std::string self = "/proc/self/fd/" + std::to_string(fd_);
        auto linkAs = [&](const std::string& as) {
            return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, as.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        // Linking never overwrites. If the target has appeared since the create, this fails with
        // EEXIST and the rename below replaces it.
        if (!replaces_ && linkAs(target_)) {
            placed_ = true;
            discard();
            return;
        }
        if (!replaces_ && errno != EEXIST)
            throw FileError{pathErrorNumber(errno, target_), "close " + name_};
        // No name can be linked over an existing one: the file gets a hidden name beside the
        // target for the moment of the rename.
        for (int attempt = 0; tempName_.empty(); ++attempt) {
            // The same folder as the target, since a rename cannot cross file systems. A name
            // already taken leads to another try; attempt counts from 0, so the 101st collision
            // raises the error.
            std::string temp = randomTempName(folderOf(target_));
            if (linkAs(temp))
                tempName_ = temp;
            else if (errno != EEXIST || attempt == tempNameAttempts)
                throw FileError{pathErrorNumber(errno, target_), "close " + name_};
        }
    }
    int fd = fd_;
    fd_ = -1;
    // tempName_ is still set if this or the rename throws, so discard() removes the hidden file.
    if (::close(fd) != 0) throw FileError{fileErrors::writeFailed, "close " + name_};
    if (rename(tempName_.c_str(), target_.c_str()) != 0)
        throw FileError{pathErrorNumber(errno, target_), "close " + name_};
    placed_ = true;
    // The hidden name is gone after the rename, so discard() must not unlink it.
    tempName_.clear();
}

}  // namespace qv
