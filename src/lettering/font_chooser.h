#pragma once
#include "lettering/lettering_state.h"
#include "picture/editor.h"

namespace qv {

// Steps through the font sets of the font folder with "+" and "-" (and PgUp, Right, Up /
// PgDn, Left, Down), making each shown set the current one, until Enter.
void chooseFont(Editor& editor, Lettering& lettering);

}  // namespace qv
