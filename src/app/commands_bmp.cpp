#include "app/commands.h"
#include "app/file_picker.h"
#include "app/open_failure.h"
#include "app/write_failure.h"
#include "files/bmp.h"
#include "picture/navigation.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {

void exportBmpCommand(App& app) {
    Editor& e = app.editor;
    showMessage(e, tr("Speichern als *.BMP :"));
    pickFile(e, app.fileNames, FileKind::bmp, PickerMode::nameOrList);
    if (!app.fileNames.current.empty())
        writeReported(app, app.fileNames.current, [&] {
            exportBmp(e.model.store, e.model.state.logo, e.files, app.fileNames.bmp);
        });
    clearMessageLine(e);
}

void importBmpCommand(App& app) {
    Editor& e = app.editor;
    showMessage(e, tr("Laden eines *.BMP :"));
    pickFile(e, app.fileNames, FileKind::bmp, PickerMode::nameOrList);
    if (!app.fileNames.current.empty()) {
        int error = 0;
        InputFile file = e.files.tryOpen(app.fileNames.bmp, error);
        // A file that cannot be opened or read leaves the store as it was; the message line
        // says why.
        if (!file.isOpen()) {
            reportOpenFailure(e, app.fileNames.bmp, error);
        } else if (BmpImport done = importBmp(e.model.store, e.model.state.logo, file);
                   done != BmpImport::imported) {
            reportRefusal(e, bmpRefusalReason(done), app.fileNames.bmp);
        }
    }
    // The mode and the logo shown stay as they were.
    resetView(e);
    clearMessageLine(e);
}

}  // namespace qv
