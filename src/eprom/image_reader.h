#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eprom/eprom_types.h"

namespace qv {

// An EPROM image as a programmer reads a chip out: the bytes themselves, Intel HEX or
// Motorola S-records, told apart by content.
enum class ImageFormat { binary, intelHex, sRecords };
// A format's names, each in one place: as reports show it, as quenvard-tool's --format takes
// it, and as its JSON document gives it.
struct ImageFormatNames {
    ImageFormat format;
    const char* shown;   // "binary", "Intel HEX", "S-records"
    const char* option;  // "bin", "ihex", "srec"
    const char* json;    // "binary", "intel-hex", "s-records"
};
std::span<const ImageFormatNames> imageFormats();
const ImageFormatNames& namesOf(ImageFormat format);
// The format whose option name is `option`; binary for any other.
ImageFormat formatOfOption(const std::string& option);

// Where the image comes from: up to `count` bytes at a time (0 only at the end), and the
// whole length when it is known beforehand (-1 for a pipe), so that a huge file is refused
// before anything is read.
struct ImageInput {
    std::function<size_t(uint8_t* into, size_t count)> readSome;
    long long size = -1;
};
// An image already in memory; the bytes must outlive the input.
ImageInput bytesInput(std::span<const uint8_t> bytes);

struct ImageReadOptions {
    const EpromType* type = nullptr;  // the chip, when the user names it; else from the image
    // What the file's name says, when it names a format: it breaks a tie of the content.
    std::optional<ImageFormat> named = std::nullopt;
};

// A note of the reader: in English for what programs read (JSON), and as the user reads it.
struct ImageNote {
    std::string english, shown;
};

struct EpromReadout {
    ImageFormat format = ImageFormat::binary;
    const EpromType* type = nullptr;
    // Whether the type came from the image's size rather than from the user.
    bool typeFromSize = true;
    // The chip's contents as far as the image goes: a binary image as long as it is, a text
    // image up to the end of its last 16 KiB section; addresses no record gives are 0xFF.
    std::vector<uint8_t> bytes;
    // What the reader filled in: address gaps.
    std::vector<ImageNote> notes;

    int sectionCount() const {
        return static_cast<int>((bytes.size() + sectionBytes - 1) / sectionBytes);
    }
    // Whether the whole chip is there (the image is the type's size).
    bool wholeChip() const { return type && bytes.size() == type->bytes(); }
};

// Why an image was refused. `line` is the text line (from 1) for the HEX and S-record
// faults, 0 otherwise; `message` says it in full, with the line.
struct ImageError {
    enum Kind {
        empty,
        tooLarge,      // longer than any image of the largest chip
        notAChipSize,  // a binary image of no chip's size and no whole number of sections
        beyondChip,    // data past the end of the chip
        badCharacter,
        badChecksum,
        badRecord,   // wrong length, unknown type, a line that is no record
        overlap,     // an address given twice
        badCount,    // an S5/S6 count that does not match the data records
        noEnd,       // no end record: the text is cut short
        notAnImage,  // a text, but of no records
    };
    Kind kind;
    int line = 0;
    std::string message;
};

// The largest text the formats take for a whole 27C040 (one data byte a record, CR LF line
// ends) is under 10 MiB; anything longer is refused without reading it whole.
constexpr long long maxImageText = 16LL << 20;

// Reads the whole image, holding no more than the chip's bytes whatever the input's length.
// Raises ImageError.
EpromReadout readEpromImage(const ImageInput& input, const ImageReadOptions& options = {});

// "$1234" below 64 KiB images, "$12345" above, as the layout maps show addresses.
std::string imageAddress(long value, size_t imageBytes);

}  // namespace qv
