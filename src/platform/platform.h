#pragma once
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace qv {

// The services beneath the editor; one backend provides them all.
struct Platform {
    Display& display;
    Keyboard& keyboard;
    Clock& clock;
    FileSystem& files;
    Mouse& mouse = NoMouse::instance();
};

}  // namespace qv
