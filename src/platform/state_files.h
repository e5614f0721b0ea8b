#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The user's state folder and the few file operations the session history needs. Unlike the
// editor's file layer these never raise and know no fault plan: keeping the history must
// never end or disturb the editor.

// Creates the folder and its missing parents (new ones `mode`, less the umask); true when it
// exists after.
bool makeFolders(const std::string& path, unsigned mode = 0700);

// The name of a temporary file beside the file it becomes, ".quenvard-PID-" and random
// letters, filled in anew for every try; prepared ahead so that a crash handler needs no
// allocation.
struct TempName {
    static constexpr size_t capacity = 4096;
    char text[capacity] = {};
    size_t randomAt = 0;  // where the random letters begin; 0 when the path is too long
};
TempName tempNameBeside(const std::string& path);
// Writes the bytes to a new file of that name (O_CREAT|O_EXCL|O_NOFOLLOW, a fresh random
// ending for every name already taken), then renames it over `path`, which is replaced as
// it is, a link too, never followed. Only async-signal-safe calls and no allocation.
bool replaceFileWith(TempName& temp, const char* path, const uint8_t* data, size_t size);
bool replaceFile(const std::string& path, const uint8_t* data, size_t size);
// A regular file's bytes, at most `limit` of them; false when it cannot be read or is longer.
bool readSmallFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
// Names in a folder, without "." and "..".
std::vector<std::string> folderEntries(const std::string& folder);
void removeFile(const std::string& path);
// Whether anything is there by that name, a dangling link too.
bool pathExists(const std::string& path);
// Removes the temporary files left in the folder by writers that no longer run.
void removeLeftWrites(const std::string& folder);

// The current folder as an absolute path; "" when it cannot be told (it was removed).
std::string currentFolderPath();
int processId();
// True while a process with this id runs (or exists beyond our reach).
bool processRunning(int pid);

// Time since the epoch.
struct WallTime {
    int64_t seconds = 0;
    int32_t micros = 0;
};
WallTime wallTimeNow();
// When the file was last written; false when it cannot be told.
bool fileWrittenAt(const std::string& path, WallTime& time);

}  // namespace qv
