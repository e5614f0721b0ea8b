#include "files/open_failure.h"

#include "files/file_picker.h"
#include "picture/views.h"

namespace qv {

void reportOpenFailure(Editor& editor, const std::string& name, int error) {
    if (name == endEntry) return;
    std::string text;
    if (error == fileErrors::notFound || error == fileErrors::pathNotFound)
        text = name + " nicht gefunden";
    else if (editor.files.existsButNotAFile(name))
        text = name + ": keine Datei";
    else if (error == fileErrors::accessDenied)
        text = name + ": kein Zugriff";
    else
        text = name + ": Fehler " + std::to_string(error);
    showMessage(editor, text);
    editor.clock.waitMs(openFailureMs);
}

}  // namespace qv
