#include "app/commands.h"
#include "files/bmp.h"
#include "files/file_picker.h"
#include "picture/views.h"

namespace qv {
namespace {

// Back to the picture's origin; the mode and the logo shown stay as they were.
void resetBmpView(Editor& e) {
    EditorState& s = e.state;
    s.windowColumn = 0;
    s.windowRow = 0;
    setCursor(e, 0, s.firstRow);
    s.frame = 0;
    drawLabel(e);
    redrawStrip(e);
    redrawEditWindow(e);
    clearMessageLine(e);
}

}  // namespace

void exportBmpCommand(App& app) {
    Editor& e = app.editor;
    showMessage(e, "Speichern als *.BMP :");
    pickFile(e, FileKind::bmp, PickerMode::nameOrList);
    if (!e.currentFileName.empty()) exportBmp(e);
    clearMessageLine(e);
}

void importBmpCommand(App& app) {
    Editor& e = app.editor;
    showMessage(e, "Laden eines *.BMP :");
    pickFile(e, FileKind::bmp, PickerMode::nameOrList);
    if (!e.currentFileName.empty()) {
        int error = 0;
        InputFile file = e.files.tryOpen(e.bmpFileName, error);
        // A file that cannot be opened leaves the store as it was, without a message.
        if (file.isOpen()) importBmp(e, file);
    }
    resetBmpView(e);
}

}  // namespace qv
