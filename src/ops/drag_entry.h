#pragma once
#include "picture/editor.h"

namespace qv {

// The shared entry of "z" and "Z": digits for the distance, then an arrow key for the
// direction. An ordinary key ends it without change and leaves the prompt standing.

// "z": drags the whole current picture; after an extended key the message line is cleared.
void dragPictureDialogue(Editor& editor);
// "Z": drags the cursor block; the prompt stays.
void dragBlockDialogue(Editor& editor);

}  // namespace qv
