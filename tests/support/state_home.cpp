#include "support/state_home.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

fs::path freshFolder(const std::string& prefix) {
    std::random_device rd;
    fs::path path = fs::temp_directory_path() /
                    (prefix + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path);
    return path;
}

// Every test process gets its own HOME and XDG_STATE_HOME, set before any test runs and
// inherited by the programs the tests start, so that no session history or other per-user
// file lands in the real home folder. The programs speak German, the editor's own language,
// whatever the developer's locale; the language tests choose another explicitly.
class ProcessHome {
  public:
    ProcessHome() : path_(freshFolder("quenvard-home-")) {
        fs::create_directories(path_ / "state");
        setenv("HOME", path_.c_str(), 1);
        setenv("XDG_STATE_HOME", (path_ / "state").c_str(), 1);
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        setenv("LC_MESSAGES", "C", 1);
    }
    ~ProcessHome() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

  private:
    fs::path path_;
};

const ProcessHome processHome;

}  // namespace

ScopedStateHome::ScopedStateHome() : path_(freshFolder("quenvard-state-")) {
    const char* old = std::getenv("XDG_STATE_HOME");
    if (old) old_ = old;
    setenv("XDG_STATE_HOME", path_.c_str(), 1);
}

ScopedStateHome::~ScopedStateHome() {
    setenv("XDG_STATE_HOME", old_.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<HistoryEntry> ScopedStateHome::here() const {
    std::vector<HistoryEntry> found;
    for (HistoryEntry& e : entries())
        if (e.info.folder == fs::current_path().string()) found.push_back(std::move(e));
    return found;
}

void ScopedStateHome::addSession(const std::vector<uint8_t>& store, bool film) const {
    makeFolders(folder());
    WallTime now = wallTimeNow();
    std::string name = historyEntryName(now, 1, "-test");
    SessionInfo info;
    info.pid = 1;
    info.started = now.seconds;
    info.filmMode = film;
    info.end = sessionEnds::quit;
    info.folder = fs::current_path().string();
    std::ofstream(storePathOf(folder(), name), std::ios::binary)
        .write(reinterpret_cast<const char*>(store.data()),
               static_cast<std::streamsize>(store.size()));
    std::ofstream(infoPathOf(folder(), name)) << formatSessionInfo(info);
}

}  // namespace qv::test
