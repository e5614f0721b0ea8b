#pragma once
#include <string>
#include <vector>

namespace qv {

// Where the session history may live, as the process was given it.
struct StatePlaces {
    std::string stateHome;    // XDG_STATE_HOME ("" when unset)
    std::string home;         // HOME
    std::string accountHome;  // the home of the user's password entry
    std::string tempFolder;   // TMPDIR, else "/tmp"
};
StatePlaces statePlacesOfProcess();

struct HistoryPlace {
    std::string folder;              // "" when no folder could be had at all
    std::vector<std::string> notes;  // for standard error: what was refused, where it went
};

// The first of these that can be made (new folders 0700) and is the user's own, a folder
// that no other user may write to: "$XDG_STATE_HOME/quenvard" (an absolute one only, as the
// base-directory rules say), "$HOME/.local/state/quenvard", the same under the account's
// home, "TEMP/quenvard-UID", a fresh "TEMP/quenvard-UID-XXXXXX". A folder refused, and any
// folder but the first two, gets a note.
HistoryPlace openHistoryPlace(const StatePlaces& places);

// Whether the folder is one the history may use; `why` says why not.
bool ownPrivateFolder(const std::string& folder, std::string& why);

}  // namespace qv
