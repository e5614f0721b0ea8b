#pragma once
#include <cstdint>
#include <string>

namespace qv::soak {

struct SoakOptions {
    long long keys = 200000;
    uint32_t seed = 1;
    std::string scriptOut;  // when set, every generated key is written there too
    bool rowZero = false;   // start the editor with "/0", row 0 workable
};

struct SoakResult {
    bool ok = true;
    std::string failure;  // what broke, with the recent keys
    long long keys = 0;   // keys fed to the editor
    long long passes = 0;
    int restarts = 0;  // runs ended by a file error (a short file loaded, a missing section file)
    std::string restartReports;
};

// Runs the whole editor in a fresh temporary folder on the headless platform, checking the
// editor's rules after every pass of the main loop.
SoakResult runSoak(const SoakOptions& options);

}  // namespace qv::soak
