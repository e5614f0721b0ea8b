#pragma once
#include <cstdint>
#include <string>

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

}  // namespace qv
