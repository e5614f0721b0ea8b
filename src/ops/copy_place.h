#pragma once
#include "model/model.h"

namespace qv {

constexpr int logoCount = 4;
constexpr int blocksPerLogo = 8;

// Logo mode. Copy merges (the higher shade of each cell wins), place overwrites; both move
// all 32 rows, row 0 included.
void mergeLogo(Model& model, int sourceLogo);
void mergeLogoBlock(Model& model, int sourceLogo, int sourceBlock);
void placeLogo(Model& model, int targetLogo);
void placeLogoBlock(Model& model, int targetLogo, int targetBlock);

// Film mode: mark the current frame; Enter completes the copy or place (Esc cancels it).
void armCopy(Model& model);
void armPlace(Model& model);
// Enter: the marked frame merged, or placed, onto the current frame, once each pending one
// is taken. True when it was pending.
bool completePendingCopy(Model& model);
bool completePendingPlace(Model& model);

}  // namespace qv
