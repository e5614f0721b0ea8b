#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

// The one way tests start a program: an argument vector, no shell, so no quoting. Also the
// faults a test gives it: bytes on a pipe as standard input, a file-size limit, a standard
// output of the test's choosing, inherited descriptors. SIGPIPE and SIGXFSZ are back at their
// defaults in the child, so that a program that does not set them itself dies of them. HOME
// and XDG_STATE_HOME point into a folder of the run's own unless ownHome is false.
struct ChildRun {
    std::vector<std::string> argv;  // argv[0]: the program's path, or a name to find on PATH
    std::string folder;             // the child's working folder; empty: this one
    bool ownHome = true;            // false: HOME and XDG_STATE_HOME stay this process's
    // Files for the standard streams, opened in the working folder; empty: as below.
    std::string inputFile, outputFile, errorFile;
    bool errorToOutput = false;        // standard error goes where standard output goes
    std::optional<std::string> input;  // written to a pipe that is standard input
    long long fileSizeLimit = -1;      // RLIMIT_FSIZE in bytes
    int standardInput = -1;            // this descriptor as standard input; -1: the pipe
    int standardOutput = -1;           // this descriptor as standard output; -1: captured
    std::vector<int> inherited;        // descriptors the child keeps
    // Variables set in the child's environment, e.g. {"LANGUAGE", "en"}.
    std::vector<std::pair<std::string, std::string>> environment;
};

struct ChildResult {
    int status = -1;  // exit status, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    // Its peak resident memory in KiB, counted from the fork: this process's own is a floor.
    long peakKiB = 0;
    std::string out, err;
};

ChildResult runChild(const ChildRun& run);

// Whether an executable of that name is in one of PATH's folders.
bool onPath(const char* program);

}  // namespace qv::test
