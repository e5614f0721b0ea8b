#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace qv {

// Enough of a file's start to tell what it holds.
constexpr size_t contentHeadBytes = 64 << 10;

enum class FileContent { storeFile, image };

// What a file holds, told from its first bytes (up to contentHeadBytes) and its size (-1
// when unknown): a text of Intel HEX or S-records is an EPROM image (a byte order mark and
// blank lines may come first), a file of 8192 bytes a logo or film file, anything else an
// image to read as binary. The name breaks a tie: a .LGO or .FLM file of 8192 bytes stays
// one, and so does any other .LGO or .FLM file that is not a text of records.
FileContent contentOf(std::span<const uint8_t> head, long long size, const std::string& name);

}  // namespace qv
