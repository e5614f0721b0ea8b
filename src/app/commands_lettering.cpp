/*
 * Joins the font and call sign dialogues to the App: each command passes the editor's display or
 * the editor itself, and the shared lettering state where it is needed.
 */
#include "app/commands.h"
#include "app/startup_hooks.h"
#include "lettering/call_sign.h"
#include "lettering/font_chooser.h"
#include "lettering/font_panel.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {

void drawStartFont(App& app) {
    writeFontName(app.editor.display, app.lettering.fontName);
    drawFontPreview(app.editor, app.lettering);
}

void chooseFontCommand(App& app) {
    drawFontLabel(app.editor.display);
    chooseFont(app.editor, app.lettering);
}

void nextLetteringSize(App& app) {
    Lettering& l = app.lettering;
    // The size counts up by one until it equals small, then starts again at large.
    l.letteringSize = l.letteringSize == letteringSizes::small
                          ? letteringSizes::large
                          : static_cast<int16_t>(l.letteringSize + 1);
    drawFontPreview(app.editor, app.lettering);
}

void letterCallSign(App& app) {
    Editor& e = app.editor;
    // Without a chosen font there is nothing to letter with, so just the message line is cleared.
    if (!app.lettering.fontName.empty()) {
        showMessage(e, tr("Call eingeben :"));
        enterCallSign(e, app.lettering);
    }
    clearMessageLine(e);
}

}  // namespace qv
