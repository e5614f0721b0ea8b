// fsync in the page waits until the browser's storage holds what this tab changed (see
// page/storage.js) and fails with EIO when the browser refused it, as a full disk fails it.
// In place of the C library's, whose failure the runtime's suspension loses.
#include <emscripten/emscripten.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

EM_ASYNC_JS(int, qv_page_store_changes, (), {
    const failure = await Module.qvStorage.flush();
    return failure ? 1 : 0;
});

extern "C" int fsync(int fd) {
    if (fcntl(fd, F_GETFD) < 0) return -1;
    if (qv_page_store_changes() != 0) {
        errno = EIO;
        return -1;
    }
    return 0;
}
