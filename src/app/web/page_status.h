#pragma once
#include "app/app.h"

namespace qv {

// What the page's screen reader line reads from this run of the editor: the message line's
// text, and where the editor stands.
void attachPageStatus(App& app);

}  // namespace qv
