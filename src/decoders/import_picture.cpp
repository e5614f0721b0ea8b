/*
 * Imports a picture into a store by one of two ways: a BMP that the editor's own import reads is
 * handed to it, and any other is decoded by a reader and placed, with the reader's notes after the
 * placement's report.
 */
#include "decoders/import_picture.h"

#include "batch/import_steps.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "decoders/picture_reader.h"

namespace qv::tool {

std::vector<std::string> importPicture(const std::string& name, InputFile& file,
                                       const ImportOptions& options, PictureStore& store) {
    const PictureStart start = startImport(name, file, options);
    if (start.editorsBmp) return importEditorsBmp(name, start, file, options, store);
    PictureReader reader(name, file);
    std::vector<std::string> report = placePicture(name, reader, placementFor(options), store);
    for (std::string& note : reader.notes()) report.push_back(std::move(note));
    return report;
}

std::vector<std::string> importPicture(const std::string& name, const std::vector<uint8_t>& bytes,
                                       const ImportOptions& options, PictureStore& store) {
    // Declared outside the try so that only a failure to open is turned into an input error here;
    // errors of the import itself pass unchanged.
    InputFile file;
    try {
        file = FileSystem().openBytes(name, bytes);
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
    return importPicture(name, file, options, store);
}

}  // namespace qv::tool
