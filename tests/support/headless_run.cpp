/*
 * Runs the editor inside the test process on the headless platform, or as a separate program
 * through runChild. A Run is driven either by runAll in one go or by start and then pass until it
 * returns false; both turn the exceptions that end a script or the program into ended, status and
 * output. googletest allows one capture of standard output at a time, so each step closes its own
 * before the next begins. TempFolder changes the current folder of the whole process, which the
 * relative file names here depend on.
 */
#include "support/headless_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "app/command_line.h"
#include "platform/headless/key_script.h"
#include "support/child_run.h"
#include "support/file_contents.h"
#include "support/picture_fixture.h"

namespace qv::test {
namespace {

HeadlessPlatform::Options optionsFor(const std::string& keyScript) {
    HeadlessPlatform::Options options;
    options.script = parseKeyScript(keyScript);
    options.startMs = 12 * 3600 * 1000;
    return options;
}

}  // namespace

TempFolder::TempFolder() {
    previous_ = std::filesystem::current_path();
    std::random_device rd;
    // The process id and a random number keep test programs that run side by side out of each
    // other's folders.
    path_ = std::filesystem::temp_directory_path() /
            ("quenvard-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    // Leave the folder before removing it. Nested TempFolders must end in reverse order, since
    // each goes back to the folder it found.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> TempFolder::read(const std::string& name) const {
    std::string s = slurp(path_ / name);
    return {s.begin(), s.end()};
}

StartOptions startOptions(const std::vector<std::string>& arguments, uint32_t seed) {
    StartOptions options = startOptionsOf(arguments);
    takeProcessSurroundings(options);
    options.seed = seed;
    return options;
}

bool TempFolder::exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

// Members are built in the order the header declares them, which this list follows: display needs
// headless, clock needs both, and app needs the filled platform. Keep that order when adding a
// field.
Run::Run(const std::string& keyScript, std::vector<std::string> args, FaultPlan faults,
         uint32_t randomSeed)
    : headless(optionsFor(keyScript)),
      display(headless),
      clock(headless, display),
      files(std::move(faults)),
      platform{display, headless, clock, files, headless},
      app(std::make_unique<App>(platform)),
      arguments(std::move(args)),
      seed(randomSeed) {
    headless.attach(display);
}

void NotingClock::waitMs(int ms) {
    // Noted before the wait begins, so the text is what the message line shows at that moment.
    if (noting) waits.push_back({ms, messageText(display_)});
    inner_.waitMs(ms);
}

int Run::runAll() {
    testing::internal::CaptureStdout();
    try {
        status = runEditor(*app, startOptions(arguments, seed));
    } catch (const ScriptEnded&) {
        status = 0;
    }
    output = testing::internal::GetCapturedStdout();
    ended = true;
    return status;
}

bool Run::start() {
    testing::internal::CaptureStdout();
    // Stays true when the script ends in a start-up question: start then returns true with ended
    // set, and the first pass returns false at once.
    bool ok = true;
    try {
        ok = startUp(*app, startOptions(arguments, seed));
    } catch (const ScriptEnded&) {
        // In a question of the start-up, which stays on the screen.
        ended = true;
    }
    // Appended, where runAll assigns, because each later pass adds its own piece.
    output += testing::internal::GetCapturedStdout();
    if (!ok) {
        ended = true;
        status = 1;
    }
    return ok;
}

bool Run::pass() {
    if (ended) return false;
    testing::internal::CaptureStdout();
    try {
        mainLoopPass(*app);
        // A confirmed quit shows only as a flag after the pass, so finishQuit is called here; a
        // QuitRequested thrown from deeper down gets the same ending below.
        if (app->quitConfirmed) {
            status = finishQuit(*app);
            ended = true;
        }
    } catch (const ScriptEnded&) {
        ended = true;
    } catch (const QuitRequested&) {
        status = finishQuit(*app);
        ended = true;
    } catch (const FileError& error) {
        status = reportFileError(*app, error, false);
        ended = true;
    }
    output += testing::internal::GetCapturedStdout();
    return !ended;
}

DriverResult runDriver(const std::string& keyScript, const std::vector<std::string>& options) {
    std::string keys = "driver-keys.txt";
    {
        // The inner block closes the stream, so the keys are on disk before the child opens the
        // file.
        std::ofstream out(keys, std::ios::binary);
        out << keyScript;
    }
    ChildRun run;
    run.argv = {QUENVARD_HEADLESS, "--seed", "1", "--keys", keys};
    run.argv.insert(run.argv.end(), options.begin(), options.end());
    run.ownHome = false;
    ChildResult child = runChild(run);
    DriverResult result;
    result.status = child.status;
    result.out = child.out;
    result.err = child.err;
    std::remove(keys.c_str());
    return result;
}

}  // namespace qv::test
