// Intel HEX (record types 00, 01, 02, 04; the start addresses 03 and 05 carry no data and
// are passed over) and Motorola S-records (S0 to S3, S5 and S6 counts, S7 to S9 ends).
#include <cstdio>
#include <memory>

#include "eprom/image_text.h"
#include "platform/tool_text.h"

namespace qv::image_text {
namespace {

// The mask keeps the value within one byte, so the text is exactly two digits.
std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

[[noreturn]] void badChecksum(int line, unsigned given, unsigned expected) {
    fail(ImageError::badChecksum, line,
         toolText("checksum {given}, the record's bytes give {expected}",
                  {{"given", hexByte(given)}, {"expected", hexByte(expected)}}));
}

// Each line is checked for shape, length and checksum before its type is acted on, so a damaged
// record changes neither the memory nor the base. An address record sets base_, which holds for
// the data records after it until the next one replaces it.
class IntelHex : public RecordReader {
  public:
    void line(const TextLine& l, RecordMemory& memory) override {
        if (l.text[0] != ':')
            fail(ImageError::badRecord, l.number,
                 toolText("a line of Intel HEX begins with ':', this one with '{start}'",
                          {{"start", l.text.substr(0, 1)}}));
        std::vector<uint8_t> b = recordBytes(l, 1);
        // Five bytes are the least a record has: count, two of address, type and checksum. The
        // fixed indexes below rely on this.
        if (b.size() < 5) fail(ImageError::badRecord, l.number, toolText("too short for a record"));
        size_t count = b[0];
        // The count covers the data alone, hence the other five. Once this holds, b.data() + 4 has
        // exactly `count` bytes before the checksum.
        if (b.size() != count + 5)
            fail(ImageError::badRecord, l.number,
                 toolPlural("the record says {n} data byte and holds {held}",
                            "the record says {n} data bytes and holds {held}", count,
                            {{"held", static_cast<long>(b.size()) - 5}}));
        unsigned sum = 0;
        for (size_t i = 0; i + 1 < b.size(); ++i) sum += b[i];
        // The checksum brings the sum of all bytes to 0 modulo 256. For :00000001FF the sum is 1,
        // and 0x100 - 1 gives FF. The outer mask turns 0x100 into 0 when the sum's low byte is 0.
        unsigned expected = (0x100 - (sum & 0xFF)) & 0xFF;
        if (b.back() != expected) badChecksum(l.number, b.back(), expected);
        unsigned offset = b[1] * 256u + b[2];
        const uint8_t* data = b.data() + 4;
        switch (b[3]) {
            case 0x00:
                memory.put(l.number, base_ + offset, data, count);
                break;
            case 0x01:
                ended_ = true;
                break;
            case 0x02:
            case 0x04:
                // Checked before data[0] and data[1] are read, since with a smaller count they
                // would reach the checksum or run past the record.
                if (count != 2)
                    fail(ImageError::badRecord, l.number,
                         toolText("an address record of type {type} holds 2 bytes, not {count}",
                                  {{"type", hexByte(b[3])}, {"count", count}}));
                // Type 02 gives a base in units of 16 bytes, type 04 the upper 16 bits of the
                // address: 1000 in a type 02 record and 0001 in a type 04 record both make
                // 0x10000.
                base_ = (data[0] * 256ull + data[1]) << (b[3] == 0x02 ? 4 : 16);
                break;
            case 0x03:
            case 0x05:
                break;
            default:
                fail(ImageError::badRecord, l.number,
                     toolText("record type {type} is none of Intel HEX's (00 to 05)",
                              {{"type", hexByte(b[3])}}));
        }
    }
    bool ended() const override { return ended_; }
    void finish(int lastLine) override {
        if (!ended_)
            fail(ImageError::noEnd, lastLine,
                 toolText("the text ends without an end record (:00000001FF): cut short?"));
    }

  private:
    unsigned long long base_ = 0;
    bool ended_ = false;
};

// Every record carries its full address, so nothing like a base passes between lines. What is kept
// is the number of data records, to hold against a count record, and whether a count or an end
// record has closed the text.
class SRecords : public RecordReader {
  public:
    void line(const TextLine& l, RecordMemory& memory) override {
        if (l.text[0] != 'S' || l.text.size() < 2)
            fail(ImageError::badRecord, l.number,
                 toolText("an S-record begins with 'S' and its type, this line with '{start}'",
                          {{"start", l.text.substr(0, 2)}}));
        char type = l.text[1];
        // Besides refusing the line, this keeps type - '0' within the ten entries of addressBytes;
        // the 0 standing for S4 is never used.
        if (type < '0' || type > '9' || type == '4')
            fail(ImageError::badRecord, l.number,
                 toolText("S{type} is no S-record type (S0 to S3, S5 to S9)",
                          {{"type", std::string(1, type)}}));
        std::vector<uint8_t> b = recordBytes(l, 2);
        if (b.empty()) fail(ImageError::badRecord, l.number, toolText("too short for a record"));
        size_t count = b[0];
        // The count byte covers address, data and checksum, but not itself.
        if (b.size() != count + 1)
            fail(ImageError::badRecord, l.number,
                 toolPlural("the record says {n} byte follows and {held} do",
                            "the record says {n} bytes follow and {held} do", count,
                            {{"held", b.size() - 1}}));
        unsigned sum = 0;
        for (size_t i = 0; i + 1 < b.size(); ++i) sum += b[i];
        // The checksum is the complement of the sum's low byte: for S9030000FC the sum is 3, and
        // ~3 leaves FC.
        unsigned expected = ~sum & 0xFF;
        if (b.back() != expected) badChecksum(l.number, b.back(), expected);
        // Address widths in bytes, indexed by the type's digit.
        static constexpr int addressBytes[] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
        size_t width = static_cast<size_t>(addressBytes[type - '0']);
        // The address and the checksum must both fit; otherwise the unsigned subtraction for
        // dataCount would wrap round. An S1 record with count 0x13 (19) leaves 19 - 2 - 1 = 16
        // data bytes.
        if (count < width + 1)
            fail(ImageError::badRecord, l.number,
                 toolText("an S{type} record holds a {width}-byte address",
                          {{"type", std::string(1, type)}, {"width", width}}));
        unsigned long long address = 0;
        for (size_t i = 0; i < width; ++i) address = address * 256 + b[1 + i];
        size_t dataCount = count - width - 1;
        switch (type) {
            case '1':
            case '2':
            case '3':
                memory.put(l.number, address, b.data() + 1 + width, dataCount);
                ++dataRecords_;
                // Data after a count opens the text again, so finish() then wants another count or
                // an end record.
                counted_ = false;
                break;
            case '5':
            case '6':
                if (dataCount != 0)
                    fail(ImageError::badRecord, l.number, toolText("a count record holds no data"));
                // A count record carries its number in the address field. It is compared with all
                // data records so far, not just those since an earlier count.
                if (address != dataRecords_)
                    fail(ImageError::badCount, l.number,
                         toolText("the count record says {count} data records, the text has "
                                  "{found} before it",
                                  {{"count", address}, {"found", dataRecords_}}));
                counted_ = true;
                break;
            case '7':
            case '8':
            case '9':
                ended_ = true;
                break;
            default:  // S0, the header
                break;
        }
    }
    bool ended() const override { return ended_; }
    // Writers leave out the end record when there is no start address, but not the count.
    void finish(int lastLine) override {
        // Either closing is enough: S1, S1, S5 passes, while S1, S5, S1 without an end record
        // fails, because the last S1 cleared counted_.
        if (!ended_ && !counted_)
            fail(ImageError::noEnd, lastLine,
                 toolText("the text ends with neither a count record (S5, S6) nor an end record "
                          "(S7 to S9) after its data: cut short?"));
    }

  private:
    unsigned long long dataRecords_ = 0;
    bool ended_ = false;
    bool counted_ = false;  // the last record so far was a count
};

// Both letter cases count as digits; -1 lets recordBytes() name the offending character.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// A reader's state is never reset, so each text needs a new one.
std::unique_ptr<RecordReader> intelHexReader() {
    return std::make_unique<IntelHex>();
}

std::unique_ptr<RecordReader> sRecordReader() {
    return std::make_unique<SRecords>();
}

// The line goes in front of the reason only when it is above 0; faults of the image as a whole
// pass 0 and show the bare reason.
void fail(ImageError::Kind kind, int line, const std::string& reason) {
    throw ImageError{kind, line,
                     line > 0
                         ? toolText("line {line}: {reason}", {{"line", line}, {"reason", reason}})
                         : reason};
}

// Digits are paired from `from`, high half first: '1' appends 0x10, then 'F' makes it 0x1F. `from`
// must not exceed the line's length, or the unsigned differences wrap round; both readers check
// the characters they skip first.
std::vector<uint8_t> recordBytes(const TextLine& line, size_t from) {
    const std::string& t = line.text;
    std::vector<uint8_t> bytes;
    bytes.reserve((t.size() - from) / 2);
    for (size_t i = from; i < t.size(); ++i) {
        int value = digitValue(t[i]);
        if (value < 0) {
            unsigned char c = static_cast<unsigned char>(t[i]);
            // A character that would not print is given by its value, so the message stays
            // readable.
            std::string shown = c >= 0x20 && c < 0x7F
                                    ? std::string("'") + t[i] + "'"
                                    : toolText("byte {value}", {{"value", hexByte(c)}});
            // The position counts from 1 at the start of the whole line, its record mark included.
            fail(ImageError::badCharacter, line.number,
                 toolText("character {number}, {shown}, is no hex digit",
                          {{"number", i + 1}, {"shown", shown}}));
        }
        if ((i - from) % 2 == 0)
            bytes.push_back(static_cast<uint8_t>(value << 4));
        else
            bytes.back() = static_cast<uint8_t>(bytes.back() | value);
    }
    // Looked at only after the loop, so a wrong character is reported ahead of an odd count.
    if ((t.size() - from) % 2 != 0)
        fail(ImageError::badRecord, line.number, toolText("an odd number of hex digits"));
    return bytes;
}

}  // namespace qv::image_text
