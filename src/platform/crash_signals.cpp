#include "platform/crash_signals.h"

#include <signal.h>

#include <initializer_list>

namespace qv {
namespace {

constexpr size_t altStackSize = 64 * 1024;
alignas(16) char altStack[altStackSize];
void (*crashSave)() = nullptr;

void onCrash(int sig) {
    if (crashSave) crashSave();
    // The handler was reset on entry: raised again, the signal ends the program as before.
    raise(sig);
}

}  // namespace

void installCrashSave(void (*save)()) {
    crashSave = save;
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = altStackSize;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(sig, &action, nullptr);
}

}  // namespace qv
