#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The user's state folder and the few file operations the session history needs. Unlike the
// editor's file layer these never raise and know no fault plan: keeping the history must
// never end or disturb the editor.

// "$XDG_STATE_HOME/quenvard", else "$HOME/.local/state/quenvard"; "" when neither is set.
std::string historyFolderPath();
// Creates the folder and its missing parents (new ones 0700); true when it exists after.
bool makeFolders(const std::string& path);
// Writes the bytes to `temp`, then renames it over `path`. Only async-signal-safe calls and
// no allocation, so that a crash handler may use it.
bool replaceFileWith(const char* temp, const char* path, const uint8_t* data, size_t size);
// The same with `path` + ".tmp" as the temporary file.
bool replaceFile(const std::string& path, const uint8_t* data, size_t size);
// A regular file's bytes, at most `limit` of them; false when it cannot be read or is longer.
bool readSmallFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);
// Names in a folder, without "." and "..".
std::vector<std::string> folderEntries(const std::string& folder);
void removeFile(const std::string& path);
bool isRegularFile(const std::string& path);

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
