/*
 * Lists the kept editor sessions or copies the store of one of them to a file. runHistory finds
 * the history folder, reads its entries and then takes one of two paths: with a restore number it
 * checks the range and the store's size before it writes, otherwise it prints one row per entry.
 * Both paths number the entries by their place in the same listHistory result, so a number read
 * from the list can be given to --restore as long as the history hasn't changed in between.
 */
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
#include "platform/tool_text.h"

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

// The old backup is tested first, so it gets its own wording whatever clean() says of it. Of the
// sessions that aren't clean, a crash is told apart and the rest count as not ended. A clean one
// shows its recorded end text as it stands.
std::string howItEnded(const SessionInfo& info) {
    if (info.end == sessionEnds::oldBackup) return toolText("old BACKUP.LGO");
    if (!info.clean())
        return info.end == sessionEnds::crash ? toolText("crashed") : toolText("not ended");
    return toolText("ended ({how})", {{"how", info.end}});
}

// "logos 0 2", "frames 0-3 7", "empty".
std::string whatItHolds(const std::vector<uint8_t>& bytes, bool film) {
    // A store of another size can't be split into pictures, so its byte count is shown instead.
    if (bytes.size() != storeFileSize) return byteCount(static_cast<long long>(bytes.size()));
    PictureStore store = storeFromBytes("", bytes);
    int count = film ? frameCount : PictureStore::planes;
    std::vector<int> used;
    for (int n = 0; n < count; ++n) {
        // Scale 1 is enough, as the pixels are only searched for one that isn't shade 0; the first
        // such pixel settles the picture.
        IndexPicture picture =
            renderStore(store, {film ? Selection::frame : Selection::logo, n}, 1);
        for (uint8_t shade : picture.pixels) {
            if (shade == 0) continue;
            used.push_back(n);
            break;
        }
    }
    if (used.empty()) return toolText("empty");
    std::string text;
    // The numbers in used ascend, so runs can be found in one pass: 0, 1, 2, 3, 7 gives i = 0 and
    // j = 3 for "0-3", then i = 4 for "7".
    for (size_t i = 0; i < used.size();) {
        size_t j = i;
        while (j + 1 < used.size() && used[j + 1] == used[j] + 1) ++j;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "-" + to_string().
        if (!text.empty()) text.append(" ");
        text.append(std::to_string(used[i]));
        if (j > i) text.append("-").append(std::to_string(used[j]));
        i = j + 1;
    }
    return film ? toolText("frames {numbers}", {{"numbers", text}})
                : toolText("logos {numbers}", {{"numbers", text}});
}

// At least two blanks after each column, counted in characters.
std::string padded(std::string text, size_t width) {
    size_t characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    // At width 4, "7" gets 3 blanks and "10" gets 2. A text of 20 characters at width 16 also gets
    // 2, which moves the rest of its row to the right instead of cutting the text.
    text.append(characters + 2 < width ? width - characters : 2, ' ');
    return text;
}

}  // namespace

void runHistory(const HistoryArgs& args, const StatePlaces& places, std::ostream& out) {
    HistoryPlace place = openHistoryPlace(places);
    // Notes go to the error stream, so they don't mix with a list that is piped elsewhere.
    for (const std::string& note : place.notes) std::cerr << toolPrefix << note << "\n";
    const std::string& folder = place.folder;
    if (folder.empty()) throw ToolError{status::badInput, toolText("history: no folder for it")};
    std::vector<HistoryEntry> entries = listHistory(folder);
    if (args.restore) {
        if (args.output.empty()) throw usageError(toolText("history --restore N needs -o FILE"));
        long long number = *args.restore;
        long long count = static_cast<long long>(entries.size());
        // The range is checked on the long long as given, before it becomes an index; with no
        // entries every number fails here.
        if (number < 1 || number > count)
            throw ToolError{
                status::badInput,
                count == 0
                    ? toolText("history: no session {number}; none are kept", {{"number", number}})
                : count == 1 ? toolText("history: no session {number}; 1 is the only one kept",
                                        {{"number", number}})
                             : toolText("history: no session {number}; they are 1 to {count}",
                                        {{"number", number}, {"count", count}})};
        const HistoryEntry& entry = entries[static_cast<size_t>(number - 1)];
        std::vector<uint8_t> bytes;
        // Only a whole store is a logo or film file; anything else would replace FILE with
        // less.
        if (!readHistoryStore(entry, bytes) || bytes.size() != storeFileSize)
            throw ToolError{status::badInput,
                            toolText("history: session {number} is not a whole store ({file})",
                                     {{"number", number}, {"file", printable(entry.storePath)}})};
        // The entry's store file is the source of these bytes, so the output name is checked
        // against it before anything is written.
        checkNotAnInput(args.output, {entry.storePath});
        writeOutput(args.output, bytes);
        return;
    }
    // Reached only without --restore, where an output file would have nothing to receive.
    if (!args.output.empty()) throw usageError(toolText("history: -o goes with --restore N"));
    if (entries.empty()) {
        out << toolText("No sessions kept in {folder}", {{"folder", printable(folder)}}) << "\n";
        return;
    }
    out << toolText("Sessions kept in {folder}, newest first:", {{"folder", printable(folder)}})
        << "\n";
    int number = 0;
    for (const HistoryEntry& entry : entries) {
        std::vector<uint8_t> bytes;
        // An unreadable store still gets a row; leaving it out would shift the numbers that
        // --restore takes.
        std::string holds = readHistoryStore(entry, bytes) ? whatItHolds(bytes, entry.info.filmMode)
                                                           : toolText("store missing");
        out << padded(std::to_string(++number), 4) << localTime(entry.info.started) << "  "
            << padded(entry.info.filmMode ? toolText("film") : toolText("logo"), 6)
            << padded(printable(howItEnded(entry.info)), 22) << padded(holds, 16)
            << printable(entry.info.folder) << "\n";
    }
}

}  // namespace qv::tool
