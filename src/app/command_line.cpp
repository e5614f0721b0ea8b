/*
 * Turns the program's arguments into StartOptions in two stages: CLI11 takes the options that
 * begin with a dash, and the words left over are then searched for "/0" and the file to open. A
 * caller that keeps the whole CommandLine looks at exitStatus first, since a value there means
 * that help, the version or an error has been written already. Environment, clock and program path
 * are read apart from the parsing, so the same arguments give the same parsed options.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>

#include "platform/clock.h"
#include "platform/documents_folder.h"
#include "platform/executable_path.h"
#include "platform/program_info.h"

namespace qv {

const char* const editorUsage = "[--row0|/0] [--recover] [--desktop] [FILE]";

CommandLine readCommandLine(const std::string& program, const std::vector<std::string>& arguments,
                            std::ostream& out, std::ostream& err) {
    CommandLine line;
    CLI::App cli{
        "Quenvard, the keyboard-driven editor for the logos and films of a video logo "
        "generator's EPROMs",
        program};
    cli.footer("\"/0\" as the first argument is --row0. Keys and files: man quenvard.");
    cli.set_version_flag("--version", versionText(program), "Print the version and licence");
    cli.add_flag("--row0", line.options.row0, "Row 0 of the pictures is workable (also /0 first)");
    cli.add_flag("--recover", line.options.recover,
                 "Start with the picture of the newest earlier session in this folder");
    cli.add_flag("--desktop", line.options.desktop,
                 "Started from the desktop: without FILE, work in the folder Quenvard in the "
                 "documents folder, created when needed");
    std::vector<std::string> rest;
    cli.add_option("FILE", rest,
                   "A logo (.LGO), film (.FLM) or BMP picture to open; the editor then works in "
                   "its folder. Further arguments are ignored")
        ->type_name("");
    // CLI11's parse for a vector expects the last argument first and uses the vector up, hence a
    // reversed copy.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::Success& done) {
        // Help and version arrive as exceptions too. Success derives from ParseError, so this
        // handler must stand first, or --help would end as a usage error.
        line.exitStatus = cli.exit(done, out, err);
        return line;
    } catch (const CLI::ParseError& error) {
        err << program << ": " << error.what() << "\nusage: " << program << " " << editorUsage
            << "\n";
        line.exitStatus = usageStatus;
        return line;
    }
    // "/0 A.LGO" sets row0 and opens A.LGO; "A.LGO /0" opens the file with row0 still off.
    if (!rest.empty() && rest.front() == "/0") line.options.row0 = true;
    // A slash and one character is a switch: "/0" first is the only one that does anything.
    auto isSwitch = [](const std::string& a) { return a.size() == 2 && a[0] == '/'; };
    auto file = std::find_if_not(rest.begin(), rest.end(), isSwitch);
    if (file != rest.end()) line.options.file = *file;
    return line;
}

StartOptions startOptionsOf(const std::vector<std::string>& arguments) {
    std::ostringstream dropped;
    return readCommandLine("quenvard", arguments, dropped, dropped).options;
}

// A given FILE wins over --desktop, whose folder is then not entered.
void enterDesktopFolderIfAsked(const StartOptions& options, const std::string& program) {
    if (!options.desktop || !options.file.empty()) return;
    std::string problem = enterDesktopFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
    if (!problem.empty())
        std::cerr << program << ": " << problem << "; working in the current folder\n";
}

void takeProcessSurroundings(StartOptions& options) {
    options.seed = seedFromClock();
    options.statePlaces = statePlacesOfProcess();
    options.programFolder = executableFolder();
}

}  // namespace qv
