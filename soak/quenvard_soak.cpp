// quenvard_soak: the whole editor under a long stream of seeded random keys.
//   quenvard_soak [--keys N] [--seed S] [--row0] [--script-out FILE]
// --row0 starts the editor with "/0"; --script-out writes the generated keys as a key script.
// Ends with status 0 when every rule held after every key, 1 with a report otherwise.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "soak_run.h"

namespace {

bool number(const char* text, long long& value) {
    try {
        size_t used = 0;
        value = std::stoll(text, &used);
        return used == std::string(text).size() && value >= 0;
    } catch (...) {
        return false;
    }
}

int usage() {
    std::cerr << "usage: quenvard_soak [--keys N] [--seed S] [--row0] [--script-out FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    qv::soak::SoakOptions options;
    // Options come in pairs, a name and its value, except --row0.
    for (int i = 1; i < argc; i += 2) {
        std::string arg = argv[i];
        long long value = 0;
        if (arg == "--row0") {
            options.rowZero = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) return usage();
        if (arg == "--keys" && number(argv[i + 1], value)) {
            options.keys = value;
        } else if (arg == "--seed" && number(argv[i + 1], value)) {
            options.seed = static_cast<uint32_t>(value);
        } else if (arg == "--script-out") {
            options.scriptOut = argv[i + 1];
        } else {
            return usage();
        }
    }
    // The editor's own reports and exit text would drown the soak's; they go nowhere.
    std::fflush(stdout);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    if (null >= 0) close(null);

    auto begin = std::chrono::steady_clock::now();
    qv::soak::SoakResult result = qv::soak::runSoak(options);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::cerr << "quenvard_soak: seed " << options.seed << ", " << result.keys << " keys in "
              << result.passes << " passes, " << seconds << " s, " << result.restarts
              << " runs ended by a file error";
    std::cerr << (result.restartReports.empty() ? "\n" : ":\n") << result.restartReports;
    if (!result.ok) {
        std::cerr << "FAILED: " << result.failure << "\n"
                  << "replay: quenvard_soak --seed " << options.seed << " --keys " << options.keys
                  << "\n";
        return 1;
    }
    return 0;
}
