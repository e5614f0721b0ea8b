/*
 * Locates the folder of the font sets and turns set names into file paths, whatever the letter
 * case on disk. The folder is looked up anew on each call, so a change of the current folder takes
 * effect at once. A font file's path is built on that folder and then goes through the case
 * search, which prefers an exact match.
 */
#include "lettering/font_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/path.h"

namespace qv {
namespace {

const char* const folderName = "char";
const char* const setExtension = ".FN1";
const char* const installedFolders[] = {"/char", "/../share/quenvard/char"};

// The error code form reports a path that is missing or cannot be examined as false instead of
// throwing.
bool isFolder(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// The current folder's font folder in any letter case; the first in name order when several.
std::string localFolder() {
    if (isFolder(folderName)) return folderName;
    std::string found;
    std::error_code error;
    std::filesystem::directory_iterator entry(".", error), end;
    // A read error ends the scan without an exception and keeps what was found up to then.
    for (; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (!equalsIgnoringCase(name, folderName) || !isFolder(name)) continue;
        if (found.empty() || lessIgnoringCase(name, found)) found = name;
    }
    return found;
}

}  // namespace

std::string fontFolder(const std::string& program) {
    std::string local = localFolder();
    if (!local.empty()) return local + "/";
    // An empty program folder would turn the first candidate into "/char" at the root of the file
    // system, so the installed folders are skipped then.
    if (!program.empty())
        for (const char* installed : installedFolders)
            if (isFolder(program + installed)) return program + installed + "/";
    return std::string(folderName) + "/";
}

std::string inFontFolder(const std::string& path, const std::string& programFolder) {
    const std::string prefix = std::string(folderName) + "/";
    if (path.size() <= prefix.size() || !equalsIgnoringCase(path.substr(0, prefix.size()), prefix))
        return path;
    // With the five characters of "char/" cut off, "CHAR/FIXRUND" becomes the font folder followed
    // by "FIXRUND".
    return fontFolder(programFolder) + path.substr(prefix.size());
}

std::string withExtensionCase(const FileSystem& files, const std::string& path) {
    if (files.exists(path)) return path;
    size_t slash = path.find_last_of('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string folder = path.substr(0, start);
    std::string name = path.substr(start);
    std::string extension = extensionOf(name);
    size_t baseLength = name.size() - extension.size();
    std::string listed =
        slash == std::string::npos ? "" : (slash == 0 ? "/" : path.substr(0, slash));
    // For "char/test.FN1" the entry "test.fn1" matches but "TEST.FN1" does not, as the base name
    // is compared exactly.
    for (const std::string& entry : files.listFiles(listed))
        if (entry.size() == name.size() && entry.compare(0, baseLength, name, 0, baseLength) == 0 &&
            hasExtension(entry, extension))
            return folder + entry;
    return files.resolve(path);
}

std::string fontFile(const FileSystem& files, const std::string& programFolder,
                     const std::string& fileName) {
    return withExtensionCase(files, fontFolder(programFolder) + fileName);
}

std::vector<std::string> fontSetNames(const FileSystem& files, const std::string& programFolder) {
    std::string folder = fontFolder(programFolder);
    folder.pop_back();
    std::vector<std::string> names;
    const size_t extensionLength = std::string(setExtension).size();
    for (const std::string& file : files.listFiles(folder)) {
        if (file.size() <= extensionLength) continue;
        if (!equalsIgnoringCase(file.substr(file.size() - extensionLength), setExtension)) continue;
        // Files that differ only in the extension's case, such as "A.FN1" and "A.fn1", give the
        // name twice.
        names.push_back(file.substr(0, file.size() - extensionLength));
    }
    return names;
}

}  // namespace qv
