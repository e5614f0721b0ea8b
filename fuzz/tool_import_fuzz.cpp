// quenvard-tool's import of any bytes as a picture; the seeds are PNGs and the other kinds it
// reads. The first byte picks the options.
#include "picture_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::fuzz::importAny(data, size, {});
    return 0;
}
