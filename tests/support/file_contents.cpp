/*
 * Reads whole files in binary mode and makes test contents that a seed alone decides.
 */
#include "support/file_contents.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace qv::test {

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<uint8_t> fileBytes(int seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    // The i / 256 term keeps the 256-byte blocks from repeating: with seed 1, byte 0 is 31 and
    // byte 256 is 1792 + 1 + 31 = 1824, stored as 32.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256 + seed * 31);
    return bytes;
}

}  // namespace qv::test
