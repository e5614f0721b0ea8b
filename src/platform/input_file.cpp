/*
 * Reads from a descriptor that one object owns at a time, with -1 for closed. The reading methods
 * all end in readSome, which deals with interruptions and non-blocking input; readUpTo repeats it
 * until the count or the end is reached, and read turns a short count into an error.
 */
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

namespace qv {

InputFile::InputFile(InputFile&& other) noexcept : fd_(other.fd_), name_(std::move(other.name_)) {
    // Otherwise both destructors would close the same descriptor.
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

size_t InputFile::readSome(uint8_t* into, size_t count) {
    for (;;) {
        ssize_t n = ::read(fd_, into, count);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno == EAGAIN) {
            // Standard input as another program left it, non-blocking: wait for bytes.
            pollfd wait{fd_, POLLIN, 0};
            // The result is not needed: the read is tried again and reports any error itself.
            poll(&wait, 1, -1);
            continue;
        }
        if (errno != EINTR) throw FileError{errorNumberOf(errno), "read " + name_};
    }
}

void InputFile::read(uint8_t* into, size_t count) {
    if (readUpTo(into, count) < count) throw FileError{fileErrors::readPastEnd, "read " + name_};
}

size_t InputFile::readUpTo(uint8_t* into, size_t count) {
    size_t done = 0;
    // A pipe may give 10 bytes as 4 and then 6, so one short read is not the end.
    while (done < count) {
        size_t n = readSome(into + done, count - done);
        if (n == 0) break;
        done += n;
    }
    return done;
}

void InputFile::seek(long long offset) {
    if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw FileError{errorNumberOf(errno), "seek " + name_};
}

long long InputFile::remaining() const {
    struct stat st {};
    // Only a regular file's size tells what is left: size 100 at position 30 gives 70.
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    off_t at = lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? -1 : static_cast<long long>(st.st_size - at);
}

void InputFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace qv
