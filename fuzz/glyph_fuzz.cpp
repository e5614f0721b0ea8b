// The glyph loader on a font file of any content and length: the record is decoded whole, or
// a file too short for it is a read error that leaves the glyph buffer as it was. The first
// byte of the input picks the record, the rest is the file.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "fuzz_support.h"
#include "lettering/glyph_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    constexpr int records = 32;
    static FileSystem* files = [] {
        // The loader looks in char/ of the current folder. (So give this target its corpus
        // folders as absolute paths, as scripts/fuzz does.)
        std::filesystem::create_directories(fuzz::scratchFolder() + "/char");
        if (chdir(fuzz::scratchFolder().c_str()) != 0) std::abort();
        return new FileSystem;
    }();
    if (size == 0) return 0;
    const int record = data[0] % records;
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;
    fuzz::writeScratch("char/FUZZ.FN1", file, fileSize);

    Lettering lettering;
    for (size_t i = 0; i < lettering.glyphBuffer.size(); ++i)
        lettering.glyphBuffer[i] = static_cast<uint8_t>(i % 3);
    const Glyph before = lettering.glyphBuffer;
    const size_t end = static_cast<size_t>(glyphRecordBytes) * static_cast<size_t>(record + 1);
    bool failed = false;
    try {
        loadGlyph(*files, lettering, "FUZZ.FN1", record);
    } catch (const FileError& error) {
        failed = true;
        fuzz::require(error.code == fileErrors::readPastEnd, "short font file not error 100");
    }
    fuzz::require(failed == (fileSize < end), "short record loaded or whole record refused");
    if (failed) {
        fuzz::require(lettering.glyphBuffer == before, "failed load changed the glyph buffer");
        return 0;
    }
    for (uint8_t value : lettering.glyphBuffer) fuzz::require(value <= 3, "pixel outside 0..3");
    // Packing the glyph again gives back the record's bytes.
    std::array<uint8_t, glyphRecordBytes> packed{};
    encodeGlyphRecord(lettering.glyphBuffer, packed.data());
    fuzz::require(std::memcmp(packed.data(), file + end - glyphRecordBytes, packed.size()) == 0,
                  "decode and encode disagree");
    return 0;
}
