/*
 * Builds the messages for files that cannot be opened, used or written, and shows them on the
 * message line. The text functions put the reason before the name, and the report functions show
 * the result and then wait openFailureMs, so the editor stands still for that time.
 */
#include "app/open_failure.h"

#include "app/file_picker.h"
#include "picture/views.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {

std::string openFailureText(const Editor& editor, const std::string& name, int error) {
    // The reason first: a long name is what the line cuts.
    std::string reason;
    // The order decides the text: a missing name is settled by the error code alone, and the check
    // for something that is not a file comes before access denied, since opening a folder can give
    // that error too.
    if (error == fileErrors::notFound || error == fileErrors::pathNotFound)
        reason = tr("Nicht gefunden: ");
    else if (editor.files.existsButNotAFile(name))
        reason = tr("Keine Datei: ");
    else if (error == fileErrors::accessDenied)
        reason = tr("Kein Zugriff: ");
    else
        reason = tr("Fehler ") + std::to_string(error) + ": ";
    return reason + nameForScreen(name, name.size());
}

void reportOpenFailure(Editor& editor, const std::string& name, int error) {
    // Returns before the wait as well, so leaving the picker costs no delay.
    if (name == endEntry) return;
    showMessage(editor, openFailureText(editor, name, error));
    editor.clock.waitMs(openFailureMs);
}

std::string namedMessage(const std::string& reason, const std::string& name) {
    // The sizes are unsigned, so a reason longer than the line would wrap round to a huge room;
    // such a reason leaves 1 instead.
    size_t room = messageCharacters > reason.size() ? messageCharacters - reason.size() : 1;
    return reason + nameForScreen(name, room);
}

void reportRefusal(Editor& editor, const std::string& reason, const std::string& name) {
    showMessage(editor, namedMessage(reason, name));
    editor.clock.waitMs(openFailureMs);
}

std::string bmpRefusalReason(BmpImport refusal) {
    switch (refusal) {
        case BmpImport::notABmp:
            return tr("Kein BMP-Bild: ");
        case BmpImport::otherDepth:
            return tr("Kein 4-Bit-BMP: ");
        // Takes every value not named above, so a new kind of refusal still gets a text.
        default:
            return tr("Bild fehlerhaft: ");
    }
}

void reportWriteFailure(Editor& editor, const std::string& name) {
    showMessage(editor, tr("Nicht gespeichert: ") + nameForScreen(name, name.size()));
    editor.clock.waitMs(openFailureMs);
}

}  // namespace qv
