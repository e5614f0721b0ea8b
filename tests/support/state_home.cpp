// Every test process gets its own HOME and XDG_STATE_HOME, set before any test runs and
// inherited by the programs the tests start, so that no session history or other per-user
// file lands in the real home folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

class StateHome {
  public:
    StateHome() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("quenvard-home-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "state");
        setenv("HOME", path_.c_str(), 1);
        setenv("XDG_STATE_HOME", (path_ / "state").c_str(), 1);
    }
    ~StateHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

const StateHome stateHome;

}  // namespace
