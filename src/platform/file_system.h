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
    uint8_t readByte();
    void seek(long long offset);
    // Bytes from the current position to the end; -1 when the file cannot tell.
    long long remaining() const;
    void close();

  private:
    friend class FileSystem;
    int fd_ = -1;
    std::string name_;
};

// A file being created: written to a temporary file in the same folder and renamed over the
// target only by close(), so that a failure never destroys an existing file of that name.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    ~OutputFile();  // removes the temporary file unless close() completed

    void write(const uint8_t* data, size_t count);
    void writeByte(uint8_t byte) { write(&byte, 1); }
    void close();

  private:
    friend class FileSystem;
    void discard();
    FileSystem* owner_ = nullptr;
    int fd_ = -1;
    std::string name_;
    std::string tempName_;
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
    // Opens for reading; on failure returns a closed file and sets `error` to its number.
    InputFile tryOpen(const std::string& name, int& error) const;
    // Opens for reading; a failure raises FileError.
    InputFile open(const std::string& name) const;
    OutputFile create(const std::string& name);
    bool exists(const std::string& name) const;

  private:
    friend class OutputFile;
    void countWrite(size_t count, const std::string& name);
    FaultPlan faults_;
    long long written_ = 0;
};

}  // namespace qv
