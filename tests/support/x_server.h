#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/child_run.h"

namespace qv::test {

// A private X server for one test: Xvfb on a display number it picks itself. Its complaints
// go to xvfb.txt in the current folder.
class XServer {
  public:
    XServer();
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    void stop();
    // Empty when the server did not start.
    const std::string& display() const { return display_; }
    // An xdotool command on this display; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments) const;
    // A program that opens its window on this display through SDL's X11 driver (X's own
    // leaks not reported), its standard streams in out.txt and err.txt.
    ChildRun windowRun(std::vector<std::string> argv) const;

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

}  // namespace qv::test
