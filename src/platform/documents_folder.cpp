#include "platform/documents_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/state_files.h"

namespace qv {
namespace {

constexpr const char* workFolderName = "Quenvard";
// xdg-user-dirs writes a few hundred bytes; anything much larger is not its file.
constexpr size_t userDirsLimit = 64 * 1024;
// Longer than any path the system takes.
constexpr size_t lineLimit = 4096;
// Made with the documents folder where that is missing: others may read, never write.
constexpr unsigned workFolderMode = 0755;

// The value of a line XDG_DOCUMENTS_DIR="...", with $HOME expanded; "" for any other line.
std::string documentsEntry(std::string_view line, const std::string& home) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    if (line.size() > lineLimit || !line.starts_with(key)) return "";
    size_t end = line.find('"', key.size());
    if (end == std::string::npos) return "";
    std::string_view value = line.substr(key.size(), end - key.size());
    if (value.find('\0') != std::string::npos) return "";
    if (value.starts_with("$HOME")) return home + std::string(value.substr(5));
    return value.empty() || value[0] != '/' ? "" : std::string(value);
}

}  // namespace

std::string documentsFolder(const char* home, const char* configHome) {
    if (!home || !*home) return "";
    std::string config =
        configHome && *configHome == '/' ? std::string(configHome) : std::string(home) + "/.config";
    // Only a small regular file, read without waiting: a FIFO, a device or a huge file there
    // counts as none.
    std::vector<uint8_t> bytes;
    if (!readSmallFile(config + "/user-dirs.dirs", bytes, userDirsLimit)) bytes.clear();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string found;
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string entry = documentsEntry(text.substr(0, end), home);
        if (!entry.empty()) found = entry;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // "$HOME/" alone means the home folder, as an unset entry does.
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found.empty() ? home : found;
}

std::string enterDesktopFolder(const char* home, const char* configHome) {
    std::string documents = documentsFolder(home, configHome);
    if (documents.empty()) return "no HOME";
    std::string folder = documents + "/" + workFolderName;
    if (!makeFolders(folder, workFolderMode)) return folder + ": " + std::strerror(errno);
    if (chdir(folder.c_str()) != 0) return folder + ": " + std::strerror(errno);
    return "";
}

}  // namespace qv
