#pragma once
#include <string>
#include <utility>

#include "app/app.h"
#include "app/open_failure.h"
#include "platform/file_error.h"

namespace qv {

// Runs a command's file write. A failed write ends the run as every file failure does, unless
// the App runs on after them (the page): then the message line says so for a while and the
// picture stays as it is. Returns whether the write went through.
template <class Write>
bool writeReported(App& app, const std::string& name, Write&& write) {
    if (!app.writeFailuresAreMessages) {
        std::forward<Write>(write)();
        return true;
    }
    try {
        std::forward<Write>(write)();
        return true;
    } catch (const FileError& error) {
        if (error.code != fileErrors::writeFailed) throw;
        reportWriteFailure(app.editor, name);
        return false;
    }
}

}  // namespace qv
