/*
 * Checks, then writes, the files unpacked into a folder. The check only looks and throws at the
 * first name that may not be written. It has to come first, because writing takes no `force` and
 * replaces what it finds. Writing makes two passes: one creates, fills and syncs every file while
 * it stays unplaced, the other closes them in order, which puts each under its name. A failure in
 * the first pass leaves no name changed; one in the second goes through placingFailed, which takes
 * back what it can.
 */
#include "batch/unpack_output.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "platform/file_errno.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace fs = std::filesystem;
namespace {

std::string inFolder(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::string cannotWrite(int code) {
    return toolText("cannot write: {reason}", {{"reason", fileErrorReason(code)}});
}

struct Staged {
    OutputFile file;
    std::string path;
    bool added;  // no file or link had the name before
};

// Putting file `failed` in place failed: the files this run added go again, the others stay
// and are named.
ToolError placingFailed(std::vector<Staged>& staged, size_t failed, const FileError& error) {
    std::string kept;
    // Runs up to and including `failed`, since placed() and not the exception tells whether a file
    // has its name.
    for (size_t i = 0; i <= failed; ++i) {
        if (!staged[i].file.placed()) continue;
        std::error_code ec;
        // With A added, B replaced and C failing, A is removed and the message names "B
        // (replaced)". An added file that cannot be removed is named without the mark.
        if (staged[i].added && fs::remove(staged[i].path, ec)) continue;
        kept += (kept.empty() ? "" : ", ") + staged[i].path +
                (staged[i].added ? "" : toolText(" (replaced)"));
    }
    std::string reason = cannotWrite(error.code);
    reason += kept.empty() ? toolText("; no file written")
                           : toolText("; written before it and kept: {files}", {{"files", kept}});
    return inputError(staged[failed].path, reason);
}

}  // namespace

void checkUnpackTargets(const std::string& folder, const std::vector<UnpackedFile>& files,
                        bool force) {
    std::error_code ec;
    fs::file_status place = fs::status(folder, ec);
    // A folder that does not exist passes, and each name in it is then not found either.
    if (fs::exists(place) && !fs::is_directory(place))
        throw inputError(folder, toolText("cannot make the folder: a file has that name"));
    // Making or renaming an entry needs both write and search permission on the folder.
    if (fs::is_directory(place) && access(folder.c_str(), W_OK | X_OK) != 0)
        throw inputError(folder, cannotWrite(errorNumberOf(errno)));
    for (const UnpackedFile& file : files) {
        std::string target = inFolder(folder, file.name);
        // The name itself, not what a link there names.
        fs::file_status st = fs::symlink_status(target, ec);
        // Asked before `ec`, which a missing name may set as well.
        if (st.type() == fs::file_type::not_found) continue;
        if (ec) throw inputError(target, cannotWrite(pathErrorNumber(ec.value(), target)));
        if (fs::is_directory(st)) throw inputError(target, toolText("cannot write: a folder"));
        if (!fs::is_regular_file(st) && !fs::is_symlink(st))
            throw inputError(target, toolText("cannot write: neither a file nor a link"));
        if (!force)
            throw inputError(target,
                             toolText("exists; unpack replaces no file (--force replaces)"));
        // Replacing a file needs rights on the folder only, so its own write protection would not
        // stop it later. access() follows links, hence regular files alone.
        if (fs::is_regular_file(st) && access(target.c_str(), W_OK) != 0)
            throw inputError(target, cannotWrite(errorNumberOf(errno)));
    }
}

void writeUnpacked(FileSystem& files, const std::string& folder,
                   const std::vector<UnpackedFile>& unpacked) {
    std::vector<Staged> staged;
    staged.reserve(unpacked.size());
    for (const UnpackedFile& file : unpacked) {
        std::string path = inFolder(folder, file.name);
        std::error_code ec;
        // Must be known before the second pass takes the name. A dangling link counts as there.
        bool added = !fs::exists(fs::symlink_status(path, ec));
        try {
            OutputFile out = files.create(path, SpecialOutput::refuse, LinkAtName::replace);
            out.write(file.bytes.data(), file.bytes.size());
            out.sync();
            staged.push_back({std::move(out), path, added});
        } catch (const FileError& e) {
            // The files staged so far go with their temporary files.
            throw inputError(path, cannotWrite(e.code) + toolText("; no file written"));
        }
    }
    for (size_t i = 0; i < staged.size(); ++i) {
        try {
            staged[i].file.close();
        } catch (const FileError& e) {
            throw placingFailed(staged, i, e);
        }
    }
}

}  // namespace qv::tool
