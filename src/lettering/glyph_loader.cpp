/*
 * Fetches one packed glyph record from a font file and unpacks it into the lettering's glyph
 * buffer.
 */
#include "lettering/glyph_loader.h"

#include <array>

#include "lettering/font_folder.h"

namespace qv {

void loadGlyph(const FileSystem& files, Lettering& lettering, const std::string& fileName,
               int record) {
    int error = 0;
    InputFile file = files.tryOpen(fontFile(files, lettering.programFolder, fileName), error);
    if (!file.isOpen()) return;
    // Read into a local array first, so a failed read leaves the glyph buffer untouched.
    std::array<uint8_t, glyphRecordBytes> bytes{};
    file.seek(static_cast<long long>(glyphRecordBytes) * record);
    file.read(bytes.data(), bytes.size());
    decodeGlyphRecord(bytes.data(), lettering.glyphBuffer);
    file.close();
}

}  // namespace qv
