#include "files/open_failure.h"

#include "files/file_picker.h"
#include "picture/views.h"
#include "platform/pc_text.h"

namespace qv {

void reportOpenFailure(Editor& editor, const std::string& name, int error) {
    if (name == endEntry) return;
    const std::string shown = nameForScreen(name, name.size());
    std::string text;
    if (error == fileErrors::notFound || error == fileErrors::pathNotFound)
        text = shown + " nicht gefunden";
    else if (editor.files.existsButNotAFile(name))
        text = shown + ": keine Datei";
    else if (error == fileErrors::accessDenied)
        text = shown + ": kein Zugriff";
    else
        text = shown + ": Fehler " + std::to_string(error);
    showMessage(editor, text);
    editor.clock.waitMs(openFailureMs);
}

}  // namespace qv
