/*
 * Puts the hint into the window title and, where allowed, the message line; two flags in
 * app.startHint record where it still stands, so that each place is cleared once.
 */
#include "app/start_hint.h"

#include "app/app.h"
#include "picture/views.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {
namespace {

// As long as the EPROM dialogue shows its example.
constexpr int hintHundredths = 300;
constexpr int32_t dayHundredths = 8640000;

// Field: 32 characters, the message line and the window title's end
const char* const hint = N_("? zeigt die Tasten");

}  // namespace

void showStartHint(App& app, bool messageLineFree) {
    Editor& e = app.editor;
    app.startHint.inTitle = true;
    e.display.showTitleHint(pcToUtf8(tr(hint)));
    if (messageLineFree && tr(hint) != hint) {
        showMessage(e, tr(hint));
        app.startHint.onMessageLine = true;
        app.startHint.shownAt = e.clock.hundredths();
    }
}

void idleStartHint(App& app) {
    if (!app.startHint.onMessageLine) return;
    // The added day carries the difference over midnight: shown at 8639900 and read at 100 gives
    // 200, so the hint stays until 300.
    int32_t passed =
        (app.editor.clock.hundredths() - app.startHint.shownAt + dayHundredths) % dayHundredths;
    if (passed < hintHundredths) return;
    clearMessageLine(app.editor);
    app.startHint.onMessageLine = false;
}

void endStartHint(App& app) {
    // Once the hint's time is up this flag is down, and a later message is left alone.
    if (app.startHint.onMessageLine) clearMessageLine(app.editor);
    app.startHint.onMessageLine = false;
    if (app.startHint.inTitle) app.editor.display.showTitleHint("");
    app.startHint.inTitle = false;
}

}  // namespace qv
