/*
 * Reads the tool's inputs and writes its output, be they files, pipes or the standard streams. The
 * readers all start from openInput() and turn a FileError into an input error that names the file;
 * they differ in how much they take and whether the result can be sought in. A picture store
 * passes through readStoreInput(), which bounds its bytes, and storeFromBytes(), which refuses a
 * short one and unpacks the rest. The check functions compare the command's paths, and so belong
 * before writeOutput().
 */
#include "batch/tool_files.h"

#include <algorithm>
#include <filesystem>

#include "batch/tool_error.h"
#include "files/store_file.h"
#include "platform/file_system.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

// Larger inputs are a mistake, not a picture.
constexpr long long maxInputBytes = 64LL << 20;
// What a read of a pipe starts with; the buffer doubles as it fills.
constexpr size_t readPiece = 64 << 10;

}  // namespace

std::string fileErrorReason(int code) {
    switch (code) {
        case fileErrors::notFound:
            return toolText("no such file");
        case fileErrors::pathNotFound:
            return toolText("no such folder");
        case fileErrors::tooManyOpen:
            return toolText("too many open files");
        case fileErrors::accessDenied:
            return toolText("access denied");
        case fileErrors::readPastEnd:
            return toolText("file ends early");
        case fileErrors::writeFailed:
            return toolText("write failed");
        default:
            return toolText("error {code}", {{"code", code}});
    }
}

std::string byteCount(long long bytes) {
    // The count must not be negative, as the cast would turn it into a huge one.
    return toolPlural("{n} byte", "{n} bytes", static_cast<unsigned long long>(bytes));
}

std::string moreThanBytes(long long bytes) {
    return toolPlural("more than {n} byte", "more than {n} bytes",
                      static_cast<unsigned long long>(bytes));
}

std::string tooLargeForAStoreFile() {
    return toolText("too large; a logo or film file has 8192 bytes");
}

std::string shownName(const std::string& path, bool output) {
    if (path != standardStream) return path;
    return output ? toolText("standard output") : toolText("standard input");
}

InputFile openInput(const std::string& path) {
    FileSystem files;
    if (path == standardStream) return files.standardInput();
    // With an error code, a failed look-up gives false and does not throw; the open below then
    // finds the reason.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw inputError(path, toolText("is a folder"));
    int error = 0;
    InputFile file = files.tryOpen(path, error, Readable::pipesToo);
    // Asked before the general reason, so that something that exists but cannot be read as a file
    // or pipe is named as such.
    if (!file.isOpen() && files.existsButNotAFile(path))
        throw inputError(path, toolText("neither a file nor a pipe"));
    if (!file.isOpen()) throw inputError(path, fileErrorReason(error));
    return file;
}

namespace {

std::vector<uint8_t> readAll(InputFile& file, const std::string& name) {
    long long size = file.remaining();
    if (size > maxInputBytes) throw inputError(name, byteCount(size), toolText("too large"));
    // A pipe tells no size: it is read in pieces to its end.
    std::vector<uint8_t> bytes(size >= 0 ? static_cast<size_t>(size) + 1 : readPiece);
    size_t used = 0;
    try {
        for (;;) {
            // A known size gets one spare byte, so the end is found without growing the buffer: a
            // file of 100 bytes fills 100 of 101, and the next read gives 0.
            if (used == bytes.size()) {
                if (used > static_cast<size_t>(maxInputBytes))
                    throw inputError(name, moreThanBytes(maxInputBytes), toolText("too large"));
                // The buffer starts with at least one byte, so a full one has used above 0 and
                // doubling does make room.
                bytes.resize(used * 2);
            }
            size_t n = file.readSome(bytes.data() + used, bytes.size() - used);
            if (n == 0) break;
            used += n;
        }
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
    // Cuts off the spare room, and what a file that ended early did not fill.
    bytes.resize(used);
    return bytes;
}

}  // namespace

std::vector<uint8_t> readInput(const std::string& path) {
    InputFile file = openInput(path);
    return readAll(file, shownName(path));
}

InputFile openSeekableInput(const std::string& path) {
    InputFile file = openInput(path);
    // A file tells its size and is handed on as it is; a pipe gives a negative one and is copied,
    // so that the caller can seek.
    if (file.remaining() >= 0) return file;
    std::string name = shownName(path);
    try {
        InputFile copy = FileSystem().openCopy(name, file, maxInputBytes);
        // A copy longer than the limit given to openCopy() shows that the pipe held too much.
        if (copy.remaining() > maxInputBytes)
            throw inputError(name, moreThanBytes(maxInputBytes), toolText("too large"));
        return copy;
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
}

void writeOutput(const std::string& path, std::span<const uint8_t> bytes, OutputKind kind) {
    FileSystem files;
    std::string name = shownName(path, true);
    try {
        OutputFile file = path == standardStream ? files.standardOutput()
                                                 : files.create(path, SpecialOutput::writeInto);
        // Asked before the write, so that no binary byte reaches a terminal.
        if (kind == OutputKind::binary && file.isTerminal())
            throw usageError(toolText("{file}: a terminal; binary output goes to a file or a pipe",
                                      {{"file", name}}));
        file.write(bytes.data(), bytes.size());
        // Closed inside the try, so that a FileError from closing is reported like one from
        // writing.
        file.close();
    } catch (const FileError& e) {
        std::error_code ec;
        // This rfind matches only at the start of where: a failed create on a FIFO gets its own
        // reason, while a later failure keeps the general one.
        if (e.where.rfind("create", 0) == 0 && std::filesystem::is_fifo(path, ec))
            throw inputError(name, toolText("cannot write: a FIFO that nothing reads"));
        throw inputError(name,
                         toolText("cannot write: {reason}", {{"reason", fileErrorReason(e.code)}}));
    }
}

void checkStandardInputOnce(const std::vector<std::string>& inputs) {
    if (std::count(inputs.begin(), inputs.end(), standardStream) > 1)
        throw usageError(toolText("standard input (-) can be read only once"));
}

void checkNotAnInput(const std::string& output, const std::vector<std::string>& inputs) {
    checkStandardInputOnce(inputs);
    FileSystem files;
    // Standard input and output count by the files they are, where they are files
    // (`>> A.LGO`); a terminal or a pipe is no input.
    const std::string written = output == standardStream ? "/dev/stdout" : output;
    std::error_code ec;
    for (const std::string& input : inputs) {
        bool streams = input == standardStream || output == standardStream;
        // With a stream on either side, only an output that is a regular file can clash. Standard
        // input with an output not yet there is passed over.
        if (streams && !std::filesystem::is_regular_file(written, ec)) continue;
        // The input as its open finds it, the output as its create writes it.
        const std::string read = input == standardStream ? "/dev/stdin" : files.resolve(input);
        // Equal paths are enough for named files, but not for streams: reading standard input and
        // writing standard output is a clash only when both are one file.
        bool same = (!streams && input == output) || files.sameFile(read, written);
        if (same)
            throw usageError(
                toolText("{file}: is also an input; the output never replaces an input",
                         {{"file", shownName(output, true)}}));
    }
}

PictureStore storeFromBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // unpackStore() is given no length, so a short input must be refused before the call.
    if (bytes.size() < static_cast<size_t>(storeFileSize))
        throw inputError(path, byteCount(bytes.size()),
                         toolText("a logo or film file has 8192 bytes"));
    PictureStore store;
    unpackStore(bytes.data(), store);
    return store;
}

StoreInput readStoreInput(const std::string& path) {
    InputFile file = openInput(path);
    const std::string name = shownName(path);
    StoreInput in;
    in.size = file.remaining();
    if (in.size > maxInputBytes) throw inputError(name, byteCount(in.size), toolText("too large"));
    const auto whole = static_cast<size_t>(storeFileSize);
    // One byte more than a store has, so that a longer pipe shows itself: 8193 bytes read means
    // more than 8192.
    in.bytes.resize(whole + 1);
    size_t used = 0;
    try {
        used = file.readUpTo(in.bytes.data(), in.bytes.size());
    } catch (const FileError& e) {
        throw inputError(name, fileErrorReason(e.code));
    }
    // Only a pipe is refused here. A longer file is cut to a store's length, and its full size
    // stays in in.size for the caller to judge.
    if (in.size < 0 && used > whole)
        throw inputError(name, moreThanBytes(whole), tooLargeForAStoreFile());
    in.bytes.resize(std::min(used, whole));
    // Replaces a pipe's negative size with the bytes read: 100 bytes from a pipe give 100, while a
    // file of 10000 stays 10000.
    in.size = std::max(in.size, static_cast<long long>(used));
    return in;
}

PictureStore readStoreFile(const std::string& path) {
    // A short input passes readStoreInput() and is refused in storeFromBytes().
    return storeFromBytes(shownName(path), readStoreInput(path).bytes);
}

std::vector<uint8_t> storeBytes(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

}  // namespace qv::tool
