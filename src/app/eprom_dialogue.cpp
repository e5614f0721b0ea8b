#include "app/eprom_dialogue.h"

#include <string>
#include <vector>

#include "app/file_picker.h"
#include "eprom/eprom_image.h"
#include "model/store_layout.h"
#include "picture/views.h"
#include "platform/path.h"
#include "platform/pc_text.h"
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

std::string sectionPrompt(int n, int sectionCount, const char* what) {
    return std::to_string(n) + ". (" + std::to_string(sectionCount) + ") " + tr(what) + " :";
}

// Asks for a list entry; stores it and returns true, or returns false after Esc.
bool askSectionFile(Editor& editor, FileNames& names, SectionFiles& sectionFiles, int n,
                    int sectionCount, const char* what, PickerMode mode) {
    showMessage(editor, sectionPrompt(n, sectionCount, what));
    pickFile(editor, names, FileKind::logoFilm, mode);
    if (names.current.empty()) return false;
    sectionFiles.storeName(n - 1, names.current);
    return true;
}

// The sections' files through the editor's file layer, each name shown as it is read. The
// name stays bound to the logo/film file object, as the editor's own loads leave it.
class EditorSources : public EpromSources {
  public:
    EditorSources(Editor& editor, FileNames& names) : editor_(editor), names_(names) {}
    void read(const std::string& name, uint8_t* bytes) override {
        names_.store = name;
        showMessage(editor_, nameForScreen(upperCase(name), messageCharacters));
        InputFile file = editor_.files.open(name);
        for (int at = 0; at < storeFileSize; at += planeFileBytes)
            file.read(bytes + at, planeFileBytes);
        file.close();
    }

  private:
    Editor& editor_;
    FileNames& names_;
};

}  // namespace

void writeEpromImage(Editor& editor, FileNames& names, const SectionFiles& sectionFiles,
                     int sectionCount, const std::string& outputName) {
    OutputFile image = editor.files.create(outputName);
    showMessage(editor, tr("schreibe ..."));
    std::vector<EpromSection> sections;
    sections.reserve(static_cast<size_t>(sectionCount));
    for (int section = 0; section < sectionCount; ++section)
        sections.push_back({sectionFiles.name(section, SectionFiles::logoName),
                            sectionFiles.name(section, SectionFiles::filmName)});
    EditorSources sources(editor, names);
    composeEpromImage(sections, sources,
                      [&](const uint8_t* bytes, size_t count) { image.write(bytes, count); });
    image.close();
}

void buildEpromImage(Editor& editor, FileNames& names, SectionFiles& sectionFiles) {
    showMessage(editor, tr("Epromtyp :"));
    pickFile(editor, names, FileKind::logoFilm, PickerMode::nameOnly);
    int sectionCount = sectionsOfType(names.current);
    if (sectionCount == 0) {
        explainUnknownType(editor);
        clearMessageLine(editor);
        return;
    }
    for (int n = 1; n <= sectionCount; ++n) {
        if (!askSectionFile(editor, names, sectionFiles, n, sectionCount, N_("Logo"),
                            PickerMode::logoList))
            break;
        if (!askSectionFile(editor, names, sectionFiles, n, sectionCount, N_("Film"),
                            PickerMode::filmList))
            break;
    }
    showMessage(editor, tr("Dateiname:"));
    pickFile(editor, names, FileKind::logoFilm, PickerMode::nameOnly);
    if (!names.current.empty())
        writeEpromImage(editor, names, sectionFiles, sectionCount, names.current);
    clearMessageLine(editor);
}

}  // namespace qv
