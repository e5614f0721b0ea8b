#pragma once

namespace qv {

// On SIGSEGV, SIGBUS and SIGABRT, `save` runs first (on its own stack, so that a stack
// overflow reaches it too), then the signal takes its default action, as without the handler.
// `save` may only make async-signal-safe calls.
void installCrashSave(void (*save)());

}  // namespace qv
