// Writes the program's icon as raw RGBA bytes, SIZE x SIZE pixels, rows top first: the web
// build runs it under node and wraps the bytes as PNG files (make_web_icons.py).
// Usage: quenvard-icon-rgba SIZE OUT.rgba
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/window_icon.h"

int main(int argc, char** argv) {
    constexpr int smallest = 16, largest = 256;
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < smallest || size > largest) {
        std::cerr << "usage: quenvard-icon-rgba SIZE OUT.rgba (SIZE 16..256)\n";
        return 2;
    }
    qv::WindowIcon icon = qv::drawIcon(size);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(icon.rgba.data()),
              static_cast<std::streamsize>(icon.rgba.size()));
    return out ? 0 : 1;
}
