#pragma once
#include "picture/editor.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"

namespace qv::tool {

// The editor's code runs here without a screen, keyboard or clock: its file commands need
// only the store and the file layer.
class BatchPlatform : public DisplayBackend, public Keyboard, public Clock {
  public:
    bool openDisplay(std::string&) override { return true; }
    void closeDisplay() override {}
    void present(Display&) override {}
    bool keyWaiting() override { return false; }
    uint8_t readKey() override { return keys::esc; }
    int32_t hundredths() override { return 0; }
    void waitMs(int) override {}
    uint32_t randomSeed() override { return 0; }
};

struct BatchEditor {
    BatchPlatform backend;
    Display display{backend};
    FileSystem files;
    Platform platform{display, backend, backend, files};
    Editor editor{platform};
};

}  // namespace qv::tool
