#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

// One of our programs run as a child with the faults a test gives it: bytes on a pipe as
// standard input, a file-size limit, a standard output of the test's choosing, inherited
// descriptors. SIGPIPE and SIGXFSZ are back at their defaults in the child, so that a program
// that does not set them itself dies of them. HOME and XDG_STATE_HOME point into a folder of
// the run's own.
struct ChildRun {
    std::vector<std::string> argv;     // argv[0] is the program's path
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
    std::string out, err;
};

ChildResult runChild(const ChildRun& run);

// Whether an executable of that name is in one of PATH's folders.
bool onPath(const char* program);

}  // namespace qv::test
