/*
 * Builds an EPROM image from pairs of logo and film files and describes it as text. readManifest
 * turns a manifest into the list of pairs, composeEprom reads the files through ToolSources and
 * gathers the image's bytes, and layoutMap prints addresses and checksums from the result. An
 * empty name is passed through all three steps as the sign of an erased half. Bad input ends the
 * work with an exception that carries a message for the user.
 */
#include "batch/eprom_compose.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "batch/crc32.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "eprom/eprom_types.h"
#include "eprom/map_labels.h"
#include "model/store_layout.h"
#include "platform/printable.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr uint8_t erased = 0xFF;
// A manifest's name for a half left erased.
constexpr const char* erasedHalf = "-";
// From this address on, four hex digits no longer suffice. An image of exactly this size still
// ends at $FFFF, so only a larger one is shown with five.
constexpr int wideAddressFrom = 0x10000;
constexpr const char* blanks = " \t\v\f\r";
// A manifest is the pairs of the largest EPROM and their comments: more is a mistake.
constexpr long long maxManifestBytes = 1 << 20;
constexpr size_t manifestPiece = 64 << 10;

// The tool's inputs, any file or standard input, refused aloud when short; no name is a half
// left erased.
class ToolSources : public EpromSources {
  public:
    // The buffer must have room for storeFileSize bytes. Just that many are taken from the start
    // of the file, and anything after them is ignored.
    void read(const std::string& path, uint8_t* into) override {
        if (path.empty()) {
            std::fill(into, into + storeFileSize, erased);
            return;
        }
        std::vector<uint8_t> bytes = readStoreInput(path).bytes;
        if (bytes.size() < static_cast<size_t>(storeFileSize))
            throw inputError(shownName(path), byteCount(static_cast<long long>(bytes.size())),
                             toolText("a logo or film file has at least 8192 bytes"));
        std::copy(bytes.begin(), bytes.begin() + storeFileSize, into);
    }
};

std::string address(long value, bool wide) {
    char text[16];
    std::snprintf(text, sizeof text, wide ? "$%05lX" : "$%04lX", value);
    return text;
}

std::string crcText(const uint8_t* data, size_t size) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", crc32(data, size));
    return text;
}

// The line's words, between blanks and tabs.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> found;
    size_t at = 0;
    while ((at = line.find_first_not_of(blanks, at)) != std::string::npos) {
        // The last word has no blank after it; the search then gives npos, which is cut to the
        // line's end so that the next search finds nothing and the loop stops.
        size_t end = std::min(line.find_first_of(blanks, at), line.size());
        found.push_back(line.substr(at, end - at));
        at = end;
    }
    return found;
}

}  // namespace

// Lines are gathered byte by byte across pieces, so a line may straddle two reads. Blank and
// comment lines are counted too, which keeps the numbers in the messages equal to those in the
// user's editor.
std::vector<EpromSection> readManifest(const std::string& path) {
    const std::string name = shownName(path);
    InputFile file = openInput(path);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::vector<EpromSection> sections;
    // Handles one line without its newline; the line is taken by value so that it can be trimmed.
    auto take = [&](std::string line, int number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> names = words(line);
        // A "#" counts only at the start of the first word. In "a.bin b.bin # note" it is a third
        // name, and the line is refused with 4 names found.
        if (names.empty() || names[0][0] == '#') return;
        if (names.size() != 2)
            throw inputError(
                name, toolText("line {line}", {{"line", number}}),
                toolPlural("expected a logo file and a film file, found {n} name",
                           "expected a logo file and a film file, found {n} names", names.size()));
        // Tested before the pair is added, so a manifest with exactly the largest EPROM's number
        // of pairs passes and comments after them do no harm.
        if (static_cast<int>(sections.size()) == largestEprom.sections)
            throw inputError(
                name, toolText("line {line}", {{"line", number}}),
                toolText("more than {count} pairs of files; the largest EPROM, the "
                         "{chip}, holds {count} sections of 16 KiB",
                         {{"count", largestEprom.sections}, {"chip", largestEprom.name}}));
        auto fromFolder = [&](const std::string& half) {
            // Only a bare "-" means erased; "./-" is taken as a file's name.
            if (half == erasedHalf) return std::string();
            std::filesystem::path p(half);
            // With no folder in the manifest's own path the name is left as written, relative to
            // the current folder.
            return p.is_absolute() || folder.empty() ? half : (folder / p).string();
        };
        sections.push_back({fromFolder(names[0]), fromFolder(names[1])});
    };
    // Read a piece at a time, each line taken as it ends: the pairs past the largest EPROM's
    // are refused before the rest is read.
    std::vector<uint8_t> piece(manifestPiece);
    std::string line;
    int number = 1;
    long long total = 0;
    try {
        while (size_t n = file.readSome(piece.data(), piece.size())) {
            total += static_cast<long long>(n);
            // Tested before the piece is parsed, which also bounds a line that never ends. Exactly
            // 1 MiB is still accepted.
            if (total > maxManifestBytes)
                throw inputError(name, moreThanBytes(maxManifestBytes), toolText("too large"));
            for (size_t i = 0; i < n; ++i) {
                if (piece[i] != '\n') {
                    line += static_cast<char>(piece[i]);
                    continue;
                }
                take(line, number++);
                line.clear();
            }
        }
    } catch (const FileError& e) {
        // The error itself holds only a code, so the manifest's name is added here.
        throw inputError(name, fileErrorReason(e.code));
    }
    // The last line may lack its newline; without this its pair would be lost.
    if (!line.empty()) take(line, number);
    if (sections.empty()) throw inputError(name, toolText("no pairs of files"));
    return sections;
}

// Takes the pairs in order from address 0. Their number is checked before any file is read, so too
// long a list fails at once.
EpromImage composeEprom(const std::string& type, const std::vector<EpromSection>& sections,
                        bool fill) {
    EpromImage image;
    image.typeName = type;
    image.sectionCount = sectionsOfType(type);
    image.sections = sections;
    if (static_cast<int>(sections.size()) > image.sectionCount)
        throw ToolError{status::badInput,
                        toolPlural("{chip} holds {n} section of 16 KiB; {given} given",
                                   "{chip} holds {n} sections of 16 KiB; {given} given",
                                   static_cast<unsigned long long>(image.sectionCount),
                                   {{"chip", type},
                                    {"given", toolPlural("{n} pair of files", "{n} pairs of files",
                                                         sections.size())}})};
    image.bytes.reserve(static_cast<size_t>(sectionBytes) * image.sectionCount);
    ToolSources sources;
    // The image arrives in runs of bytes, in address order, and each is appended to what came
    // before.
    composeEpromImage(sections, sources, [&](const uint8_t* bytes, size_t count) {
        image.bytes.insert(image.bytes.end(), bytes, bytes + count);
    });
    // Without fill the image stops after the given pairs, and layoutMap then lists just those
    // sections.
    if (fill) image.bytes.resize(static_cast<size_t>(sectionBytes) * image.sectionCount, erased);
    return image;
}

std::string layoutMap(const EpromImage& image) {
    bool wide = image.bytes.size() > static_cast<size_t>(wideAddressFrom);
    // Counted from the bytes, not from the chip's size, so that no checksum reads past the end of
    // an unfilled image.
    int sections = static_cast<int>(image.bytes.size()) / sectionBytes;
    std::string out = toolPlural("{chip}: {n} section of 16 KiB, image {bytes} bytes",
                                 "{chip}: {n} sections of 16 KiB, image {bytes} bytes",
                                 static_cast<unsigned long long>(image.sectionCount),
                                 {{"chip", image.typeName}, {"bytes", image.bytes.size()}}) +
                      "\n";
    for (int p = 0; p < sections; ++p) {
        long start = static_cast<long>(sectionBytes) * p;
        // Sections beyond the given pairs exist only as filling and have no entry in
        // image.sections, so their names must not be looked up.
        bool used = p < static_cast<int>(image.sections.size());
        // Judged by the names alone: a section read from files full of 0xFF is not marked as
        // erased.
        bool erasedSection =
            !used || (image.sections[p].logo.empty() && image.sections[p].film.empty());
        // Counted from 1, as the editor's prompts count them.
        out += sectionLabel(p + 1) + "  " + address(start, wide) + "-" +
               address(start + sectionBytes - 1, wide) +
               (erasedSection ? "  " + toolText("erased (0xFF)") : "") + "\n";
        for (int half = 0; half < 2; ++half) {
            // The logo is the lower half and the film the upper. For the second section, start is
            // $4000 and the film half is $6000-$7FFF.
            long from = start + static_cast<long>(halfBytes) * half;
            static const std::string none;
            const std::string& name = !used       ? none
                                      : half == 0 ? image.sections[p].logo
                                                  : image.sections[p].film;
            out += "  " + address(from, wide) + "-" + address(from + halfBytes - 1, wide) + "  " +
                   halfLabel(half != 0) + "crc32 " + crcText(image.bytes.data() + from, halfBytes) +
                   "  ";
            out += name.empty() ? std::string(erasedHalf) : printable(name);
            out += "\n";
        }
    }
    out += imageLabel() + address(0, wide) + "-" +
           address(static_cast<long>(image.bytes.size()) - 1, wide) + "  crc32 " +
           crcText(image.bytes.data(), image.bytes.size()) + "\n";
    return out;
}

}  // namespace qv::tool
