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

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

}  // namespace qv::test
