#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include "support/child_run.h"

namespace qv::test {

// Zeros without end at a FIFO of the test's own, from a writer child: what /dev/zero gives a
// reader, without a test pointing anything at /dev. The writer waits for a reader, writes until
// the reader is gone, and is stopped with the object if no reader ever came.
class EndlessZeros {
  public:
    explicit EndlessZeros(std::string path) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0600) != 0) return;
        ChildRun run;
        run.ownHome = false;
        run.function = [fifo = path_] {
            int fd = open(fifo.c_str(), O_WRONLY);
            static const char zeros[65536] = {};
            while (fd >= 0 && write(fd, zeros, sizeof zeros) > 0) {
            }
            return 0;
        };
        writer_.emplace(run);
    }
    const std::string& path() const { return path_; }
    bool made() const { return writer_.has_value(); }

  private:
    std::string path_;
    std::optional<ChildProcess> writer_;
};

}  // namespace qv::test
