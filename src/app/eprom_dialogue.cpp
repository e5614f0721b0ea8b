#include <string>

#include "app/file_picker.h"
#include "eprom/eprom_image.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int unknownTypeMs = 2000;
constexpr int exampleLabelMs = 1000;
constexpr int exampleMs = 3000;

void explainUnknownType(Editor& editor) {
    showMessage(editor, tr("Typ unbekannt !"));
    editor.clock.waitMs(unknownTypeMs);
    showMessage(editor, tr("Beispiel:"));
    editor.clock.waitMs(exampleLabelMs);
    showMessage(editor, "27c256");
    editor.clock.waitMs(exampleMs);
}

std::string slotPrompt(int n, int pairCount, const char* what) {
    return std::to_string(n) + ". (" + std::to_string(pairCount) + ") " + tr(what) + " :";
}

// Asks for a list entry; stores it and returns true, or returns false after Esc.
bool askSlot(Editor& editor, SlotTable& slots, int n, int pairCount, const char* what,
             PickerMode mode) {
    showMessage(editor, slotPrompt(n, pairCount, what));
    pickFile(editor, FileKind::logoFilm, mode);
    if (editor.currentFileName.empty()) return false;
    slots.storeSlotName(n - 1, editor.currentFileName);
    return true;
}

}  // namespace

void buildEpromImage(Editor& editor, SlotTable& slots) {
    showMessage(editor, tr("Epromtyp :"));
    pickFile(editor, FileKind::logoFilm, PickerMode::nameOnly);
    uint8_t pairCount = pairCountFor(editor.currentFileName);
    if (pairCount == 0) {
        explainUnknownType(editor);
        clearMessageLine(editor);
        return;
    }
    for (int n = 1; n <= pairCount; ++n) {
        if (!askSlot(editor, slots, n, pairCount, N_("Logo"), PickerMode::logoList)) break;
        if (!askSlot(editor, slots, n, pairCount, N_("Film"), PickerMode::filmList)) break;
    }
    showMessage(editor, tr("Dateiname:"));
    pickFile(editor, FileKind::logoFilm, PickerMode::nameOnly);
    if (!editor.currentFileName.empty())
        writeEpromImage(editor, slots, pairCount, editor.currentFileName);
    clearMessageLine(editor);
}

}  // namespace qv
