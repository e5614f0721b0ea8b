#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/picture_store.h"
#include "platform/file_system.h"

namespace qv::tool {

// The reason a file operation failed, for an error number of the file layer.
std::string fileErrorReason(int code);
// A message's "1 byte", "8192 bytes", "more than 8192 bytes"; "too large; a logo or film file
// has 8192 bytes".
std::string byteCount(long long bytes);
std::string moreThanBytes(long long bytes);
std::string tooLargeForAStoreFile();

// The name that stands for standard input or output.
constexpr const char* standardStream = "-";
// How messages name an input or output: "standard input" for "-".
std::string shownName(const std::string& path, bool output = false);

// The file opened for reading, or standard input for "-"; a FIFO or a pipe too. A failure is
// an input error naming the file and the reason.
InputFile openInput(const std::string& path);
// The whole file, or standard input for "-"; pipes are read to their end. A failure is an
// input error naming the file and the reason.
std::vector<uint8_t> readInput(const std::string& path);
// The same opened for reading in place: a file as it is, standard input and pipes read to their
// end into memory, so that the reader may seek.
InputFile openSeekableInput(const std::string& path);

enum class OutputKind { binary, text };
// Written to a temporary file beside it and put into place when complete; standard output for
// "-", and an existing device or FIFO is written straight into. Binary is never written to a
// terminal.
void writeOutput(const std::string& path, std::span<const uint8_t> bytes,
                 OutputKind kind = OutputKind::binary);
// An output that is one of the inputs, by any name (letter case, "./", links), is refused
// before anything is read or written; so is standard input named twice.
void checkNotAnInput(const std::string& output, const std::vector<std::string>& inputs);
void checkStandardInputOnce(const std::vector<std::string>& inputs);

// A logo or film file: its first 8192 bytes unpacked. Shorter files are refused with their size.
PictureStore storeFromBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The first 8192 bytes of a logo or film file (all of a shorter one) and its size; nothing
// more is read. What tells no size (standard input, a pipe, a device) is read to one byte more
// and refused past 8192 bytes, since its rest could be endless.
struct StoreInput {
    std::vector<uint8_t> bytes;
    long long size = 0;
};
StoreInput readStoreInput(const std::string& path);
PictureStore readStoreFile(const std::string& path);
std::vector<uint8_t> storeBytes(const PictureStore& store);

}  // namespace qv::tool
