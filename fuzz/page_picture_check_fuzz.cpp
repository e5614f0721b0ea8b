// The page's checks of any bytes before the browser decodes them: the header reader (sizes,
// frames, where a GIF is cut, what the tool's decoders hold whole) and the SVG check never
// read past the bytes, and refuse only with an input error.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "batch/picture_header.h"
#include "batch/svg_text_check.h"
#include "batch/tool_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv::tool;
    // An exact copy, so that AddressSanitizer sees a read past the end.
    const std::vector<uint8_t> bytes(data, data + size);
    PictureHeader header = readPictureHeader(bytes.data(), bytes.size());
    qv::fuzz::require(header.width >= 0 && header.height >= 0 && header.frames >= 1,
                      "a size or frame count below its least");
    qv::fuzz::require(header.gifEnd < size || header.gifEnd == 0, "a GIF cut past its end");
    WholeDecoding whole = wholeDecoding(bytes.data(), bytes.size());
    qv::fuzz::require(whole.bytesPerPixel >= 0 && whole.bytesPerPixel <= 12,
                      "held whole at an unknown size a pixel");
    try {
        checkSvgText("fuzz.svg", bytes, nullptr, qv::tool::scanSvgElements);
    } catch (const ToolError& e) {
        qv::fuzz::require(e.status == status::badInput, "an SVG refused other than as input");
    }
    return 0;
}
