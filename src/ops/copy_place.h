#pragma once
#include "model/cell_rect.h"
#include "model/model.h"

namespace qv {

constexpr int logoCount = 4;
constexpr int blocksPerLogo = 8;

// Logo mode. Copy merges (the higher shade of each cell wins), place overwrites; both move
// all 32 rows, row 0 included. Each returns the cells it changed in the logo it wrote.
CellRect mergeLogo(Model& model, int sourceLogo);
CellRect mergeLogoBlock(Model& model, int sourceLogo, int sourceBlock);
CellRect placeLogo(Model& model, int targetLogo);
CellRect placeLogoBlock(Model& model, int targetLogo, int targetBlock);

// Film mode: mark the current frame; Enter completes the copy or place (Esc cancels it).
void armCopy(Model& model);
void armPlace(Model& model);
// Enter: the marked frame merged, or placed, onto the current frame, once each pending one
// is taken. The frame's cells when it was pending, nothing otherwise.
CellRect completePendingCopy(Model& model);
CellRect completePendingPlace(Model& model);

}  // namespace qv
