#include "app/eprom_dialogue.h"

#include <string>
#include <vector>

#include "app/file_picker.h"
#include "app/open_failure.h"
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

// Blocks for six seconds in all, 2000 + 1000 + 3000 ms, while the three messages follow one
// another.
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
    if (!pickFile(editor, names, FileKind::logoFilm, mode)) return false;
    sectionFiles.storeName(n - 1, names.current);
    return true;
}

// A section's file that cannot be read, with what the message line says of it.
struct SourceRefused {
    std::string message;
};

// The sections' files through the editor's file layer, each name shown as it is read. The
// name stays bound to the logo/film file object, as the editor's own loads leave it.
class EditorSources : public EpromSources {
  public:
    EditorSources(Editor& editor, FileNames& names) : editor_(editor), names_(names) {}
    void read(const std::string& name, uint8_t* bytes) override {
        names_.store = name;
        showMessage(editor_, nameForScreen(upperCase(name), messageCharacters));
        int error = 0;
        InputFile file = editor_.files.tryOpen(name, error);
        if (!file.isOpen()) throw SourceRefused{openFailureText(editor_, name, error)};
        size_t used = file.readUpTo(bytes, storeFileSize);
        file.close();
        if (used < storeFileSize) throw SourceRefused{namedMessage(tr("Keine Logodatei: "), name)};
    }

  private:
    Editor& editor_;
    FileNames& names_;
};

}  // namespace

bool writeEpromImage(Editor& editor, FileNames& names, const SectionFiles& sectionFiles,
                     int sectionCount, const std::string& outputName) {
    OutputFile image = editor.files.create(outputName);
    showMessage(editor, tr("schreibe ..."));
    std::vector<EpromSection> sections;
    sections.reserve(static_cast<size_t>(sectionCount));
    for (int section = 0; section < sectionCount; ++section)
        sections.push_back({sectionFiles.name(section, SectionFiles::logoName),
                            sectionFiles.name(section, SectionFiles::filmName)});
    EditorSources sources(editor, names);
    try {
        composeEpromImage(sections, sources,
                          [&](const uint8_t* bytes, size_t count) { image.write(bytes, count); });
    } catch (const SourceRefused& refused) {
        // The image is dropped unwritten with its file.
        showMessage(editor, refused.message);
        editor.clock.waitMs(openFailureMs);
        return false;
    }
    image.close();
    return true;
}

void buildEpromImage(Editor& editor, FileNames& names, SectionFiles& sectionFiles) {
    showMessage(editor, tr("Epromtyp :"));
    // Esc at any prompt ends the dialogue: nothing is written, the sections keep their files.
    if (!pickFile(editor, names, FileKind::logoFilm, PickerMode::nameOnly)) {
        clearMessageLine(editor);
        return;
    }
    int sectionCount = sectionsOfType(names.current);
    if (sectionCount == 0) {
        explainUnknownType(editor);
        clearMessageLine(editor);
        return;
    }
    const SectionFiles before = sectionFiles;
    auto cancel = [&] {
        sectionFiles = before;
        clearMessageLine(editor);
    };
    for (int n = 1; n <= sectionCount; ++n) {
        if (!askSectionFile(editor, names, sectionFiles, n, sectionCount, N_("Logo"),
                            PickerMode::logoList) ||
            !askSectionFile(editor, names, sectionFiles, n, sectionCount, N_("Film"),
                            PickerMode::filmList))
            return cancel();
    }
    showMessage(editor, tr("Dateiname:"));
    if (!pickFile(editor, names, FileKind::logoFilm, PickerMode::nameOnly)) return cancel();
    if (!names.current.empty())
        writeEpromImage(editor, names, sectionFiles, sectionCount, names.current);
    clearMessageLine(editor);
}

}  // namespace qv
