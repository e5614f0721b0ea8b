#pragma once
#include "app/app.h"

namespace qv {

// What a mouse event does in the main loop (outside dialogues): clicks, drags that paint, the
// right button's shade pick, strip clicks and the wheel.
void takeMouseEvent(App& app, const MouseEvent& event);
// A key while a drag paints: the drag ends there, its step complete.
void endMouseGesture(App& app);

// The undo name of a drag's painting.
extern const char* const mouseDrawingName;

}  // namespace qv
