/*
 * Chooses the folder that keeps the session history. statePlacesOfProcess reads the environment
 * and the password entry into plain strings, and openHistoryPlace works from those and the
 * effective user id. Its candidates go in order through usable, which makes a folder and then
 * checks its type, owner and mode. Refusals collect as notes beside the chosen folder.
 */
#include "platform/history_place.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/printable.h"
#include "platform/state_files.h"
#include "platform/tool_text.h"

namespace qv {
namespace {

const char* const historyName = "quenvard";
const char* const stateBelowHome = "/.local/state/";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool absolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Keeps the permission and special bits and drops the file type: st_mode 040775 gives "0775".
std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Made or there, and the user's own. In a shared folder such as /tmp the name must be the
// folder itself: a link there could be turned elsewhere after the check.
bool usable(const std::string& folder, HistoryPlace& place, bool shared = false) {
    // A folder that cannot be made is passed over without a note; only a failed check is reported.
    if (!makeFolders(folder)) return false;
    std::string why;
    struct stat st {};
    // lstat sees the link itself, whereas the stat in ownPrivateFolder would follow it and judge
    // its target.
    if (shared && (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        why = toolText("a link, not a folder");
    else if (ownPrivateFolder(folder, why))
        return true;
    place.notes.push_back(toolText("session history folder {folder} refused: {why}",
                                   {{"folder", printable(folder)}, {"why", why}}));
    return false;
}

}  // namespace

StatePlaces statePlacesOfProcess() {
    StatePlaces places;
    places.stateHome = environment("XDG_STATE_HOME");
    places.home = environment("HOME");
    // Looked up by effective user id, so it does not depend on HOME; without a password entry
    // accountHome stays empty.
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_dir)
        places.accountHome = account->pw_dir;
    places.tempFolder = environment("TMPDIR");
    if (!absolute(places.tempFolder)) places.tempFolder = "/tmp";
    return places;
}

bool ownPrivateFolder(const std::string& folder, std::string& why) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = toolText("not a folder");
        return false;
    }
    if (st.st_uid != geteuid()) {
        why = toolText("owned by user {user}", {{"user", st.st_uid}});
        return false;
    }
    // Only the write bits of others count: 0755 passes, 0775 is refused.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        why = toolText("others may write to it (mode {mode})", {{"mode", octal(st.st_mode)}});
        return false;
    }
    return true;
}

HistoryPlace openHistoryPlace(const StatePlaces& places) {
    HistoryPlace place;
    std::vector<std::string> usual;
    if (absolute(places.stateHome)) usual.push_back(places.stateHome + "/" + historyName);
    if (absolute(places.home)) usual.push_back(places.home + stateBelowHome + historyName);
    for (const std::string& folder : usual) {
        if (!usable(folder, place)) continue;
        place.folder = folder;
        // Returns without the note on where the history went, but notes of earlier refusals stay.
        return place;
    }
    std::string temp = absolute(places.tempFolder) ? places.tempFolder : "/tmp";
    std::string uid = std::to_string(geteuid());
    std::vector<std::string> fallbacks;
    if (absolute(places.accountHome))
        fallbacks.push_back(places.accountHome + stateBelowHome + historyName);
    const std::string tempPlace = temp + "/" + historyName + "-" + uid;
    fallbacks.push_back(tempPlace);
    for (const std::string& folder : fallbacks) {
        // HOME is often the account's home too; without this skip one folder could be refused and
        // noted twice.
        if (std::find(usual.begin(), usual.end(), folder) != usual.end()) continue;
        if (!usable(folder, place, folder == tempPlace)) continue;
        place.folder = folder;
        break;
    }
    if (place.folder.empty()) {
        // Nobody else can have made this one.
        std::string pattern = temp + "/" + historyName + "-" + uid + "-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so pattern then holds the real path; on
        // failure the folder stays empty.
        if (mkdtemp(pattern.data())) place.folder = pattern;
    }
    place.notes.push_back(place.folder.empty() ? toolText("no folder for the session history")
                                               : toolText("session history kept in {folder}",
                                                          {{"folder", printable(place.folder)}}));
    return place;
}

}  // namespace qv
