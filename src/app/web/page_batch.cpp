// The editor's side of the page's batch work: the store the page reads for its exports, and
// the stores of its imports, taken between keys as one undo step; and the paint shade that the
// page's palette chooses, which paints nothing.
#include "app/web/page_batch.h"

#include <emscripten.h>

#include <optional>

#include "app/web/page_open.h"
#include "model/store_layout.h"
#include "picture/draw_mode_mark.h"
#include "picture/navigation.h"
#include "picture/views.h"

EM_JS(void, qv_page_store_taken, (int changed), { Module.qvBatch.taken(changed); });

namespace qv {
namespace {

constexpr const char* importStepName = "Bild importieren";

App* pageApp = nullptr;
StoreBytes editorBytes{};

// A store imported into the editor, waiting for the main loop.
struct Incoming {
    PictureStore store;
    bool film = false;
    int logo = 0;
};
std::optional<Incoming> incoming;
int chosenShade = -1;

// The imported store in place of the editor's, with the mode the import chose: one undo step.
void takeIncoming(App& app) {
    if (chosenShade >= 0) {
        choosePaintShade(app.editor, chosenShade);
        chosenShade = -1;
    }
    if (!incoming) return;
    Editor& e = app.editor;
    EditorState& s = e.model.state;
    app.history.endRun();
    app.history.begin(e.model);
    eraseWindowFrame(e);
    e.model.store = incoming->store;
    s.setFilmMode(incoming->film);
    if (s.filmMode)
        blankStripBeyondFrame(e);
    else
        s.logo = static_cast<int16_t>(incoming->logo);
    incoming.reset();
    resetView(e);
    drawSwatch(e);
    if (s.drawMode) drawDrawModeMark(e.display);
    bool changed = app.history.end(e.model, importStepName);
    qv_page_store_taken(changed ? 1 : 0);
}

}  // namespace

void attachPageBatch(App& app) {
    pageApp = &app;
    app.betweenKeys = [](App& a) {
        takeIncoming(a);
        takeOpenRequest(a);
    };
}

}  // namespace qv

using namespace qv;

extern "C" {

// The editor's store, 8192 bytes as a logo file holds it; null before the editor runs.
EMSCRIPTEN_KEEPALIVE const uint8_t* qv_page_editor_store() {
    if (!pageApp) return nullptr;
    editorBytes = packStore(pageApp->model.store);
    return editorBytes.data();
}

// A store for the editor to take between keys, in film mode or into logo mode; the page
// hears of it through Module.qvBatch.taken. False before the editor runs.
EMSCRIPTEN_KEEPALIVE int qv_page_editor_take(const uint8_t* packed, int film, int logo) {
    if (!pageApp) return 0;
    Incoming in;
    unpackStore(packed, in.store);
    in.film = film != 0;
    in.logo = logo;
    incoming = in;
    return 1;
}

// The palette's shade 0..3 as the paint shade, taken between keys; the page wakes the editor.
EMSCRIPTEN_KEEPALIVE void qv_page_choose_shade(int shade) {
    if (shade >= 0 && shade <= 3) chosenShade = shade;
}

// The paint shade, which the palette marks.
EMSCRIPTEN_KEEPALIVE int qv_page_paint_shade() {
    return pageApp ? pageApp->model.state.paintShade : -1;
}

}  // extern "C"
