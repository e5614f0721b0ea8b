#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "files/history_folder.h"

namespace qv::test {

// The session history in a folder of its own while this lives (XDG_STATE_HOME points there);
// the programs a test starts inherit it.
class ScopedStateHome {
  public:
    ScopedStateHome();
    ~ScopedStateHome();
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;

    std::string folder() const { return (path_ / "quenvard").string(); }
    std::vector<HistoryEntry> entries() const { return listHistory(folder()); }
    // The entries of sessions started in the current folder, newest first.
    std::vector<HistoryEntry> here() const;
    // An entry of an ended session started in the current folder, holding these bytes.
    void addSession(const std::vector<uint8_t>& store, bool film = false) const;

  private:
    std::filesystem::path path_;
    std::string old_;
};

}  // namespace qv::test
