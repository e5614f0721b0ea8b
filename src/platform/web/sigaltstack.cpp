// Emscripten's C library lacks sigaltstack. A page raises no signals that would need another
// stack, so the answer is that of a system without alternate signal stacks.
#include <errno.h>
#include <signal.h>

extern "C" int sigaltstack(const stack_t*, stack_t*) {
    errno = ENOSYS;
    return -1;
}
