#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/start_options.h"

namespace qv {

constexpr int usageStatus = 2;
extern const char* const editorUsage;

// The editor's arguments, without the program name. Options begin with "-"; an unknown one
// is a usage error. The first other argument is "/0" or FILE; "/0" may be followed by FILE;
// the rest is ignored. Help, version and usage errors are written here and give the status
// the program ends with.
struct CommandLine {
    StartOptions options;
    std::optional<int> exitStatus;
};
CommandLine readCommandLine(const std::string& program, const std::vector<std::string>& arguments,
                            std::ostream& out, std::ostream& err);

// The options alone, for callers that start the editor themselves (tests, the soak); help,
// version and usage errors are dropped.
StartOptions startOptionsOf(const std::vector<std::string>& arguments);

// With --desktop and no file: enters the desktop's documents folder, or says on stderr (as
// `program`) why it stays in the current folder.
void enterDesktopFolderIfAsked(const StartOptions& options, const std::string& program);

// Fills in what a program on Linux gets from its process: the history's places from the
// environment and the password entry, the program's folder, a seed from the clock.
void takeProcessSurroundings(StartOptions& options);

}  // namespace qv
