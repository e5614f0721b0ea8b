#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eprom/image_reader.h"

namespace qv::image_text {

// How a text image starts: a UTF-8 byte order mark may come first, then blank lines, then the
// first record; the reader and the file-kind rule tell the formats apart by these alone.
bool isBlank(uint8_t c);
// Printable ASCII, tab and line ends: the bytes an Intel HEX or S-record text holds.
bool isTextByte(uint8_t c);
// The bytes of a UTF-8 byte order mark at the start: 3, or 0 without one.
size_t byteOrderMarkBytes(std::span<const uint8_t> bytes);
// The format whose record starts at `at`: ':' Intel HEX, 'S' and a digit (or 'S' alone on
// its line) S-records; none for anything else.
std::optional<ImageFormat> recordStartAt(std::span<const uint8_t> bytes, size_t at);

// The chip's memory as the records fill it: each address at most once, none past `limit`.
class RecordMemory {
  public:
    RecordMemory(size_t limit, const EpromType* namedType);
    // The record on `line` gives `count` bytes from `address`.
    void put(int line, unsigned long long address, const uint8_t* data, size_t count);
    // The bytes up to the end of the last section that holds data, gaps 0xFF and noted.
    std::vector<uint8_t> take(std::vector<ImageNote>& notes);

  private:
    size_t limit_;
    const EpromType* namedType_;
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> given_;  // a bit for each address a record gave
    size_t end_ = 0;              // one past the highest address given
};

// One line of text, without its line end.
struct TextLine {
    int number;
    std::string text;
};

// Reads the records of one format line by line into the memory. Raises ImageError.
class RecordReader {
  public:
    virtual ~RecordReader() = default;
    virtual void line(const TextLine& line, RecordMemory& memory) = 0;
    // Whether the end record has been read: the lines after it are not looked at.
    virtual bool ended() const = 0;
    // Called at the end of the text.
    virtual void finish(int lastLine) = 0;
};

std::unique_ptr<RecordReader> intelHexReader();
std::unique_ptr<RecordReader> sRecordReader();

// The hex digits of a line from `from` on as bytes; a character that is no hex digit, or
// an odd count of digits, is an ImageError for the line.
std::vector<uint8_t> recordBytes(const TextLine& line, size_t from);
[[noreturn]] void fail(ImageError::Kind kind, int line, const std::string& reason);

}  // namespace qv::image_text
