#include "app/commands.h"
#include "app/eprom_dialogue.h"
#include "app/file_picker.h"
#include "app/image_section_load.h"
#include "app/open_failure.h"
#include "app/startup_hooks.h"
#include "app/write_failure.h"
#include "eprom/eprom_image.h"
#include "files/bmp.h"
#include "files/store_file.h"
#include "picture/navigation.h"
#include "picture/views.h"
#include "platform/folder.h"
#include "platform/path.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const startFilmName = "NIX.FLM";
const char* const startLogoName = "NIX.LGO";

// The reason a load gives for a file that opened but is no logo or film file.
std::string notAStoreFile() {
    return tr("Keine Logodatei: ");
}

// The mode that a loaded name asks for, by its extension; an image's section by its half.
void setModeFromName(Editor& e, const std::string& name) {
    EditorState& s = e.model.state;
    std::optional<ImageSection> section = imageSectionOf(name);
    if (section ? section->film : hasExtension(name, ".FLM")) {
        eraseWindowFrame(e);
        s.setFilmMode(true);
        blankStripBeyondFrame(e);
    } else {
        s.setFilmMode(false);
    }
}

// An EPROM image's section named for "l" or on the command line, loaded; the name (with its
// section) becomes the document's. The result says what the message line says.
SectionLoad loadSection(App& app, const ImageSection& section, const std::string& name) {
    Editor& e = app.editor;
    SectionLoad load = loadImageSection(e, section);
    if (load.result != SectionLoad::loaded) return load;
    app.fileNames.store = name;
    app.fileNames.current = name;
    // The image is only read: a save offers no name and asks before it replaces one.
    app.fileNames.document.clear();
    e.display.showDocumentName(name);
    return load;
}

}  // namespace

StartFileOpen openStartFile(App& app, const std::string& path) {
    Editor& e = app.editor;
    int error = 0;
    std::optional<ImageSection> section =
        hasExtension(path, ".BMP") ? std::nullopt : sectionNamedOrHeld(e, path);
    std::string folderName = section ? path.substr(0, section->image.size()) : path;
    std::string name = enterFolderOf(folderName, error);
    if (section && error == 0) {
        section->image = name;
        std::string named = name + path.substr(folderName.size());
        SectionLoad load = loadSection(app, *section, named);
        if (load.result == SectionLoad::loaded) {
            setModeFromName(e, named);
            e.model.state.logo = 0;
            resetView(e);
            showMessage(e, load.message);
            return StartFileOpen::openedWithMessage;
        }
        if (load.result == SectionLoad::failed) {
            showMessage(e, load.message);
            return StartFileOpen::failed;
        }
    }
    InputFile file;
    if (error == 0) file = e.files.tryOpen(name, error);
    if (!file.isOpen()) {
        // Said as a failed load says it, but left standing: no command is running whose end
        // would clear it.
        showMessage(e, openFailureText(e, name.empty() ? path : name, error));
        return StartFileOpen::failed;
    }
    // A file that is no picture or no logo file is said so, and left standing as above.
    if (hasExtension(name, ".BMP")) {
        app.fileNames.bmp = name;
        BmpImport done = importBmp(e.model.store, e.model.state.logo, file);
        if (done != BmpImport::imported) {
            showMessage(e, namedMessage(bmpRefusalReason(done), name));
            return StartFileOpen::failed;
        }
    } else {
        app.fileNames.store = name;
        app.fileNames.current = name;
        if (loadStoreFile(e.model.store, file) != StoreFileFault::none) {
            showMessage(e, namedMessage(notAStoreFile(), name));
            return StartFileOpen::failed;
        }
        app.fileNames.document = e.files.resolve(name);
        setModeFromName(e, name);
        e.model.state.logo = 0;
    }
    resetView(e);
    e.display.showDocumentName(name);
    return StartFileOpen::opened;
}

void fillStartSections(App& app) {
    for (int section = 0; section < maxSections; ++section) {
        app.sectionFiles.storeName(section, startFilmName);
        app.sectionFiles.storeName(section, startLogoName);
    }
}

void saveFile(App& app) {
    Editor& e = app.editor;
    FileNames& names = app.fileNames;
    showMessage(e, tr("Speichern :"));
    pickFile(e, names, FileKind::logoFilm, PickerMode::nameOrList, names.document);
    bool write = !names.current.empty();
    // Any other file of that name is replaced only when the user says so.
    if (write && e.files.exists(names.store) && !e.files.sameFile(names.store, names.document))
        write = askYesNo(e, tr("\x81"
                               "berschreiben ? (j/n)"));
    if (write && writeReported(app, names.current,
                               [&] { saveStoreFile(e.model.store, e.files, names.store); })) {
        names.document = names.store;
        e.display.showDocumentName(names.current);
    }
    clearMessageLine(e);
}

void loadFile(App& app) {
    Editor& e = app.editor;
    showMessage(e, tr("Laden :"));
    pickFile(e, app.fileNames, FileKind::logoFilm, PickerMode::nameOrList);
    std::optional<ImageSection> section = sectionNamedOrHeld(e, app.fileNames.current);
    SectionLoad load;
    if (section) {
        load = loadSection(app, *section, app.fileNames.current);
        if (load.result == SectionLoad::failed) {
            showMessage(e, load.message);
            e.clock.waitMs(openFailureMs);
        }
    }
    bool storeFile = !section || load.result == SectionLoad::notAnImage;
    if (!app.fileNames.current.empty() && storeFile) {
        int error = 0;
        InputFile file = e.files.tryOpen(app.fileNames.store, error);
        // A file that cannot be opened leaves the store as it was; the message line says why.
        if (!file.isOpen()) {
            reportOpenFailure(e, app.fileNames.store, error);
        } else if (loadStoreFile(e.model.store, file) != StoreFileFault::none) {
            // A file that is there but no logo or film file changes nothing, neither the
            // mode nor the view.
            reportRefusal(e, notAStoreFile(), app.fileNames.store);
            clearMessageLine(e);
            return;
        } else {
            app.fileNames.document = e.files.resolve(app.fileNames.store);
            e.display.showDocumentName(app.fileNames.current);
        }
    }
    setModeFromName(e, app.fileNames.current);
    e.model.state.logo = 0;
    resetView(e);
    clearMessageLine(e);
    // Which section of how many, left standing.
    if (load.result == SectionLoad::loaded) showMessage(e, load.message);
}

void buildEpromCommand(App& app) {
    Editor& e = app.editor;
    if (!writeReported(app, app.fileNames.current,
                       [&] { buildEpromImage(e, app.fileNames, app.sectionFiles); }))
        clearMessageLine(e);
}

}  // namespace qv
