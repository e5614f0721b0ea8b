// quenvard-tool's import of a BMP: the bytes after the first always follow "BM", so that every
// input takes the BMP path (the editor's 4-bit reading without options, libvips's with them).
// The first byte picks the options.
#include "picture_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::fuzz::importAny(data, size, {'B', 'M'});
    return 0;
}
