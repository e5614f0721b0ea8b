/*
 * Writes a memory image as Intel HEX or Motorola S-record text. Both writers walk the image from
 * offset 0 in steps of hexRecordBytes and append one line a step to a single string, through a
 * record helper that sums the fields for the checksum as it writes them. The end record comes
 * last, and an empty image still gets one.
 */
#include "batch/hex_formats.h"

#include <algorithm>

namespace qv::tool {
namespace {

constexpr size_t segmentBytes = 0x10000;
constexpr size_t maxCountRecord = 0xFFFF;
constexpr char hexDigits[] = "0123456789ABCDEF";

void putByte(std::string& out, unsigned value) {
    out += hexDigits[(value >> 4) & 15];
    out += hexDigits[value & 15];
}

// One Intel HEX record: length, address, type, data, two's complement checksum.
void intelRecord(std::string& out, unsigned address, unsigned type, const uint8_t* data,
                 size_t count) {
    // The address counts as its two separate bytes, so it must stay below 0x10000. For 16 data
    // bytes at 0x0120 the sum starts at 0x10 + 0x01 + 0x20 = 0x31.
    unsigned sum = static_cast<unsigned>(count) + (address >> 8) + (address & 0xFF) + type;
    out += ':';
    putByte(out, static_cast<unsigned>(count));
    putByte(out, address >> 8);
    putByte(out, address & 0xFF);
    putByte(out, type);
    for (size_t i = 0; i < count; ++i) {
        putByte(out, data[i]);
        sum += data[i];
    }
    // The outer mask turns 0x100 into 0 when the sum's low byte is 0. The end record sums to 1 and
    // gives ":00000001FF".
    putByte(out, (0x100 - (sum & 0xFF)) & 0xFF);
    out += '\n';
}

// One S-record: type, count, address of addressBytes bytes, data, ones' complement checksum.
void sRecord(std::string& out, char type, unsigned address, int addressBytes, const uint8_t* data,
             size_t count) {
    // The length covers the address, the data and the checksum byte: 16 data bytes with a two-byte
    // address make 19, written 13.
    unsigned length = static_cast<unsigned>(count) + static_cast<unsigned>(addressBytes) + 1;
    unsigned sum = length;
    out += 'S';
    out += type;
    putByte(out, length);
    for (int b = addressBytes - 1; b >= 0; --b) {
        unsigned part = (address >> (8 * b)) & 0xFF;
        putByte(out, part);
        sum += part;
    }
    for (size_t i = 0; i < count; ++i) {
        putByte(out, data[i]);
        sum += data[i];
    }
    putByte(out, ~sum & 0xFF);
    out += '\n';
}

}  // namespace

std::string toIntelHex(const std::vector<uint8_t>& image) {
    std::string out;
    for (size_t at = 0; at < image.size(); at += hexRecordBytes) {
        // Offsets here are multiples of 16, so each 64 KiB boundary is met exactly. At 0x10000 the
        // upper half is 00 01, and the data addresses start again from 0.
        if (at % segmentBytes == 0 && at > 0) {
            uint8_t upper[2] = {static_cast<uint8_t>(at >> 24), static_cast<uint8_t>(at >> 16)};
            intelRecord(out, 0, 4, upper, 2);
        }
        size_t count = std::min<size_t>(hexRecordBytes, image.size() - at);
        intelRecord(out, static_cast<unsigned>(at % segmentBytes), 0, image.data() + at, count);
    }
    intelRecord(out, 0, 1, nullptr, 0);
    return out;
}

std::string toSRecords(const std::vector<uint8_t>& image, const std::string& header) {
    // Exactly 0x10000 bytes still fit two-byte addresses, the last being 0xFFFF. The width is
    // chosen once, so the data and end records agree.
    bool wide = image.size() > segmentBytes;
    int addressBytes = wide ? 3 : 2;
    std::string out;
    sRecord(out, '0', 0, 2, reinterpret_cast<const uint8_t*>(header.data()), header.size());
    size_t records = 0;
    for (size_t at = 0; at < image.size(); at += hexRecordBytes, ++records) {
        size_t count = std::min<size_t>(hexRecordBytes, image.size() - at);
        sRecord(out, wide ? '2' : '1', static_cast<unsigned>(at), addressBytes, image.data() + at,
                count);
    }
    // The count field has 16 bits, so the record is left out when the number does not fit.
    if (records <= maxCountRecord) sRecord(out, '5', static_cast<unsigned>(records), 2, nullptr, 0);
    sRecord(out, wide ? '8' : '9', 0, addressBytes, nullptr, 0);
    return out;
}

}  // namespace qv::tool
