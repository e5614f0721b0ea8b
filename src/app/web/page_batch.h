#pragma once
#include "app/app.h"

namespace qv {

// The page's batch work on this run of the editor: the store the page reads for its exports,
// and the pictures it imports, taken between keys as one undo step.
void attachPageBatch(App& app);

}  // namespace qv
