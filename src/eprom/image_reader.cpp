/*
 * Reads an EPROM image, given as raw bytes, Intel HEX or S-records, from an input that is pulled
 * piece by piece. The start of the input is buffered and decides the format; the same buffer then
 * goes on to the binary or the text path, which pulls the rest from the same Source. Text is cut
 * into lines for a RecordReader, which works on a RecordMemory; that memory refuses overlaps,
 * fills gaps and rounds up to whole sections. Errors go through `fail`, and the code after such a
 * call relies on it not returning.
 */
#include "eprom/image_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "eprom/image_text.h"
#include "platform/tool_text.h"

namespace qv {
namespace {

using image_text::fail;
using image_text::isBlank;

// Enough of the start to tell the formats apart: a binary image shows bytes that are no text
// well within it.
constexpr size_t headBytes = 64 << 10;
constexpr size_t pieceBytes = 64 << 10;
// The longest record either format has is 521 characters; trailing blanks get some room.
constexpr size_t maxLineChars = 1024;
// Gaps named one by one; more are counted.
constexpr int gapsNamed = 8;

// Null means that no chip was named, so the message speaks of the largest one.
std::string chipText(const EpromType* type) {
    if (type)
        return toolText("the {chip}'s {kib} KiB",
                        {{"chip", type->name}, {"kib", type->bytes() / 1024}});
    return toolText("{kib} KiB, the largest EPROM's ({chip})",
                    {{"kib", largestEprom.bytes() / 1024}, {"chip", largestEprom.name}});
}

// Without a named chip the limit is the 27C040's 32 * 16384 = 524288 bytes.
size_t limitOf(const ImageReadOptions& options) {
    return options.type ? options.type->bytes() : largestEprom.bytes();
}

// Pulls the input in pieces and counts what it has read.
class Source {
  public:
    // Keeps a reference, so the input must outlive the Source.
    explicit Source(const ImageInput& input) : input_(input) {}
    // Up to `count` bytes; 0 at the end.
    size_t read(uint8_t* into, size_t count) {
        size_t n = input_.readSome(into, count);
        total_ += n;
        return n;
    }
    long long total() const { return total_; }

  private:
    const ImageInput& input_;
    long long total_ = 0;
};

// The start of an input: its first bytes, and where its first line that is not blank begins
// (after a UTF-8 byte order mark); blank lines beyond the first piece are read past and only
// counted.
struct InputStart {
    std::vector<uint8_t> head;
    size_t textAt = 0;        // in head: the byte order mark and blank lines before it
    int linesBefore = 0;      // the lines those blanks end
    bool passedOver = false;  // blanks were dropped from the front of head
};

InputStart readStart(Source& source) {
    InputStart start;
    std::vector<uint8_t>& head = start.head;
    auto fill = [&] {
        size_t used = head.size();
        head.resize(headBytes);
        // One read may bring less than asked for, so this repeats until the head is full or the
        // input ends. A head shorter than `headBytes` therefore means that the input is at its
        // end, which the loop below relies on.
        while (used < head.size()) {
            size_t n = source.read(head.data() + used, head.size() - used);
            if (n == 0) break;
            used += n;
        }
        head.resize(used);
    };
    fill();
    size_t at = image_text::byteOrderMarkBytes(head);
    // Kept across refills, so a CR and LF split between two pieces still count as one line end.
    bool afterCr = false;
    for (;;) {
        for (; at < head.size() && isBlank(head[at]); ++at) {
            // "\r\n\n" counts two lines: the CR, then the second LF; the first LF belongs to the
            // CR.
            if (head[at] == '\r' || (head[at] == '\n' && !afterCr)) ++start.linesBefore;
            afterCr = head[at] == '\r';
        }
        // Goes on only while the whole full head was blank; the limit on the total stops an
        // endless input of blanks.
        if (at < head.size() || head.size() < headBytes || source.total() > maxImageText) break;
        head.clear();
        at = 0;
        start.passedOver = true;
        fill();
    }
    start.textAt = at;
    return start;
}

// A named chip takes any size up to its own, while without one the size itself must speak for an
// image: 49152 bytes (three sections) fit, 5000 do not.
bool fitsBinary(size_t bytes, const ImageReadOptions& options) {
    if (options.type) return bytes <= options.type->bytes();
    return bytes <= largestEprom.bytes() &&
           (epromTypeOfSize(bytes) || (bytes > 0 && bytes % sectionBytes == 0));
}

// Records by their start, binary otherwise: a text whose first line starts a record is read as
// records, and one with bytes that are no text too, unless its size is a binary image's and
// its name does not say records. A text of no records is no image, unless its size and name
// make it a binary one.
ImageFormat formatOf(const InputStart& start, long long size, const ImageReadOptions& options) {
    const std::vector<uint8_t>& head = start.head;
    size_t at = start.textAt;
    if (head.empty()) return ImageFormat::binary;         // the empty image
    if (at >= head.size()) return ImageFormat::intelHex;  // only blanks: no data records
    std::optional<ImageFormat> records = image_text::recordStartAt(head, at);
    bool text =
        std::all_of(head.begin() + static_cast<ptrdiff_t>(at), head.end(), image_text::isTextByte);
    // With an unknown size the head's length stands in, at most 65536 bytes.
    size_t bytes = size >= 0 ? static_cast<size_t>(size) : head.size();
    // Once blanks were dropped, the head no longer holds the input's first bytes, so its size is
    // no sign of a binary image.
    bool binarySize = !start.passedOver && fitsBinary(bytes, options);
    bool namedText = options.named && *options.named != ImageFormat::binary;
    bool namedBinary = options.named && *options.named == ImageFormat::binary;
    // 32768 bytes that begin like a record but are not all text give binary, or records if the
    // name is a .HEX one.
    if (records) return text || !binarySize || namedText ? *records : ImageFormat::binary;
    if (!text) return ImageFormat::binary;
    if (binarySize && !namedText) return ImageFormat::binary;
    // A text named .BIN goes the binary way even with an unfitting size, so the complaint is about
    // its size and not about a missing record.
    if (namedBinary) return ImageFormat::binary;
    int line = start.linesBefore + 1;
    fail(ImageError::notAnImage, 0,
         toolText("not an EPROM image: a text, but line {line} is no record (Intel HEX records "
                  "start with \":\", S-records with \"S\")",
                  {{"line", line}}));
    return ImageFormat::binary;
}

// Continues behind `head`, which already holds the input's first bytes, and returns the bytes
// unpadded. The type is the named chip, or else is found from the length.
EpromReadout readBinary(Source& source, std::vector<uint8_t> head,
                        const ImageReadOptions& options) {
    size_t limit = limitOf(options);
    std::vector<uint8_t>& bytes = head;
    auto tooLong = [&] {
        fail(options.type ? ImageError::beyondChip : ImageError::tooLarge, 0,
             toolText("more than {bytes} bytes: larger than {chip}",
                      {{"bytes", limit}, {"chip", chipText(options.type)}}));
    };
    size_t used = bytes.size();
    if (used > limit) tooLong();
    // One byte more than the chip holds tells a longer input.
    bytes.resize(limit + 1);
    // `used` is at most `limit` at each read, so at least one byte is asked for and a 0 means the
    // end, not a full buffer.
    for (;;) {
        size_t n = source.read(bytes.data() + used, bytes.size() - used);
        if (n == 0) break;
        used += n;
        if (used > limit) tooLong();
    }
    bytes.resize(used);
    if (used == 0) fail(ImageError::empty, 0, toolText("the image is empty"));
    EpromReadout out;
    out.format = ImageFormat::binary;
    out.typeFromSize = options.type == nullptr;
    out.type = options.type;
    if (!out.type) {
        // An exact chip size wins; otherwise whole sections take the next larger chip, so 49152
        // bytes become a 27C512 image that is still 49152 bytes long.
        out.type = epromTypeOfSize(used);
        if (!out.type && used % sectionBytes == 0) out.type = smallestEpromHolding(used);
        if (!out.type)
            fail(ImageError::notAChipSize, 0,
                 toolPlural("{n} byte: no EPROM's size (16, 32, 64, 128, 256 or 512 KiB) and no "
                            "whole number of 16 KiB sections",
                            "{n} bytes: no EPROM's size (16, 32, 64, 128, 256 or 512 KiB) and no "
                            "whole number of 16 KiB sections",
                            used));
    }
    out.bytes = std::move(bytes);
    return out;
}

// Cuts the text into lines at CR, LF or CR LF and hands them to the reader until it has seen its
// end or the input is over. Line and CR state live outside the loop over the pieces, so a record
// may span two of them.
EpromReadout readText(Source& source, InputStart start, ImageFormat format,
                      const ImageReadOptions& options) {
    image_text::RecordMemory memory(limitOf(options), options.type);
    std::unique_ptr<image_text::RecordReader> reader = format == ImageFormat::intelHex
                                                           ? image_text::intelHexReader()
                                                           : image_text::sRecordReader();
    image_text::TextLine line{start.linesBefore + 1, {}};
    bool afterCr = false;
    // Blank lines are not handed on but still counted, which keeps the line numbers in messages
    // true to the file.
    auto endLine = [&] {
        std::string& t = line.text;
        size_t first = 0;
        while (first < t.size() && (t[first] == ' ' || t[first] == '\t')) ++first;
        size_t last = t.size();
        while (last > first && (t[last - 1] == ' ' || t[last - 1] == '\t')) --last;
        if (last > first) {
            image_text::TextLine trimmed{line.number, t.substr(first, last - first)};
            reader->line(trimmed, memory);
        }
        t.clear();
        ++line.number;
    };
    // Starts at the first line that is not blank, past any byte order mark; `line` was numbered to
    // match.
    std::vector<uint8_t> piece(start.head.begin() + static_cast<ptrdiff_t>(start.textAt),
                               start.head.end());
    size_t count = piece.size();
    while (!reader->ended()) {
        for (size_t i = 0; i < count && !reader->ended(); ++i) {
            uint8_t c = piece[i];
            // The LF of a CR LF is skipped, since the CR has already ended the line.
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\n' || c == '\r') {
                endLine();
                continue;
            }
            // Tested before the character is added: 1024 fit, the next one fails. This also keeps
            // a text without line breaks from growing one line without end.
            if (line.text.size() >= maxLineChars)
                fail(ImageError::badRecord, line.number,
                     toolText("longer than any record ({count} characters)",
                              {{"count", maxLineChars}}));
            line.text += static_cast<char>(c);
        }
        if (reader->ended()) break;
        // Needed for an input of unknown size, which the check in readEpromImage lets through. It
        // is made between pieces, so the total may pass the limit by part of a piece.
        if (source.total() > maxImageText)
            fail(ImageError::tooLarge, 0,
                 toolText("more than {bytes} bytes of text: longer than any image of an EPROM",
                          {{"bytes", maxImageText}}));
        piece.resize(pieceBytes);
        count = source.read(piece.data(), piece.size());
        if (count == 0) {
            // The last line need not end in a line break.
            if (!line.text.empty()) endLine();
            break;
        }
    }
    // Told only when the input ran out before the reader's end. endLine has already moved to the
    // next number, so after three lines `line.number` is 4 and the reader gets 3.
    if (!reader->ended()) reader->finish(line.number - 1);
    EpromReadout out;
    out.format = format;
    out.bytes = memory.take(out.notes);
    out.typeFromSize = options.type == nullptr;
    // The size is at most the largest chip's here, as RecordMemory takes no data beyond its limit,
    // so a holding chip exists.
    out.type = options.type ? options.type : smallestEpromHolding(out.bytes.size());
    return out;
}

}  // namespace

// clang-format off
constexpr ImageFormatNames kImageFormats[] = {
//   format                  shown        option  json
    {ImageFormat::binary,   TT_("binary"),    "bin",  "binary"},
    {ImageFormat::intelHex, TT_("Intel HEX"), "ihex", "intel-hex"},
    {ImageFormat::sRecords, TT_("S-records"), "srec", "s-records"},
};
// clang-format on

std::span<const ImageFormatNames> imageFormats() {
    return kImageFormats;
}

const ImageFormatNames& namesOf(ImageFormat format) {
    for (const ImageFormatNames& names : kImageFormats)
        if (names.format == format) return names;
    // A format without a row gets the names of binary.
    return kImageFormats[0];
}

ImageFormat formatOfOption(const std::string& option) {
    for (const ImageFormatNames& names : kImageFormats)
        if (option == names.option) return names.format;
    // An unknown option gives binary too, so the result does not tell it from "bin".
    return ImageFormat::binary;
}

// The bytes are not copied: they must stay alive and in place as long as the input is read.
ImageInput bytesInput(std::span<const uint8_t> bytes) {
    // Shared, because copies of the std::function must go on from one common position.
    auto at = std::make_shared<size_t>(0);
    return {[bytes, at](uint8_t* into, size_t count) {
                // At the end this is 0, which readers take as the end of the input.
                size_t n = std::min(count, bytes.size() - *at);
                if (n > 0) std::memcpy(into, bytes.data() + *at, n);
                *at += n;
                return n;
            },
            static_cast<long long>(bytes.size())};
}

// The width follows the image and not the value, so addresses of one image line up: 0x1234 is
// "$1234" in 32 KiB and "$01234" in 128 KiB. Exactly 64 KiB still needs four digits, as its last
// address is $FFFF.
std::string imageAddress(long value, size_t imageBytes) {
    char text[16];
    std::snprintf(text, sizeof text, imageBytes > 0x10000 ? "$%05lX" : "$%04lX", value);
    return text;
}

EpromReadout readEpromImage(const ImageInput& input, const ImageReadOptions& options) {
    if (input.size > maxImageText)
        fail(ImageError::tooLarge, 0,
             toolText("{bytes} bytes: larger than any image of an EPROM ({kib} KiB, as text at "
                      "most {mib} MiB)",
                      {{"bytes", input.size},
                       {"kib", largestEprom.bytes() / 1024},
                       {"mib", maxImageText >> 20}}));
    Source source(input);
    InputStart start = readStart(source);
    ImageFormat format = formatOf(start, input.size, options);
    if (format == ImageFormat::binary) {
        // A known size fails here before more is read, with the exact count in the message. The
        // cast keeps the comparison signed, so an unknown size of -1 passes and readBinary finds
        // out while reading.
        if (input.size > static_cast<long long>(limitOf(options)))
            fail(options.type ? ImageError::beyondChip : ImageError::tooLarge, 0,
                 toolText("{bytes} bytes: larger than {chip}",
                          {{"bytes", input.size}, {"chip", chipText(options.type)}}));
        return readBinary(source, std::move(start.head), options);
    }
    return readText(source, std::move(start), format, options);
}

namespace image_text {

// Memory starts as 0xFF, the value of an erased EPROM cell, so gaps need no filling later.
// `given_` has one bit for each address, rounded up to whole bytes, and tells a given 0xFF from a
// gap.
RecordMemory::RecordMemory(size_t limit, const EpromType* namedType)
    : limit_(limit), namedType_(namedType), bytes_(limit, 0xFF), given_((limit + 7) / 8, 0) {}

// Stores one record's data; `line` serves only the messages. Records may come in any order but
// must not share an address.
void RecordMemory::put(int line, unsigned long long address, const uint8_t* data, size_t count) {
    if (count == 0) return;
    unsigned long long end = address + count;
    // Data may end exactly at the limit: in a 27C256, 16 bytes at 0x7FF0 end at 0x8000 and pass,
    // while at 0x7FF1 they fail.
    if (end > limit_) {
        long at = static_cast<long>(std::min<unsigned long long>(address, 0xFFFFFFFFull));
        // The address plus one passes as the image's size, so an address from 0x10000 up gets its
        // fifth digit.
        std::string range = imageAddress(at, static_cast<size_t>(at) + 1);
        fail(ImageError::beyondChip, line,
             toolPlural("data at {address} ({n} byte), beyond {chip}",
                        "data at {address} ({n} bytes), beyond {chip}", count,
                        {{"address", range}, {"chip", chipText(namedType_)}}));
    }
    for (size_t i = 0; i < count; ++i) {
        size_t at = static_cast<size_t>(address) + i;
        // Address 10 is bit 2 of byte 1.
        uint8_t bit = static_cast<uint8_t>(1u << (at % 8));
        // A repeated address fails even when the value is the same. The bytes before it are
        // already stored by then, so the memory is not unchanged after this error.
        if (given_[at / 8] & bit)
            fail(ImageError::overlap, line,
                 toolText("address {address} given again: an earlier record has it",
                          {{"address", imageAddress(static_cast<long>(at), at + 1)}}));
        given_[at / 8] |= bit;
        bytes_[at] = data[i];
    }
    // One past the highest address given so far, whatever the order of the records.
    end_ = std::max<size_t>(end_, static_cast<size_t>(end));
}

// Closes the memory: notes the gaps and moves the bytes out, so it can be called only once and
// after the last `put`.
std::vector<uint8_t> RecordMemory::take(std::vector<ImageNote>& notes) {
    if (end_ == 0) fail(ImageError::empty, 0, toolText("no data records"));
    // Rounds up to whole sections: an end of 20000 gives 2 * 16384 = 32768. The limit is a whole
    // number of sections too, so the size stays within it.
    size_t size = (end_ + sectionBytes - 1) / sectionBytes * sectionBytes;
    int gaps = 0;
    for (size_t at = 0; at < size;) {
        if (given_[at / 8] & (1u << (at % 8))) {
            ++at;
            continue;
        }
        // A gap runs from here to just before the next given address or the end of the last
        // section. Data at 0 to 0x0FFF alone gives one note, $1000-$3FFF.
        size_t from = at;
        while (at < size && !(given_[at / 8] & (1u << (at % 8)))) ++at;
        // Later gaps are still counted, for the closing note.
        if (++gaps > gapsNamed) continue;
        const char* gap = TT_("addresses {from}-{to}: no record gives them, filled with 0xFF");
        TextValues values{{"from", imageAddress(static_cast<long>(from), size)},
                          {"to", imageAddress(static_cast<long>(at - 1), size)}};
        // A note carries the English text beside the one in the user's language.
        notes.push_back({englishText(gap, values), toolText(gap, values)});
    }
    if (gaps > gapsNamed) {
        const unsigned long long more = static_cast<unsigned long long>(gaps - gapsNamed);
        std::string shown = toolPlural("and {n} more gap, filled with 0xFF",
                                       "and {n} more gaps, filled with 0xFF", more);
        notes.push_back({englishText(more == 1 ? "and {n} more gap, filled with 0xFF"
                                               : "and {n} more gaps, filled with 0xFF",
                                     {{"n", more}}),
                         shown});
    }
    // Drops what lies beyond the last section in use, so a small image does not come out as large
    // as the chip.
    bytes_.resize(size);
    std::vector<uint8_t> out = std::move(bytes_);
    return out;
}

}  // namespace image_text
}  // namespace qv
