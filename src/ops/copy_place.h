#pragma once
#include "picture/editor.h"

namespace qv {

constexpr int logoCount = 4;
constexpr int blocksPerLogo = 8;

// Logo mode. Copy merges (the higher shade of each cell wins), place overwrites; both move
// all 32 rows, row 0 included.
void mergeLogo(Editor& editor, int sourceLogo);
void mergeLogoBlock(Editor& editor, int sourceLogo, int sourceBlock);
void placeLogo(Editor& editor, int targetLogo);
void placeLogoBlock(Editor& editor, int targetLogo, int targetBlock);

// The logo-mode dialogues of "c", "C", "p" and "P": F1..F4 name a logo, "1".."8" a block.
void copyLogoDialogue(Editor& editor);
void copyBlockDialogue(Editor& editor);
void placeLogoDialogue(Editor& editor);
void placeBlockDialogue(Editor& editor);

// Film mode: mark the current frame and wait for Enter (or Esc, which cancels).
void armCopy(Editor& editor);
void armPlace(Editor& editor);
// Enter: the pending copy into the current frame first, then the pending place.
void completePendingFrames(Editor& editor);

}  // namespace qv
