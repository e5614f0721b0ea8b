/*
 * Starts Xvfb as a child, learns its display number over a pipe and runs xdotool against that
 * display. The constructor blocks until the number has arrived or the pipe closes; a failed start
 * shows only as an empty display.
 */
#include "support/x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/child_run.h"

namespace qv::test {

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int log = open("xvfb.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "800x600x24", nullptr);
        _exit(127);
    }
    // Were this end left open here, the read below would never see the pipe close when Xvfb dies.
    close(fds[1]);
    // Xvfb writes the number and its line end separately: read up to the line end, or it
    // dies writing to a closed pipe.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
}

void XServer::stop() {
    // stop() may run twice, by hand and from the destructor: kill with pid -1 would signal every
    // process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool XServer::xdotool(const std::vector<std::string>& arguments) const {
    ChildRun run;
    run.argv = {"timeout", "30", "xdotool"};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.ownHome = false;
    run.environment = {{"DISPLAY", display_}};
    return runChild(run).status == 0;
}

}  // namespace qv::test
