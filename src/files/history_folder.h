#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/state_files.h"

namespace qv {

// The session history: one entry a session in the history folder, NAME.lgo (the store, 8192
// bytes in the logo file layout) beside NAME.info (what the session was). Names begin with
// the start time; how old an entry is, is told by when it was last written.

// What is kept: every session still running, every entry written in the last week, and the
// 50 entries written last.
constexpr size_t keptSessions = 50;
constexpr int64_t keptSeconds = 7 * 24 * 60 * 60;
// A kept store is 8192 bytes; an old BACKUP.LGO of another size is kept as it was, up to this.
constexpr size_t largestKeptFile = 65536;

namespace sessionEnds {
constexpr const char* running = "running";  // still running, or ended without its saving
constexpr const char* crash = "crash";      // saved by the crash handler
constexpr const char* quit = "quit";
constexpr const char* displayLost = "display-lost";
constexpr const char* oldBackup = "old-backup";  // a BACKUP.LGO kept before it was replaced
}  // namespace sessionEnds

struct SessionInfo {
    int pid = 0;
    int64_t started = 0;  // seconds since the epoch
    bool filmMode = false;
    std::string end = sessionEnds::running;  // or "error N"
    std::string folder;                      // where it was started; "" when unknown

    // Ended through its saving: quit, an error report, the display lost.
    bool clean() const { return end != sessionEnds::running && end != sessionEnds::crash; }
};

std::string formatSessionInfo(const SessionInfo& info);
bool parseSessionInfo(const std::string& text, SessionInfo& info);

struct HistoryEntry {
    std::string name;
    std::string storePath;
    std::string infoPath;
    SessionInfo info;
    WallTime written;     // the later of its two files' last writes
    bool future = false;  // written by a clock that was ahead of today's: its age is unknown
    // Its session still runs here.
    bool running() const;
};

// "20261220-110244.123456-4711": UTC start time and process id; `tag` is appended.
std::string historyEntryName(WallTime started, int pid, const std::string& tag = "");
std::string storePathOf(const std::string& folder, const std::string& name);
std::string infoPathOf(const std::string& folder, const std::string& name);
// Entries with a readable info file, last written first; those dated in the future last.
std::vector<HistoryEntry> listHistory(const std::string& folder, WallTime now = wallTimeNow());
// Removes what the keep rule above does not keep, and temporary files left by writers that
// were killed.
void pruneHistory(const std::string& folder, WallTime now = wallTimeNow());
// The entry's store bytes; false when they cannot be read.
bool readHistoryStore(const HistoryEntry& entry, std::vector<uint8_t>& bytes);

}  // namespace qv
