#pragma once
#include "app/system_clipboard.h"

namespace qv {

// The browser's clipboard (page/clipboard.js): the copy goes out as a PNG; a picture pasted
// into the page comes in through the page's batch module, as "L" imports one.
class PageClipboard : public SystemClipboard {
  public:
    void offer(const CellClip& clip) override;
    bool take(CellClip& clip) override;
};

}  // namespace qv
