#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::test {

// A file's bytes, or its text; empty when it cannot be read.
std::vector<uint8_t> readBytes(const std::filesystem::path& path);
std::string slurp(const std::filesystem::path& path);

// Store-file sized contents that differ from seed to seed.
std::vector<uint8_t> fileBytes(int seed, size_t size = 8192);

}  // namespace qv::test
