#pragma once
#include <array>
#include <optional>
#include <string>

#include "files/history_folder.h"
#include "files/store_file.h"
#include "model/model.h"
#include "platform/clock.h"
#include "platform/keyboard.h"

namespace qv {

// The running session's entry in the session history. It is written while the program waits
// for keys, never more than once a second and within about a second and a half of a change,
// and at every end; nothing is written for a session that never held anything.
class SessionHistory : public IdleWork {
  public:
    // The model it keeps, the keyboard whose waits write it and the clock that spaces the
    // writes.
    SessionHistory(Model& model, Keyboard& keyboard, Clock& clock)
        : model_(model), keyboard_(keyboard), clock_(clock) {}
    ~SessionHistory() override;
    SessionHistory(const SessionHistory&) = delete;
    SessionHistory& operator=(const SessionHistory&) = delete;

    // Notes the model's store as the session's start. With a history folder (not "") the
    // session is kept there, and a crash writes it too; `workFolder` is where it started.
    void begin(const std::string& historyFolder, const std::string& workFolder);
    bool keeping() const { return !folder_.empty(); }
    // The session works in another folder from now on (a start file's).
    void workIn(const std::string& workFolder);
    // Loads the store and mode of the newest earlier session started in this folder; false
    // when there is none.
    bool recover();
    // Whether the newest earlier session here, not running now, ended without its saving.
    bool lastSessionHereBroke() const;
    // Loads the store and mode of that session when it broke off; false when it did not, or
    // cannot be read. It stays in the history either way.
    bool recoverBroken();
    // Whether the store or the mode is other than at the start.
    bool changedSinceStart();

    void onIdle() override;
    // Writes the entry with this end now (when the session held something, or `always`);
    // returns the store file's path, "" when nothing was written.
    std::string end(const std::string& how, bool always);
    // Before the file at `path` is replaced by the store: its bytes become an entry of their
    // own, unless they are the store's or an entry holds them already. False when they would
    // be kept nowhere: the history cannot keep that file (not a regular file, larger than it
    // keeps, unreadable) or the keeping failed; the file must then stay. Without a history,
    // true.
    bool keepBeforeReplacing(const std::string& path);

  private:
    bool earlierSessionHere(const HistoryEntry& entry) const;
    // The newest earlier session here that is not running in another process, if any.
    std::optional<HistoryEntry> lastSettledSessionHere() const;
    bool load(const HistoryEntry& entry);
    void pack();
    void prepareCrashInfo();
    bool write(const std::string& how);
    static void saveFromCrash();

    Model& model_;
    Keyboard& keyboard_;
    Clock& clock_;
    bool begun_ = false;
    std::string folder_;
    SessionInfo info_;
    std::string storePath_, infoPath_;
    TempName storeTemp_, infoTemp_;
    std::string crashInfo_[2];  // logo mode, film mode
    bool hasEntry_ = false;
    bool ended_ = false;
    bool written_ = false;
    int32_t lastCheck_ = 0, lastWrite_ = 0;
    bool startFilm_ = false, lastFilm_ = false;
    std::array<uint8_t, storeFileSize> packed_{};
    std::array<uint8_t, storeFileSize> start_{};
    std::array<uint8_t, storeFileSize> lastWritten_{};
};

}  // namespace qv
