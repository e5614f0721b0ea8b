/*
 * Turns a session record into text and back, and keeps such records as pairs of files in one
 * folder. formatSessionInfo fixes the order of lines that parseSessionInfo demands, so the two
 * have to change together. listHistory starts from the info files, parses each and sorts the
 * result; pruneHistory relies on that order, because it spares entries by their index in the list.
 * Nothing is cached between calls.
 */
#include "files/history_folder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace qv {
namespace {

const char* const storeExtension = ".lgo";
const char* const infoExtension = ".info";
const char* const infoHeader = "quenvard session 1\n";
// A file's time may be a little ahead of the clock read just after it was written.
constexpr int64_t clockSlackSeconds = 60;

// Equal times are later in neither direction, which lets the sort in listHistory fall through to
// the names.
bool later(const WallTime& a, const WallTime& b) {
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.micros > b.micros;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first: for a shorter text the unsigned subtraction would wrap round.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "key value\n" lines; the folder is the last one and runs to the end of the text, so that
// any name fits.
bool takeLine(const std::string& text, size_t& at, const std::string& key, std::string& value) {
    // With `at` on "pid 47\n" the prefix takes 4 characters and the newline is at + 6, so the
    // value is the 2 characters "47" and `at` moves on by 7. On false, `at` and `value` are
    // unchanged.
    std::string prefix = key + " ";
    if (text.compare(at, prefix.size(), prefix) != 0) return false;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    value = text.substr(at + prefix.size(), end - at - prefix.size());
    at = end + 1;
    return true;
}

bool parseInteger(const std::string& text, int64_t& value) {
    // Eighteen digits stay below 10^18, so the sum below cannot overflow int64_t. A sign is
    // refused like any other non-digit.
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string formatSessionInfo(const SessionInfo& info) {
    // `end` must hold no line break: the parser would cut it there and then miss the folder line.
    return std::string(infoHeader) + "pid " + std::to_string(info.pid) + "\nstarted " +
           std::to_string(info.started) + "\nmode " + (info.filmMode ? "film" : "logo") + "\nend " +
           info.end + "\nfolder " + info.folder + "\n";
}

bool parseSessionInfo(const std::string& text, SessionInfo& info) {
    // rfind from position 0 can match only at the start. The closing newline is checked here
    // because the folder step below drops the last character unseen.
    if (text.rfind(infoHeader, 0) != 0 || !endsWith(text, "\n")) return false;
    size_t at = std::string(infoHeader).size();
    std::string pid, started, mode;
    int64_t number = 0;
    if (!takeLine(text, at, "pid", pid) || !parseInteger(pid, number)) return false;
    info.pid = static_cast<int>(number);
    if (!takeLine(text, at, "started", started) || !parseInteger(started, info.started))
        return false;
    if (!takeLine(text, at, "mode", mode) || (mode != "logo" && mode != "film")) return false;
    info.filmMode = mode == "film";
    if (!takeLine(text, at, "end", info.end)) return false;
    const std::string folderKey = "folder ";
    if (text.compare(at, folderKey.size(), folderKey) != 0) return false;
    // For "folder /a\n" this is 10 - 7 - 1 = 2 characters; "folder \n" gives "", the unknown
    // folder.
    info.folder = text.substr(at + folderKey.size(), text.size() - at - folderKey.size() - 1);
    return true;
}

std::string historyEntryName(WallTime started, int pid, const std::string& tag) {
    std::time_t seconds = static_cast<std::time_t>(started.seconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // Zero-padded fields make names sort as text by start time. tm_year counts from 1900 and
    // tm_mon from 0.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d.%06d-%d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(started.micros), pid);
    return text + tag;
}

std::string storePathOf(const std::string& folder, const std::string& name) {
    return folder + "/" + name + storeExtension;
}

std::string infoPathOf(const std::string& folder, const std::string& name) {
    return folder + "/" + name + infoExtension;
}

bool HistoryEntry::running() const {
    // The recorded word alone does not settle it, since a session that ended without saving leaves
    // it too.
    return info.end == sessionEnds::running && processRunning(info.pid);
}

std::vector<HistoryEntry> listHistory(const std::string& folder, WallTime now) {
    std::vector<HistoryEntry> entries;
    if (folder.empty()) return entries;
    for (const std::string& file : folderEntries(folder)) {
        if (!endsWith(file, infoExtension) || file[0] == '.') continue;
        HistoryEntry entry;
        entry.name = file.substr(0, file.size() - std::string(infoExtension).size());
        entry.storePath = storePathOf(folder, entry.name);
        entry.infoPath = infoPathOf(folder, entry.name);
        std::vector<uint8_t> bytes;
        if (!readSmallFile(entry.infoPath, bytes, largestKeptFile)) continue;
        if (!parseSessionInfo(std::string(bytes.begin(), bytes.end()), entry.info)) continue;
        WallTime store;
        fileWrittenAt(entry.infoPath, entry.written);
        // If the store's time cannot be had, the info file's time stands.
        if (fileWrittenAt(entry.storePath, store) && later(store, entry.written))
            entry.written = store;
        entry.future = entry.written.seconds > now.seconds + clockSlackSeconds;
        entries.push_back(std::move(entry));
    }
    // Future entries go last so that a wrong clock does not win them one of the places
    // pruneHistory spares.
    std::sort(entries.begin(), entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
        if (a.future != b.future) return b.future;
        if (later(a.written, b.written) || later(b.written, a.written))
            return later(a.written, b.written);
        return a.name > b.name;
    });
    return entries;
}

void pruneHistory(const std::string& folder, WallTime now) {
    std::vector<HistoryEntry> entries = listHistory(folder, now);
    for (size_t i = keptSessions; i < entries.size(); ++i) {
        const HistoryEntry& entry = entries[i];
        // A future entry would have a negative age and pass as young, so it is excluded first.
        bool young = !entry.future && now.seconds - entry.written.seconds < keptSeconds;
        if (young || entry.running()) continue;
        // The info first: an entry without it is no longer listed.
        removeFile(entry.infoPath);
        removeFile(entry.storePath);
    }
    removeLeftWrites(folder);
}

bool readHistoryStore(const HistoryEntry& entry, std::vector<uint8_t>& bytes) {
    return readSmallFile(entry.storePath, bytes, largestKeptFile);
}

}  // namespace qv
