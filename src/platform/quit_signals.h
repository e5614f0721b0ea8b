#pragma once

namespace qv {

// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the editor to end; the keyboard raises QuitRequested at
// the next key check, so that the picture is saved as on a confirmed quit.
void installQuitSignals();
// SIGXFSZ and SIGPIPE ignored (also part of installQuitSignals).
void ignoreWriteSignals();
bool quitSignalled();

}  // namespace qv
