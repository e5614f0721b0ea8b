#pragma once

namespace qv {

// What the program saves when the display goes away beneath it (the X connection lost):
// the quit path's saving, without the display. Set by the program, run by the backend, which
// then ends the program.
void setEmergencySave(void (*save)(void* context), void* context);
void runEmergencySave();

}  // namespace qv
