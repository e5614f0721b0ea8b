#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

// The one way tests start a program: an argument vector, no shell, so no quoting. Also the
// faults a test gives it: bytes on a pipe as standard input, a file-size limit, a standard
// output of the test's choosing, inherited descriptors, another user. SIGPIPE and SIGXFSZ are
// back at their defaults in the child, so that a program that does not set them itself dies
// of them. HOME and XDG_STATE_HOME point into a folder of the run's own unless ownHome is
// false.
struct ChildRun {
    std::vector<std::string> argv;  // argv[0]: the program's path, or a name to find on PATH
    // Run instead of a program, in the forked copy of this process, its value the exit
    // status: for work this process must stay free of or that is measured on its own.
    std::function<int()> function;
    std::string folder;             // the child's working folder; empty: this one
    bool ownHome = true;            // false: HOME and XDG_STATE_HOME stay this process's
    bool emptyEnvironment = false;  // true: only `environment` (and HOME, with ownHome)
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
    std::vector<std::string> unset;  // variables taken out of it
    // The user (and group of the same number) the child runs as, switched to after its
    // working folder and files are opened; -1: this process's.
    int user = -1;
};

struct ChildResult {
    int status = -1;  // exit status, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    // Its peak resident memory in KiB, counted from the fork: this process's own is a floor.
    long peakKiB = 0;
    double cpuSeconds = 0;  // its user and system time
    std::string out, err;
};

// Starts the program and waits for its end.
ChildResult runChild(const ChildRun& run);

// A program started as runChild starts it that runs beside the test, for one the test signals
// or stops. Standard output and error that go to no file are read only in wait(), so a child
// that writes much there before it is waited for should write to files. Killed and waited for
// at the end of its scope if the test has not waited.
class ChildProcess {
  public:
    explicit ChildProcess(const ChildRun& run);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Sends the signal while the child has not been waited for; false when it was not sent.
    bool signal(int sig) const;
    // Waits for the end (once; later calls give the same result).
    const ChildResult& wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string state_;
    std::optional<ChildResult> result_;
};

// Whether an executable of that name is in one of PATH's folders.
bool onPath(const char* program);

}  // namespace qv::test
