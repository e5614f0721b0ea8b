/*
 * Finds the user's documents folder from the xdg-user-dirs settings, then creates the work folder
 * in it and changes into it. Failures come back as text, with "" for success.
 */
#include "platform/documents_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qv {
namespace {

constexpr const char* workFolderName = "Quenvard";

// The value of a line XDG_DOCUMENTS_DIR="...", with $HOME expanded; "" for any other line.
std::string documentsEntry(const std::string& line, const std::string& home) {
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    // The key must start the line, so a commented-out or indented entry does not count.
    if (line.rfind(key, 0) != 0) return "";
    size_t end = line.find('"', key.size());
    if (end == std::string::npos) return "";
    std::string value = line.substr(key.size(), end - key.size());
    // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs". Other values must be absolute, or
    // the entry is ignored.
    if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
    return value.empty() || value[0] != '/' ? "" : value;
}

}  // namespace

std::string documentsFolder(const char* home, const char* configHome) {
    if (!home || !*home) return "";
    std::string config =
        configHome && *configHome == '/' ? std::string(configHome) : std::string(home) + "/.config";
    // A missing file needs no check: the loop reads nothing and the home folder is the answer.
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string found;
    for (std::string line; std::getline(dirs, line);) {
        std::string entry = documentsEntry(line, home);
        // A later valid entry replaces an earlier one.
        if (!entry.empty()) found = entry;
    }
    // "$HOME/" alone means the home folder, as an unset entry does.
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found.empty() ? home : found;
}

std::string enterDesktopFolder(const char* home, const char* configHome) {
    std::string documents = documentsFolder(home, configHome);
    if (documents.empty()) return "no HOME";
    std::string folder = documents + "/" + workFolderName;
    std::error_code error;
    // A folder that is already there is no error, so later starts pass through here too.
    std::filesystem::create_directories(folder, error);
    if (error) return folder + ": " + error.message();
    if (chdir(folder.c_str()) != 0) return folder + ": " + std::strerror(errno);
    return "";
}

}  // namespace qv
