#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace qv {

// Faults the file layer can be told to make, so that tests reach every failure path.
struct FaultPlan {
    std::string failOpen;           // opening this name for reading fails (error 5)
    std::string failCreate;         // creating this name fails (error 5)
    long long failWriteAfter = -1;  // a write that would pass this many bytes in all fails (101)
    std::string failPlace{};        // putting this name in place, once written, fails (101)
};

// What an open for reading takes besides regular files.
enum class Readable {
    regularFiles,  // anything else cannot be opened (error 5): nothing blocks on a FIFO
    pipesToo,      // FIFOs and sockets too, read to their end; one with no writer is empty
};

// What a create does with an existing name that is neither a regular file nor a folder.
enum class SpecialOutput {
    refuse,     // error 5: a device or FIFO is never written to nor replaced
    writeInto,  // written straight into (a device such as /dev/null, a FIFO with a reader)
};

// What a create does with a symbolic link at the name.
enum class LinkAtName {
    follow,   // the file it names is replaced and the link stays (see OutputFile)
    replace,  // the link itself is replaced; nothing outside the name's folder is written
};

class FileSystem;

// A file open for reading. Reads past the end raise error 100.
class InputFile {
  public:
    InputFile() = default;
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    ~InputFile();

    bool isOpen() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }
    void read(uint8_t* into, size_t count);
    // Up to `count` bytes; 0 only at the end.
    size_t readSome(uint8_t* into, size_t count);
    // `count` bytes, or as many as there are before the end; how many.
    size_t readUpTo(uint8_t* into, size_t count);
    void seek(long long offset);
    // Bytes from the current position to the end; -1 when the file cannot tell.
    long long remaining() const;
    void close();

  private:
    friend class FileSystem;
    int fd_ = -1;
    std::string name_;
};

// A file being created: written to an unnamed (or else a hidden named) temporary file in the
// folder of the file it replaces and put in its place only by close(), so that a failure never
// destroys an existing file of that name. The replacement keeps the permissions and, where
// allowed, the owner and group of the file it replaces; a symbolic link stays a link and the
// file it names is replaced, except a link that the kernel's rule for shared sticky folders
// would not follow (error 5), and except with LinkAtName::replace, where a new file takes the
// link's place. Special outputs and standard output are written straight into.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    ~OutputFile();  // drops the temporary file unless close() completed

    void write(const uint8_t* data, size_t count);
    // Makes what is written durable without putting it in place, so that a close() after it
    // fails only where the name itself cannot be taken.
    void sync();
    void close();
    // Whether close() put the file in place (true too when only the folder's sync failed).
    bool placed() const { return placed_; }
    // Whether the bytes go to a terminal.
    bool isTerminal() const;

  private:
    friend class FileSystem;
    enum class Placing { tempFile, namedTemp, direct };
    void discard();
    void putInPlace();
    FileSystem* owner_ = nullptr;
    int fd_ = -1;
    Placing placing_ = Placing::direct;
    bool replaces_ = false;  // the target existed when the file was created
    bool synced_ = false;    // nothing written since the last sync()
    bool placed_ = false;
    std::string name_;      // as the caller gave it, for reports
    std::string target_;    // the file that is replaced: the name with its links followed
    std::string tempName_;  // the named temporary file, while it exists
};

class FileSystem {
  public:
    explicit FileSystem(FaultPlan faults = {}) : faults_(std::move(faults)) {}

    // Plain, non-hidden files of a folder ("" is the current folder), alphabetical ignoring
    // case. A folder that cannot be read lists nothing.
    std::vector<std::string> listFiles(const std::string& folder) const;
    // The name itself if it exists, else the one entry of its folder that matches it ignoring
    // case, else the name unchanged.
    std::string resolve(const std::string& name) const;
    // Opens for reading without ever waiting; on failure returns a closed file and sets
    // `error` to its number.
    InputFile tryOpen(const std::string& name, int& error,
                      Readable readable = Readable::regularFiles) const;
    // Opens for reading; a failure raises FileError.
    InputFile open(const std::string& name, Readable readable = Readable::regularFiles) const;
    InputFile standardInput() const;
    // A file in memory that holds these bytes, read like any other.
    InputFile openBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // A file in memory that holds what `from` gives to its end, or its first maxBytes + 1
    // bytes when it gives more; copied a piece at a time, never held in this process's memory.
    InputFile openCopy(const std::string& name, InputFile& from, long long maxBytes) const;
    OutputFile create(const std::string& name, SpecialOutput special = SpecialOutput::refuse,
                      LinkAtName links = LinkAtName::follow);
    // The file a create of this name replaces: the name with its links followed. A link that
    // another user planted in a shared sticky folder is not followed: error 5.
    std::string replacedBy(const std::string& name) const;
    OutputFile standardOutput();
    bool exists(const std::string& name) const;
    // The name exists (its links followed) and is not a regular file.
    bool existsButNotAFile(const std::string& name) const;
    // Whether two names are one file (device and inode); false when either does not exist.
    bool sameFile(const std::string& a, const std::string& b) const;

  private:
    friend class OutputFile;
    void countWrite(size_t count, const std::string& name);
    bool placeFails(const std::string& name) const;
    FaultPlan faults_;
    long long written_ = 0;
};

}  // namespace qv
