// Emscripten's C library lacks memfd_create: an unnamed file in the page's memory is a file
// under /tmp (never stored in the browser) removed at once, its descriptor kept.
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

extern "C" int memfd_create(const char*, unsigned flags) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = "/tmp/.memfd-" + std::to_string(++counter);
        int fd = open(path.c_str(),
                      O_RDWR | O_CREAT | O_EXCL | ((flags & MFD_CLOEXEC) ? O_CLOEXEC : 0), 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) unlink(path.c_str());
        return fd;
    }
    errno = EEXIST;
    return -1;
}
