#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_platform.h"

namespace qv::test {

// A temporary folder that is the current folder while it lives.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> read(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Start options as the programs' mains make them from the process, with a fixed seed.
StartOptions startOptions(const std::vector<std::string>& arguments = {}, uint32_t seed = 1);

// The headless platform's clock that notes, once `noting` is set, each wait with the text of
// the message line while it lasts.
class NotingClock : public Clock {
  public:
    NotingClock(HeadlessPlatform& inner, const Display& display)
        : inner_(inner), display_(display) {}
    int32_t hundredths() override { return inner_.hundredths(); }
    void waitMs(int ms) override;

    struct Wait {
        int ms;
        std::string message;
    };
    bool noting = false;
    std::vector<Wait> waits;

  private:
    HeadlessPlatform& inner_;
    const Display& display_;
};

// The editor run in-process on the headless platform with a key script.
struct Run {
    explicit Run(const std::string& keyScript, std::vector<std::string> arguments = {},
                 FaultPlan faults = {}, uint32_t seed = 1234);
    // Starts the editor and runs main-loop passes until the script is used up or the program
    // ends; returns the exit status it would end with (0 when the script ran out).
    int runAll();
    // Starts the editor and stops before the first key of the main loop; a script that ends
    // in a question of the start-up ends the run there.
    bool start();
    // Runs one main-loop pass; false when the script ran out or the program ended.
    bool pass();

    HeadlessPlatform headless;
    Display display;
    NotingClock clock;
    FileSystem files;
    Platform platform;
    std::unique_ptr<App> app;
    std::vector<std::string> arguments;
    uint32_t seed;
    bool ended = false;
    int status = 0;
    std::string output;  // what the program wrote to standard output

    Editor& editor() { return app->editor; }
    EditorState& state() { return app->model.state; }
    int pixel(int x, int y) const { return display.pixel(x, y); }
};

// Runs the real quenvard-headless in the current folder; returns the exit status.
struct DriverResult {
    int status = -1;
    std::string out;
    std::string err;
};
DriverResult runDriver(const std::string& keyScript, const std::vector<std::string>& options);

}  // namespace qv::test
