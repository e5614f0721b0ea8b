// Each tab of the page is a process of its own (see page_tabs.js): its id and whether another
// tab's id still runs come from the page, in place of the C library's single fixed process.
#include <emscripten/emscripten.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

EM_JS(int, qv_page_process_id, (), { return Module.qvTabs.id; });
EM_JS(int, qv_page_process_running, (int pid), { return Module.qvTabs.running(pid) ? 1 : 0; });

extern "C" pid_t getpid(void) {
    static const pid_t id = qv_page_process_id();
    return id;
}

extern "C" int kill(pid_t pid, int sig) {
    if (pid == getpid()) return sig == 0 ? 0 : raise(sig);
    if (pid <= 0 || !qv_page_process_running(pid)) {
        errno = ESRCH;
        return -1;
    }
    if (sig == 0) return 0;
    errno = EPERM;
    return -1;
}
