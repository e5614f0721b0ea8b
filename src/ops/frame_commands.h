#pragma once
#include "picture/editor.h"

namespace qv {

// Film mode's work on whole frames, each redrawing the label, the strip and the edit window.
// Onion skin: off, the previous frame, the previous and the next frame, off again.
void cycleOnionSkin(Editor& editor);
// An empty frame before the current one; a sixteenth frame that holds anything is dropped
// only after "Bild 15 verwerfen ?" is answered yes.
void insertFrameHere(Editor& editor);
// The current frame goes; the ones after it move back and an empty one comes at the end.
void deleteCurrentFrame(Editor& editor);
// The current frame copied into the next, which becomes current; a next frame that holds
// anything is overwritten only after "Nächstes Bild überschreiben ?" is answered yes. The
// last frame has no next.
void duplicateCurrentFrame(Editor& editor);
// The current frame changes places with the one before or after it, and stays current.
void moveCurrentFrame(Editor& editor, int step);

}  // namespace qv
