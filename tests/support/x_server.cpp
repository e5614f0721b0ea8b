/*
 * Starts Xvfb with the write end of a pipe as its -displayfd and turns the number it reports into
 * the display name that xdotool and window programs later get through DISPLAY. If no whole number
 * arrives the name stays empty, so callers have to check it first.
 */
#include "support/x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <utility>

#include "support/child_run.h"

namespace qv::test {

XServer::XServer() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    ChildRun run;
    run.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen",
                "0",    "800x600x24"};
    run.ownHome = false;
    run.standardOutput = STDOUT_FILENO;
    run.errorFile = "xvfb.txt";
    run.inherited = {fds[1]};
    server_ = std::make_unique<ChildProcess>(run);
    // With this copy still open, the read below would wait forever if Xvfb died without writing,
    // as the pipe would never end.
    close(fds[1]);
    // Xvfb writes the number and its line end separately: read up to the line end, or it
    // dies writing to a closed pipe.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // After an early end of the pipe, c still holds the last digit read, so a number cut short is
    // not taken.
    if (c == '\n' && !number.empty()) display_ = ":" + number;
}

void XServer::stop() {
    if (!server_) return;
    server_->signal(SIGKILL);
    server_->wait();
    // Makes a second call, such as the destructor's after an explicit stop, return at once.
    server_.reset();
}

ChildRun XServer::windowRun(std::vector<std::string> argv) const {
    ChildRun run;
    run.argv = std::move(argv);
    run.ownHome = false;
    run.outputFile = "out.txt";
    run.errorFile = "err.txt";
    run.environment = {
        {"DISPLAY", display_},
        {"LSAN_OPTIONS", "suppressions=" QUENVARD_SOURCE_DIR "/tests/support/x11_leaks.supp"}};
    run.unset = {"SDL_VIDEODRIVER"};
    return run;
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
