/*
 * Saves the session's picture store and mode as a store file and an info file, so that a later
 * session can load them again. begin() comes first: it records the starting state and, given a
 * history folder, fixes the file names and arms the crash save. From then on onIdle() writes
 * changes, end() writes the last state, and saveFromCrash() does so from a crash. These normal
 * paths share packed_, which pack() must refresh from the model before it is compared or written;
 * the crash path packs into a buffer of its own.
 */
#include "files/session_history.h"

#include <algorithm>

#include "platform/crash_signals.h"

namespace qv {
namespace {

constexpr int32_t hundredthsPerDay = 8640000;
// The store is looked at four times a second at most, written once a second at most.
constexpr int32_t checkGap = 25;
constexpr int32_t writeGap = 100;

// The crash callback takes no argument, so it finds its session through this pointer; null means
// there is nothing to save.
SessionHistory* crashTarget = nullptr;
std::array<uint8_t, storeFileSize> crashBuffer;
int sessionsInProcess = 0;

// Adding a day before the remainder keeps the result right when the clock passes midnight: from
// 8639990 to 15 gives 25, not a negative number.
int32_t elapsed(int32_t from, int32_t to) {
    return (to - from + hundredthsPerDay) % hundredthsPerDay;
}

bool allZero(const std::array<uint8_t, storeFileSize>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

}  // namespace

SessionHistory::~SessionHistory() {
    // The crash callback stays installed, so the pointer must not outlive the object.
    if (crashTarget == this) crashTarget = nullptr;
    if (begun_) keyboard_.setIdleWork(nullptr);
}

void SessionHistory::begin(const std::string& historyFolder, const std::string& workFolder) {
    begun_ = true;
    folder_ = historyFolder;
    hasEntry_ = ended_ = written_ = false;
    // The starting state is noted even without a history folder, because changedSinceStart() works
    // in both cases.
    pack();
    start_ = lastWritten_ = packed_;
    startFilm_ = lastFilm_ = model_.state.filmMode;
    lastCheck_ = lastWrite_ = clock_.hundredths();
    if (!keeping()) return;

    WallTime now = wallTimeNow();
    info_ = SessionInfo{};
    info_.pid = processId();
    info_.started = now.seconds;
    info_.folder = workFolder;
    int count = sessionsInProcess++;
    // Appended rather than "-" + to_string(): GCC 12 warns falsely (-Wrestrict) on the latter.
    std::string suffix;
    // A second session in the same process gets "-1", so its name differs even if the time and
    // process id are the same.
    if (count > 0) suffix.append("-").append(std::to_string(count));
    std::string name = historyEntryName(now, info_.pid, suffix);
    storePath_ = storePathOf(folder_, name);
    storeTemp_ = tempNameBeside(storePath_);
    infoPath_ = infoPathOf(folder_, name);
    infoTemp_ = tempNameBeside(infoPath_);
    prepareCrashInfo();
    makeFolders(folder_);
    // Set only now, when the paths, temporary names and crash texts that the callback uses are
    // ready.
    crashTarget = this;
    installCrashSave(&SessionHistory::saveFromCrash);
}

// Both texts are made ahead of time, so that the crash callback only has to pick the one for the
// current mode.
void SessionHistory::prepareCrashInfo() {
    for (bool film : {false, true}) {
        SessionInfo crashed = info_;
        crashed.filmMode = film;
        crashed.end = sessionEnds::crash;
        crashInfo_[film] = formatSessionInfo(crashed);
    }
}

void SessionHistory::workIn(const std::string& workFolder) {
    if (!keeping() || workFolder == info_.folder) return;
    // Called during start-up, before anything was written.
    info_.folder = workFolder;
    // The crash texts contain the folder and would otherwise still name the old one. write() does
    // not look for a changed folder, which is why this has to happen before the first write.
    prepareCrashInfo();
}

void SessionHistory::pack() {
    packStore(model_.store, packed_.data());
}

bool SessionHistory::earlierSessionHere(const HistoryEntry& entry) const {
    // An old BACKUP.LGO is kept after its session's own entry, but is no session.
    return entry.infoPath != infoPath_ && entry.info.folder == info_.folder &&
           entry.info.end != sessionEnds::oldBackup;
}

// The size is checked before unpacking, so a refused entry leaves the model alone. The loaded
// picture becomes the new start, so changedSinceStart() is false right after; lastWritten_ is left
// as it was, so onIdle() still sees a picture to write into this session's own entry.
bool SessionHistory::load(const HistoryEntry& entry) {
    std::vector<uint8_t> bytes;
    if (!readHistoryStore(entry, bytes) || bytes.size() != storeFileSize) return false;
    unpackStore(bytes.data(), model_.store);
    model_.state.setFilmMode(entry.info.filmMode);
    pack();
    start_ = packed_;
    startFilm_ = model_.state.filmMode;
    return true;
}

// Goes from the newest entry to older ones, so one that cannot be read is passed over;
// recoverBroken() tries a single entry only.
bool SessionHistory::recover() {
    if (!keeping()) return false;
    for (const HistoryEntry& entry : listHistory(folder_))
        if (earlierSessionHere(entry) && load(entry)) return true;
    return false;
}

std::optional<HistoryEntry> SessionHistory::lastSettledSessionHere() const {
    if (!keeping()) return std::nullopt;
    for (const HistoryEntry& entry : listHistory(folder_)) {
        if (!earlierSessionHere(entry)) continue;
        // An entry marked running whose process is gone broke off and does count. One with this
        // process's own id is an earlier session of this process, so it is not skipped either.
        bool elsewhere = entry.info.pid != info_.pid && processRunning(entry.info.pid);
        if (entry.info.end == sessionEnds::running && elsewhere) continue;
        return entry;
    }
    return std::nullopt;
}

bool SessionHistory::lastSessionHereBroke() const {
    std::optional<HistoryEntry> last = lastSettledSessionHere();
    return last && !last->info.clean();
}

bool SessionHistory::recoverBroken() {
    std::optional<HistoryEntry> last = lastSettledSessionHere();
    return last && !last->info.clean() && load(*last);
}

bool SessionHistory::changedSinceStart() {
    if (!begun_) return false;
    pack();
    return packed_ != start_ || model_.state.filmMode != startFilm_;
}

void SessionHistory::onIdle() {
    if (!keeping() || ended_) return;
    int32_t now = clock_.hundredths();
    if (elapsed(lastCheck_, now) < checkGap) return;
    lastCheck_ = now;
    // lastCheck_ has already moved on, so a change held back here waits for a later check: after a
    // write at 1000, a check at 1090 returns and the next comes at 1115 or later. The first write
    // has no such wait.
    if (written_ && elapsed(lastWrite_, now) < writeGap) return;
    pack();
    bool film = model_.state.filmMode;
    // With an entry, the picture and mode are compared with what was last written, so a picture
    // wiped blank is saved too. Without one, a blank store in logo mode is not worth an entry.
    if (hasEntry_ ? packed_ == lastWritten_ && film == lastFilm_ : allZero(packed_) && !film)
        return;
    write(sessionEnds::running);
    // Moved on even when the write failed, so a failing disk is not tried again at every check.
    lastWrite_ = now;
    written_ = true;
}

std::string SessionHistory::end(const std::string& how, bool always) {
    if (!keeping()) return "";
    // Set before the last write, so that neither onIdle() nor the crash callback replaces the
    // final entry afterwards.
    ended_ = true;
    pack();
    if (!hasEntry_ && !always && allZero(packed_) && !model_.state.filmMode) return "";
    return write(how) ? storePath_ : "";
}

// Writes packed_ as it stands, so the caller must have called pack().
bool SessionHistory::write(const std::string& how) {
    bool film = model_.state.filmMode;
    bool first = !hasEntry_;
    if (first && !makeFolders(folder_)) return false;
    // The store first: the info file is what makes an entry visible.
    bool ok = replaceFile(storePath_, packed_.data(), packed_.size());
    // Most idle writes change only the picture and leave the info file alone.
    if (ok && (first || film != info_.filmMode || how != info_.end)) {
        info_.filmMode = film;
        info_.end = how;
        std::string text = formatSessionInfo(info_);
        ok = replaceFile(infoPath_, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    if (!ok) return false;
    hasEntry_ = true;
    lastWritten_ = packed_;
    lastFilm_ = film;
    // Pruning is needed only when an entry has been added, not when one is rewritten.
    if (first) pruneHistory(folder_);
    return true;
}

bool SessionHistory::keepBeforeReplacing(const std::string& path) {
    if (!keeping() || !pathExists(path)) return true;
    std::vector<uint8_t> old;
    if (!readSmallFile(path, old, largestKeptFile)) return false;
    pack();
    // Both ranges are given with their ends, so a file of another size simply compares as
    // different.
    if (std::equal(old.begin(), old.end(), packed_.begin(), packed_.end())) return true;
    std::vector<HistoryEntry> entries = listHistory(folder_);
    for (const HistoryEntry& entry : entries) {
        std::vector<uint8_t> kept;
        if (readHistoryStore(entry, kept) && kept == old) return true;
    }
    if (!makeFolders(folder_)) return false;
    // Dated by when it was kept: the keep rule counts it from now.
    WallTime now = wallTimeNow();
    std::string name = historyEntryName(now, info_.pid, "-backup");
    SessionInfo info;
    info.pid = info_.pid;
    info.started = now.seconds;
    // This end mark makes earlierSessionHere() pass the entry over, so recovery does not take it
    // for a session.
    info.end = sessionEnds::oldBackup;
    info.folder = info_.folder;
    std::string text = formatSessionInfo(info);
    bool kept = replaceFile(storePathOf(folder_, name), old.data(), old.size()) &&
                replaceFile(infoPathOf(folder_, name),
                            reinterpret_cast<const uint8_t*>(text.data()), text.size());
    pruneHistory(folder_);
    return kept;
}

void SessionHistory::saveFromCrash() {
    SessionHistory* h = crashTarget;
    if (!h || h->ended_) return;
    packStore(h->model_.store, crashBuffer.data());
    // The same rule as in onIdle(): a blank store is skipped only while no entry exists, since an
    // existing one would go on showing the old picture.
    if (!h->hasEntry_ && allZero(crashBuffer) && !h->model_.state.filmMode) return;
    const std::string& info = h->crashInfo_[h->model_.state.filmMode ? 1 : 0];
    // The info file follows only if the store was replaced, so it does not announce a crash save
    // that failed.
    if (replaceFileWith(h->storeTemp_, h->storePath_.c_str(), crashBuffer.data(),
                        crashBuffer.size()))
        replaceFileWith(h->infoTemp_, h->infoPath_.c_str(),
                        reinterpret_cast<const uint8_t*>(info.data()), info.size());
}

}  // namespace qv
