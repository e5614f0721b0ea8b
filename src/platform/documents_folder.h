#pragma once
#include <string>

namespace qv {

// The user's documents folder as xdg-user-dirs keeps it: XDG_DOCUMENTS_DIR in
// CONFIG/user-dirs.dirs ("$HOME/..." or an absolute path), where CONFIG is XDG_CONFIG_HOME or
// HOME/.config; HOME itself where none is set, as xdg-user-dir answers. "" without a HOME.
// Anything there but a regular file of at most 64 KiB (a FIFO, a device, a huge file) sets
// none, and so does a line of more than 4 KiB.
std::string documentsFolder(const char* home, const char* configHome);

// The folder the editor works in when the desktop starts it without a file: "Quenvard" in
// the documents folder, created (with the documents folder, 0755 at most) when needed, and
// made the current folder. Returns "" when done, else why not; the current folder then stays
// as it was.
std::string enterDesktopFolder(const char* home, const char* configHome);

}  // namespace qv
