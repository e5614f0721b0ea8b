#pragma once
#include "app/app.h"

namespace qv {

// The files panel's "Öffnen": the editor loads the file as "l" does, once it waits in its main
// loop (not inside a dialogue); the page types the keys then.
void takeOpenRequest(App& app);

}  // namespace qv
