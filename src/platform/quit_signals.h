#pragma once

namespace qv {

// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the editor to end; the keyboard raises QuitRequested at
// the next key check, so that the picture is saved as on a confirmed quit.
void installQuitSignals();
// SIGXFSZ and SIGPIPE ignored (also part of installQuitSignals).
void ignoreWriteSignals();
// For filters: SIGXFSZ ignored, so that a full file is reported, and SIGPIPE at its default
// even when inherited ignored, so that a closed pipe ends the program quietly, as it does
// srec_cat or cat.
void filterWriteSignals();
bool quitSignalled();

}  // namespace qv
