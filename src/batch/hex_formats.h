#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv::tool {

// Sixteen data bytes a record, as EPROM programmers read them.
constexpr int hexRecordBytes = 16;

// Intel HEX: data records from address 0, extended linear address records at each 64 KiB,
// the end-of-file record.
std::string toIntelHex(const std::vector<uint8_t>& image);
// Motorola S-records: an S0 header with the text, S1 records (S2 above 64 KiB), an S5 count,
// and the S9 (S8) end record.
std::string toSRecords(const std::vector<uint8_t>& image, const std::string& header);

}  // namespace qv::tool
