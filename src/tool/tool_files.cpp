/*
 * Reads and writes whole files for the tool and converts between a logo or film file's bytes and a
 * PictureStore. Failures of the file layer arrive as error codes or FileError and leave as input
 * errors that name the path. readStoreFile joins readInput and storeFromBytes; storeBytes goes the
 * other way.
 */
#include "tool/tool_files.h"

#include <filesystem>

#include "files/store_file.h"
#include "platform/file_system.h"
#include "tool/tool_error.h"

namespace qv::tool {
namespace {

// Larger inputs are a mistake, not a picture.
constexpr long long maxInputBytes = 64LL << 20;

}  // namespace

std::string fileErrorReason(int code) {
    switch (code) {
        case fileErrors::notFound:
            return "no such file";
        case fileErrors::pathNotFound:
            return "no such folder";
        case fileErrors::tooManyOpen:
            return "too many open files";
        case fileErrors::accessDenied:
            return "access denied";
        case fileErrors::readPastEnd:
            return "file ends early";
        case fileErrors::writeFailed:
            return "write failed";
        default:
            return "error " + std::to_string(code);
    }
}

std::vector<uint8_t> readInput(const std::string& path) {
    std::error_code ec;
    // The error code form does not throw, so a missing path passes on to tryOpen, which gives the
    // reason.
    if (std::filesystem::is_directory(path, ec)) throw inputError(path, "is a folder");
    FileSystem files;
    int error = 0;
    InputFile file = files.tryOpen(path, error);
    if (!file.isOpen()) throw inputError(path, fileErrorReason(error));
    long long size = file.remaining();
    if (size < 0) throw inputError(path, "not a plain file");
    // Checked before the buffer is allocated; the limit is 67108864 bytes, and a file of exactly
    // that size is still read.
    if (size > maxInputBytes) throw inputError(path, std::to_string(size) + " bytes", "too large");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    try {
        file.read(bytes.data(), bytes.size());
    } catch (const FileError& e) {
        throw inputError(path, fileErrorReason(e.code));
    }
    return bytes;
}

void writeOutput(const std::string& path, std::span<const uint8_t> bytes) {
    FileSystem files;
    try {
        OutputFile file = files.create(path);
        file.write(bytes.data(), bytes.size());
        // Closed inside the try, so a FileError raised on closing is reported like one from the
        // write.
        file.close();
    } catch (const FileError& e) {
        throw inputError(path, "cannot write: " + fileErrorReason(e.code));
    }
}

// The text comparison catches equal paths even when no such file exists; equivalent catches two
// spellings of one existing file. When equivalent fails, as for an output not yet created, it
// gives false and the output is allowed.
void checkNotAnInput(const std::string& output, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::error_code ec;
        bool same = input == output || std::filesystem::equivalent(input, output, ec);
        if (same)
            throw usageError(output + ": is also an input; the output never replaces an input");
    }
}

// Bytes after the first 8192 are ignored, so a file of 10000 bytes loads without its last 1808.
// The size check must come first, since unpackPlane gets only a pointer and no length.
PictureStore storeFromBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.size() < static_cast<size_t>(storeFileSize))
        throw inputError(path, std::to_string(bytes.size()) + " bytes",
                         "a logo or film file has 8192 bytes");
    PictureStore store;
    constexpr int planeBytes = storeFileSize / PictureStore::planes;
    for (int z = 0; z < PictureStore::planes; ++z)
        unpackPlane(bytes.data() + planeBytes * z, z, store);
    return store;
}

PictureStore readStoreFile(const std::string& path) {
    return storeFromBytes(path, readInput(path));
}

// Lays the planes out in the order and size storeFromBytes expects; change both together.
std::vector<uint8_t> storeBytes(const PictureStore& store) {
    std::vector<uint8_t> bytes(storeFileSize);
    constexpr int planeBytes = storeFileSize / PictureStore::planes;
    for (int z = 0; z < PictureStore::planes; ++z)
        packPlane(store, z, bytes.data() + planeBytes * z);
    return bytes;
}

}  // namespace qv::tool
