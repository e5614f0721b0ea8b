#pragma once
#include <cstddef>
#include <cstdint>

namespace qv::tool {

// CRC-32 as zip, PNG and EPROM programmers compute it (polynomial 0xEDB88320, reflected,
// start and final value 0xFFFFFFFF).
uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace qv::tool
