// quenvard-headless: the editor on an in-memory screen with a scripted keyboard and a virtual
// clock, for tests and for anyone checking the program.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/native/native_pictures.h"
#include "platform/executable_path.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "platform/program_info.h"
#include "platform/quit_signals.h"
#include "platform/translation.h"

namespace {

// Goes in front of the messages on standard error and is the name the command-line parser shows.
const char* const program = "quenvard-headless";
const char* const usageLine =
    "usage: quenvard-headless [--keys FILE] [--shot FILE.png] [--seed N] [--no-display] "
    "[--fail-open NAME] [--fail-create NAME] [--fail-write-after BYTES] [--] [ARG...]\n";

// Prints the problem and the usage line, and hands back the status without exiting, so main has to
// return the result.
int usage(const std::string& problem) {
    std::cerr << program << ": " << problem << "\n" << usageLine;
    return qv::usageStatus;
}

// Reads a whole file, or standard input up to its end for "-". The text is assigned only after the
// source is read, so a file that cannot be opened leaves it as it was. Binary mode keeps the bytes
// as they stand in the file.
bool readAll(const std::string& path, std::string& text) {
    std::stringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qv;
    std::string keysPath, shotPath;
    HeadlessPlatform::Options options;
    FaultPlan faults;
    std::vector<std::string> arguments;
    uint32_t seed = 0;
    // Stays -1 when the option is not given. The option's own check refuses negative numbers, so a
    // given value cannot be mistaken for that, and 0 is a real limit.
    long long failWriteAfter = -1;

    CLI::App cli{
        "The Quenvard editor on an in-memory screen with a scripted keyboard and a "
        "virtual clock. ARG... are the editor's own arguments (see quenvard --help).",
        program};
    cli.set_version_flag("--version", versionText(program), "Print the version and licence");
    cli.add_option("--keys", keysPath, "The key script (- for standard input)")->type_name("FILE");
    cli.add_option("--shot", shotPath, "Write the screen as an indexed PNG when the run ends")
        ->type_name("FILE.png");
    CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed the random numbers instead of the clock")
            ->type_name("N");
    cli.add_flag("--no-display", options.noDisplay, "Behave as a machine without the display");
    cli.add_option("--fail-open", faults.failOpen, "Opening this name for reading fails")
        ->type_name("NAME");
    cli.add_option("--fail-create", faults.failCreate, "Creating this name fails")
        ->type_name("NAME");
    cli.add_option("--fail-write-after", failWriteAfter,
                   "A write that would pass this many bytes in all fails")
        ->check(CLI::NonNegativeNumber)
        ->type_name("BYTES");
    cli.add_option("ARG", arguments, "The editor's arguments, best after --")->type_name("");
    // The first editor argument ends the driver's options, as -- does.
    cli.positionals_at_end();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // Help and version requests arrive here as exceptions too; the parser prints their text
        // and supplies the exit status.
        return cli.exit(done);
    } catch (const CLI::ParseError& error) {
        // Real parse errors do not go through the parser's own exit, so they end with the same
        // status and usage line as an unreadable key script.
        return usage(error.what());
    }
    // The option is bound to a local variable, so its value reaches the plan only after parsing,
    // and must do so before the plan is given to the file system.
    faults.failWriteAfter = failWriteAfter;

    startTranslation(catalogueFolder(executableFolder()));
    CommandLine line = readCommandLine("quenvard", arguments, std::cout, std::cerr);
    if (line.exitStatus) return *line.exitStatus;
    enterDesktopFolderIfAsked(line.options, "quenvard-headless");
    takeProcessSurroundings(line.options);
    // Tests whether the option was given, not its value, so "--seed 0" counts as a seed. It comes
    // after the command line is read because it overrides what that left in the options.
    if (*seedOption) line.options.seed = seed;

    if (!keysPath.empty()) {
        std::string script;
        if (!readAll(keysPath, script)) return usage("cannot read key script " + keysPath);
        try {
            options.script = parseKeyScript(script);
        } catch (const ScriptError& error) {
            std::cerr << program << ": bad token in key script: " << error.token << "\n";
            return usageStatus;
        }
    }

    // The options are moved away here: the script and the display switch have to be in them by
    // now, and nothing may read them afterwards.
    HeadlessPlatform headless(std::move(options));
    Display display(headless);
    // The display is built on the platform and the platform then gets the display, so the two
    // refer to each other before the editor starts.
    headless.attach(display);
    FileSystem files(faults);
    Platform platform{display, headless, headless, files, headless};
    installQuitSignals();
    auto app = std::make_unique<App>(platform);
    app->keepHistory = true;
    NativePictureFiles pictures;
    // The app gets the address of a local object, which has to live until runEditor is done.
    app->pictureFiles = &pictures;
    int status = 0;
    try {
        // A script that runs out leaves the editor by an exception, caught here as a normal end
        // with status 0. Other exceptions pass through, and then no screen picture is written.
        status = runEditor(*app, line.options);
    } catch (const ScriptEnded&) {
        status = 0;
    }
    // Comes after both ways of ending, so the picture shows the last screen whatever the status
    // is.
    if (!shotPath.empty()) writeScreenPng(display, shotPath);
    return status;
}
