#include "app/commands.h"
#include "app/startup_hooks.h"
#include "files/file_picker.h"
#include "files/store_file.h"
#include "picture/views.h"

namespace qv {

void fillStartSlots(App&) {}

void saveFile(App& app) {
    Editor& e = app.editor;
    showMessage(e, "Speichern :");
    pickFile(e, FileKind::logoFilm, PickerMode::nameOrList);
    if (!e.currentFileName.empty()) saveStoreFile(e);
    clearMessageLine(e);
}

void loadFile(App&) {}
void buildEpromCommand(App&) {}

}  // namespace qv
