// An EPROM image of any content, binary, Intel HEX or S-records: the chip's bytes within the
// chip's size, or a refusal that names its line; the files unpacked from it are whole
// sections' halves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "eprom/image_reader.h"
#include "eprom/image_unpack.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    // The first byte chooses whether the chip is named, and which.
    if (size == 0) return 0;
    const EpromType* type = data[0] < 6 ? &epromTypes[data[0]] : nullptr;
    std::span<const uint8_t> image(data + 1, size - 1);
    try {
        EpromReadout read = readEpromImage(bytesInput(image), {type});
        fuzz::require(read.type != nullptr, "no chip");
        fuzz::require(!read.bytes.empty() && read.bytes.size() <= read.type->bytes(),
                      "more bytes than the chip holds");
        if (read.format == ImageFormat::binary)
            fuzz::require(std::equal(read.bytes.begin(), read.bytes.end(), image.begin()) &&
                              read.bytes.size() == image.size(),
                          "a binary image read otherwise than it is");
        else
            fuzz::require(read.bytes.size() % sectionBytes == 0, "a text image of part sections");
        UnpackedImage files = unpackImage(read);
        for (const UnpackedFile& file : files.files)
            fuzz::require(file.bytes.size() == static_cast<size_t>(halfBytes), "a short half");
        fuzz::require(files.manifest.find("quenvard-tool eprom --type ") != std::string::npos,
                      "a manifest without its command");
    } catch (const ImageError& error) {
        fuzz::require(!error.message.empty(), "a refusal without a reason");
        fuzz::require(error.line == 0 ||
                          error.message.rfind("line " + std::to_string(error.line) + ": ", 0) == 0,
                      "a line's refusal that does not name it");
    }
    return 0;
}
