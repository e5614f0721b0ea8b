// `quenvard-tool info --show` on a logo or film file of any content and length: a description
// that starts with the file's name and has one line per picture row, or a refusal naming the
// file. The first byte picks logos or frames.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "batch/tool_error.h"
#include "files/store_file.h"
#include "fuzz_support.h"
#include "tool/info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    if (size == 0) return 0;
    bool film = (data[0] & 1) != 0;
    std::string path = fuzz::writeScratch(film ? "INFO.FLM" : "INFO.LGO", data + 1, size - 1);
    tool::InfoOptions options;
    options.files = {path};
    options.show = true;
    std::ostringstream out;
    try {
        tool::runInfo(options, out);
        fuzz::require(size - 1 >= static_cast<size_t>(storeFileSize), "a short file described");
        std::string text = out.str();
        fuzz::require(text.rfind(path + ": ", 0) == 0, "a description without the name");
        size_t lines = 0;
        for (char c : text) lines += c == '\n';
        const size_t pictures = film ? 16 : 4, rows = PictureStore::rows;
        fuzz::require(lines == 1 + pictures * (1 + rows), "not one line per picture row");
    } catch (const tool::ToolError& error) {
        fuzz::require(size - 1 < static_cast<size_t>(storeFileSize), "a whole file refused");
        fuzz::require(error.message.rfind(path, 0) == 0, "a refusal that names no file");
    }
    return 0;
}
