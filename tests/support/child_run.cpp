/*
 * Starts a child process for a test and gathers what it wrote, how it ended and what it used. The
 * constructor forks, prepares the child's surroundings and streams, and writes the input; wait()
 * drains the output pipes, reaps the child, removes its temporary folder and keeps the result for
 * later calls. The destructor kills and reaps a child that was not waited for. A separate helper
 * searches PATH for a program.
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace qv::test {
namespace {

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) read = fds[0], write = fds[1];
    }
};

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Reads both pipes to their end.
void collect(int out, int err, ChildResult& result) {
    // Both pipes are watched together, since a child blocked on one full pipe would never finish
    // the other. poll skips negative descriptors, which covers streams sent elsewhere and pipes
    // already at their end.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open = (out >= 0) + (err >= 0);
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<size_t>(n));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ChildProcess::ChildProcess(const ChildRun& run) {
    state_ = (std::filesystem::temp_directory_path() / "quenvard-child-XXXXXX").string();
    if (!mkdtemp(state_.data())) std::abort();
    Pipe in, out, err;
    pid_ = fork();
    if (pid_ == 0) {
        // Ignored signals stay ignored across fork and exec, and the parent ignores SIGPIPE once
        // it has written input.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        if (run.emptyEnvironment) clearenv();
        if (run.ownHome) {
            setenv("HOME", state_.c_str(), 1);
            setenv("XDG_STATE_HOME", state_.c_str(), 1);
        }
        // Later settings win: these can replace the HOME set above, and unset removes names from
        // either.
        for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : run.unset) unsetenv(name.c_str());
        // Comes before the files are opened, so relative names are looked up in run.folder.
        if (!run.folder.empty() && chdir(run.folder.c_str()) != 0) _exit(127);
        auto openFile = [](const std::string& name, int flags) {
            int fd = open(name.c_str(), flags | O_CLOEXEC, 0644);
            if (fd < 0) _exit(127);
            return fd;
        };
        const int written = O_WRONLY | O_CREAT | O_TRUNC;
        int input = !run.inputFile.empty()   ? openFile(run.inputFile, O_RDONLY)
                    : run.standardInput >= 0 ? run.standardInput
                                             : in.read;
        int output = !run.outputFile.empty()   ? openFile(run.outputFile, written)
                     : run.standardOutput >= 0 ? run.standardOutput
                                               : out.write;
        // Sharing one descriptor gives both streams one file position, so neither overwrites the
        // other.
        int error = run.errorToOutput        ? output
                    : !run.errorFile.empty() ? openFile(run.errorFile, written)
                                             : err.write;
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        for (int fd : run.inherited) fcntl(fd, F_SETFD, 0);
        if (run.fileSizeLimit >= 0) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(run.fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Group first: after setuid gives up root, setgid would fail.
        if (run.user >= 0 && (setgid(static_cast<gid_t>(run.user)) != 0 ||
                              setuid(static_cast<uid_t>(run.user)) != 0))
            _exit(126);
        if (run.function) _exit(run.function());
        std::vector<char*> argv;
        for (const std::string& a : run.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held a write end, collect would never see the end of that pipe.
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    if (run.input) {
        // The inputs of the tests fit a pipe's buffer; a child that stops reading early
        // gives EPIPE here, which is no failure of the test.
        std::signal(SIGPIPE, SIG_IGN);
        ssize_t ignored = write(in.write, run.input->data(), run.input->size());
        (void)ignored;
    }
    closeFd(in.write);
    bool outputElsewhere = run.standardOutput >= 0 || !run.outputFile.empty();
    bool errorElsewhere = run.errorToOutput || !run.errorFile.empty();
    out_ = outputElsewhere ? -1 : out.read;
    err_ = errorElsewhere ? -1 : err.read;
    if (outputElsewhere) closeFd(out.read);
    if (errorElsewhere) closeFd(err.read);
}

ChildProcess::~ChildProcess() {
    if (!result_) {
        signal(SIGKILL);
        wait();
    }
}

// After wait() the process number may belong to another process, and kill with -1, left by a
// failed fork, would reach every process it may signal.
bool ChildProcess::signal(int sig) const {
    return !result_ && pid_ > 0 && kill(pid_, sig) == 0;
}

const ChildResult& ChildProcess::wait() {
    if (result_) return *result_;
    ChildResult result;
    // Drained before reaping, because a child blocked on a full pipe cannot exit.
    collect(out_, err_, result);
    closeFd(out_);
    closeFd(err_);
    int raw = 0;
    struct rusage usage {};
    if (pid_ > 0) wait4(pid_, &raw, 0, &usage);
    result.peakKiB = usage.ru_maxrss;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // raw stays 0 after a failed fork and would read as exit status 0, hence the pid_ test.
    if (pid_ > 0 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (pid_ > 0 && WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
    std::error_code ignored;
    std::filesystem::remove_all(state_, ignored);
    result_ = std::move(result);
    return *result_;
}

// The result is copied out before the temporary process object, which owns it, is destroyed.
ChildResult runChild(const ChildRun& run) {
    return ChildProcess(run).wait();
}

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // For "/bin::/usr" start takes 0, 5 and 6, then 11 ends the loop; the empty entry at 5 is
    // skipped. An unset PATH finds nothing.
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace qv::test
