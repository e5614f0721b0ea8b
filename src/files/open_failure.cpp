/*
 * Words the reason a file could not be opened and shows it for a fixed wait.
 */
#include "files/open_failure.h"

#include "files/file_picker.h"
#include "picture/views.h"
#include "platform/pc_text.h"

namespace qv {

std::string openFailureText(const Editor& editor, const std::string& name, int error) {
    // The reason first: a long name is what the line cuts.
    std::string reason;
    // The order decides: a name that exists but is no file is reported as such even when the error
    // is accessDenied.
    if (error == fileErrors::notFound || error == fileErrors::pathNotFound)
        reason = "Nicht gefunden: ";
    else if (editor.files.existsButNotAFile(name))
        reason = "Keine Datei: ";
    else if (error == fileErrors::accessDenied)
        reason = "Kein Zugriff: ";
    else
        reason = "Fehler " + std::to_string(error) + ": ";
    return reason + nameForScreen(name, name.size());
}

void reportOpenFailure(Editor& editor, const std::string& name, int error) {
    // This list entry gets neither message nor wait.
    if (name == endEntry) return;
    showMessage(editor, openFailureText(editor, name, error));
    editor.clock.waitMs(openFailureMs);
}

}  // namespace qv
