#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace qv {
namespace {
volatile std::sig_atomic_t signalled = 0;
void onSignal(int) {
    signalled = 1;
}
}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
    ignoreWriteSignals();
}

void ignoreWriteSignals() {
    // A file-size limit or a closed pipe makes the write fail (EFBIG, EPIPE) instead of
    // killing the program, so that the failure is reported.
    for (int sig : {SIGXFSZ, SIGPIPE}) std::signal(sig, SIG_IGN);
}

void filterWriteSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_DFL);
}

bool quitSignalled() {
    return signalled != 0;
}

}  // namespace qv
