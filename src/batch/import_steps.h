#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "batch/import_options.h"
#include "batch/picture_placement.h"
#include "batch/tool_error.h"
#include "files/picture_signature.h"
#include "model/picture_store.h"
#include "platform/file_system.h"

namespace qv::tool {

// The steps of an import that need no decoder, shared by quenvard-tool and the page.

// The first bytes of a file, up to `count`, and its size; the file is left at its start.
struct FileStart {
    std::vector<uint8_t> bytes;
    long long size = 0;
};

// What the start of a picture file decides: whether it is a BMP, and whether it is one the
// editor's own import reads (a 4-bit BMP without picture options). A BMP's sizes are checked.
struct PictureStart {
    FileStart file;
    bool bmp = false;
    bool editorsBmp = false;
};
PictureStart startImport(const std::string& name, InputFile& file, const ImportOptions& options);

// The editor's BMP import, its header checks made aloud.
std::vector<std::string> importEditorsBmp(const std::string& name, const PictureStart& start,
                                          InputFile& file, const ImportOptions& options,
                                          PictureStore& store);

// The refusal of a file that is none of the pictures quenvard-tool reads.
ToolError notAPicture(const std::string& name);

// How a decoded picture is placed and shaded: every one by its luminance.
PlacementOptions placementFor(const ImportOptions& options);

}  // namespace qv::tool
