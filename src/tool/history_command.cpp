#include "tool/history_command.h"

#include <ctime>
#include <iostream>
#include <vector>

#include "batch/index_picture.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "files/history_folder.h"
#include "files/store_file.h"
#include "platform/history_place.h"
#include "platform/printable.h"

namespace qv::tool {
namespace {

std::string localTime(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string howItEnded(const SessionInfo& info) {
    if (info.end == sessionEnds::oldBackup) return "old BACKUP.LGO";
    if (!info.clean()) return info.end == sessionEnds::crash ? "crashed" : "not ended";
    return "ended (" + info.end + ")";
}

// "logos 0 2", "frames 0-3 7", "empty".
std::string whatItHolds(const std::vector<uint8_t>& bytes, bool film) {
    if (bytes.size() != storeFileSize) return std::to_string(bytes.size()) + " bytes";
    PictureStore store = storeFromBytes("", bytes);
    int count = film ? frameCount : PictureStore::planes;
    std::vector<int> used;
    for (int n = 0; n < count; ++n) {
        IndexPicture picture =
            renderStore(store, {film ? Selection::frame : Selection::logo, n}, 1);
        for (uint8_t shade : picture.pixels) {
            if (shade == 0) continue;
            used.push_back(n);
            break;
        }
    }
    if (used.empty()) return "empty";
    std::string text = film ? "frames" : "logos";
    for (size_t i = 0; i < used.size();) {
        size_t j = i;
        while (j + 1 < used.size() && used[j + 1] == used[j] + 1) ++j;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "-" + to_string().
        text.append(" ").append(std::to_string(used[i]));
        if (j > i) text.append("-").append(std::to_string(used[j]));
        i = j + 1;
    }
    return text;
}

// At least two blanks after each column.
std::string padded(std::string text, size_t width) {
    text.append(text.size() + 2 < width ? width - text.size() : 2, ' ');
    return text;
}

}  // namespace

void runHistory(const HistoryArgs& args, const StatePlaces& places, std::ostream& out) {
    HistoryPlace place = openHistoryPlace(places);
    for (const std::string& note : place.notes) std::cerr << "quenvard-tool: " << note << "\n";
    const std::string& folder = place.folder;
    if (folder.empty()) throw ToolError{status::badInput, "history: no folder for it"};
    std::vector<HistoryEntry> entries = listHistory(folder);
    if (args.restore) {
        if (args.output.empty()) throw usageError("history --restore N needs -o FILE");
        long long number = *args.restore;
        long long count = static_cast<long long>(entries.size());
        if (number < 1 || number > count)
            throw ToolError{status::badInput,
                            "history: no session " + std::to_string(number) +
                                (count == 0   ? "; none are kept"
                                 : count == 1 ? "; 1 is the only one kept"
                                              : "; they are 1 to " + std::to_string(count))};
        const HistoryEntry& entry = entries[static_cast<size_t>(number - 1)];
        std::vector<uint8_t> bytes;
        // Only a whole store is a logo or film file; anything else would replace FILE with
        // less.
        if (!readHistoryStore(entry, bytes) || bytes.size() != storeFileSize)
            throw ToolError{status::badInput, "history: session " + std::to_string(number) +
                                                  " is not a whole store (" +
                                                  printable(entry.storePath) + ")"};
        checkNotAnInput(args.output, {entry.storePath});
        writeOutput(args.output, bytes);
        return;
    }
    if (!args.output.empty()) throw usageError("history: -o goes with --restore N");
    if (entries.empty()) {
        out << "No sessions kept in " << printable(folder) << "\n";
        return;
    }
    out << "Sessions kept in " << printable(folder) << ", newest first:\n";
    int number = 0;
    for (const HistoryEntry& entry : entries) {
        std::vector<uint8_t> bytes;
        std::string holds = readHistoryStore(entry, bytes) ? whatItHolds(bytes, entry.info.filmMode)
                                                           : "store missing";
        out << padded(std::to_string(++number), 4) << localTime(entry.info.started) << "  "
            << padded(entry.info.filmMode ? "film" : "logo", 6)
            << padded(printable(howItEnded(entry.info)), 22) << padded(holds, 16)
            << printable(entry.info.folder) << "\n";
    }
}

}  // namespace qv::tool
