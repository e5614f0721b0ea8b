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
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool quitSignalled() {
    return signalled != 0;
}

}  // namespace qv
