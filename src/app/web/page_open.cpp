// The files panel's "Öffnen": the page asks before the picture in memory is replaced while it
// has unsaved changes, and types "l", the name and Enter once the editor waits in its main loop.
#include "app/web/page_open.h"

#include <emscripten.h>

#include <algorithm>

#include "files/store_file.h"
#include "model/store_layout.h"
#include "platform/file_error.h"

EM_JS(void, qv_page_type_open, (), { Module.qvPage.typeOpen(); });

namespace qv {
namespace {

App* openApp = nullptr;
bool openWanted = false;

}  // namespace

void takeOpenRequest(App& app) {
    openApp = &app;
    if (!openWanted) return;
    openWanted = false;
    qv_page_type_open();
}

}  // namespace qv

using namespace qv;

extern "C" {

// The page's open waits for the editor's main loop.
EMSCRIPTEN_KEEPALIVE void qv_page_request_open() {
    openWanted = true;
}

// 1 while the picture in memory differs from the logo or film file it was last loaded from or
// saved to (a picture with nothing drawn loses nothing), else 0.
EMSCRIPTEN_KEEPALIVE int qv_page_unsaved() {
    if (!openApp) return 0;
    StoreBytes shown = packStore(openApp->model.store);
    if (std::all_of(shown.begin(), shown.end(), [](uint8_t b) { return b == 0; })) return 0;
    const std::string& name = openApp->fileNames.store;
    if (name.empty()) return 1;
    int error = 0;
    InputFile file = openApp->editor.files.tryOpen(name, error);
    if (!file.isOpen()) return 1;
    PictureStore saved;
    try {
        loadStoreFile(saved, file);
    } catch (const FileError&) {
        return 1;
    }
    return packStore(saved) == shown ? 0 : 1;
}

}  // extern "C"
