#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/history_place.h"

namespace qv {

// What the editor's command line asks of start-up, and what the program's surroundings give
// it. Only the mains read the surroundings (environment, /proc, clock); everything below
// takes them from here.
struct StartOptions {
    bool row0 = false;     // "/0" first, or --row0: row 0 of the pictures is workable
    bool recover = false;  // --recover
    bool desktop = false;  // --desktop: started from the desktop's menu or a file manager
    std::string file;      // a logo, film or BMP file to open; empty for none

    uint32_t seed = 0;          // the random numbers' seed
    StatePlaces statePlaces;    // where the session history may live
    std::string programFolder;  // the running program's folder, "" unknown: installed font sets
};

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
