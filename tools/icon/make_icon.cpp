// Writes the program's icon, the emblem on a panel, as an RGBA PNG of SIZE x SIZE pixels.
// Usage: quenvard-make-icon SIZE OUT.png, or quenvard-make-icon svg OUT.svg for the scalable one
#include <png.h>

#include <fstream>
#include <iostream>
#include <string>

#include "app/window_icon.h"

int main(int argc, char** argv) {
    constexpr int smallest = 16, largest = 256;
    if (argc == 3 && std::string(argv[1]) == "svg") {
        std::ofstream out(argv[2], std::ios::binary);
        out << qv::iconSvg();
        return out.good() ? 0 : 1;
    }
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < smallest || size > largest) {
        std::cerr << "usage: quenvard-make-icon SIZE OUT.png (SIZE 16..256) | svg OUT.svg\n";
        return 2;
    }
    qv::WindowIcon icon = qv::drawIcon(size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[2], 0, icon.rgba.data(), 0, nullptr)) {
        std::cerr << "quenvard-make-icon: " << argv[2] << ": " << image.message << "\n";
        return 1;
    }
    return 0;
}
