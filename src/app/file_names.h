#pragma once
#include <string>

namespace qv {

// The file picker's result and the names bound to the two file objects.
struct FileNames {
    std::string current;  // the picker's last result; the document's name once it is used
    std::string store;    // the logo/film file's
    std::string bmp;      // the BMP file's
    // The logo or film file last loaded or saved, as the folder spells it ("" for none): what
    // a save offers, and the one file it replaces without asking.
    std::string document;
};

}  // namespace qv
