#pragma once
#include "app/app.h"

namespace qv {

// Start-up's calls into the slot table and the lettering.
void fillStartSlots(App& app);
// The font name and the font preview of the font panel.
void drawStartFont(App& app);

}  // namespace qv
