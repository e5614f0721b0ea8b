// "S" and "L": the current logo as a 4-bit BMP, and pictures of the batch work's formats
// through the program's PictureFiles.
#include <array>
#include <optional>

#include "app/commands.h"
#include "app/file_picker.h"
#include "app/open_failure.h"
#include "app/picture_choice.h"
#include "app/write_failure.h"
#include "files/bmp.h"
#include "picture/navigation.h"
#include "picture/views.h"
#include "platform/path.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {
namespace {

// What "S" writes for a name: a PNG of the store, the film's GIF in film mode, else the BMP.
std::optional<PictureExport> exportFor(const std::string& name, bool filmMode) {
    if (hasExtension(name, ".PNG")) return PictureExport::png;
    if (filmMode && hasExtension(name, ".GIF")) return PictureExport::gif;
    return std::nullopt;
}

void writePicture(App& app, const std::string& name, PictureExport kind) {
    Editor& e = app.editor;
    std::vector<uint8_t> bytes;
    if (app.pictureFiles) bytes = app.pictureFiles->exportPicture(e.model.store, kind);
    if (bytes.empty()) {
        reportWriteFailure(e, name);
        return;
    }
    OutputFile file = e.files.create(name);
    file.write(bytes.data(), bytes.size());
    file.close();
}

// What the open file is for "L"; the file is left at its start.
enum class PictureKind { plainBmp, cutBmp, other };
PictureKind pictureKind(InputFile& file) {
    const long long size = file.remaining();
    std::array<uint8_t, bmpHeaderBytes> header{};
    size_t got = file.readUpTo(header.data(), header.size());
    file.seek(0);
    if (!isPlainBmp(header.data(), got)) return PictureKind::other;
    return bmpLayout(header.data()).end() > size ? PictureKind::cutBmp : PictureKind::plainBmp;
}

void reportUnreadable(Editor& e, const std::string& name) {
    showMessage(e, tr("Kein lesbares Bild: ") + nameForScreen(name, name.size()));
    e.clock.waitMs(openFailureMs);
}

void importOtherPicture(App& app, const std::string& name, InputFile& file) {
    Editor& e = app.editor;
    PictureChoice choice;
    choice.film = e.model.state.filmMode;
    choice.logo = e.model.state.logo;
    if (!askPictureChoice(e, choice)) return;
    PictureStore store = e.model.store;
    if (app.pictureFiles && app.pictureFiles->importPicture(name, file, choice, store)) {
        e.model.store = store;
        return;
    }
    reportUnreadable(e, name);
}

}  // namespace

void exportBmpCommand(App& app) {
    Editor& e = app.editor;
    showMessage(e, tr("Bild speichern :"));
    pickFile(e, app.fileNames, FileKind::bmp, PickerMode::nameOrList);
    const std::string& name = app.fileNames.bmp;
    if (!app.fileNames.current.empty())
        writeReported(app, app.fileNames.current, [&] {
            if (auto kind = exportFor(name, e.model.state.filmMode))
                writePicture(app, name, *kind);
            else
                exportBmp(e.model.store, e.model.state.logo, e.files, name);
        });
    clearMessageLine(e);
}

void importBmpCommand(App& app) {
    Editor& e = app.editor;
    showMessage(e, tr("Bild laden :"));
    pickFile(e, app.fileNames, FileKind::bmp, PickerMode::nameOrList);
    if (!app.fileNames.current.empty()) {
        const std::string name = app.fileNames.bmp;
        int error = 0;
        InputFile file = e.files.tryOpen(name, error);
        // A file that cannot be opened leaves the store as it was; the message line says why.
        if (!file.isOpen()) {
            reportOpenFailure(e, name, error);
        } else {
            // A BMP whose rows end beyond the file's end is refused before anything is read.
            switch (pictureKind(file)) {
                case PictureKind::plainBmp:
                    if (BmpImport done = importBmp(e.model.store, e.model.state.logo, file);
                        done != BmpImport::imported)
                        reportRefusal(e, bmpRefusalReason(done), name);
                    break;
                case PictureKind::cutBmp:
                    reportUnreadable(e, name);
                    break;
                case PictureKind::other:
                    importOtherPicture(app, name, file);
                    break;
            }
        }
    }
    // The mode and the logo shown stay as they were.
    resetView(e);
    clearMessageLine(e);
}

}  // namespace qv
