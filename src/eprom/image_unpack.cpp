/*
 * Splits an image into a logo file and a film file per section and writes the manifest that puts
 * them together again, all in memory. unpackImage() walks the sections in order, skips erased
 * ones, and cuts the others with sectionHalf(). Names given by the caller pass through plainName()
 * before use. Each section also leaves a pair of names, and these pairs become the manifest once
 * the loop knows which section was the last in use.
 */
#include "eprom/image_unpack.h"

#include <algorithm>
#include <cstdio>

#include "eprom/map_labels.h"
#include "platform/tool_text.h"

namespace qv {
namespace {

constexpr uint8_t erased = 0xFF;
// Stands in a manifest line where a file name would, which is why plainName() refuses it as a
// name.
constexpr const char* erasedHalf = "-";

// Sections count from 0 in the code and from 1 in names: section 0 gives SECTION01.LGO and
// SECTION01.FLM.
std::string defaultName(int section, int half) {
    char text[32];
    std::snprintf(text, sizeof text, "SECTION%02d.%s", section + 1, half == 0 ? "LGO" : "FLM");
    return text;
}

// Changes ASCII letters only; other bytes, such as those of UTF-8 characters, stay as they are.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The name's last component; refused where it is none or could be read as something else.
std::string plainName(const std::string& given) {
    // Only '/' separates here, and a name ending in it leaves an empty component, refused below.
    size_t slash = given.find_last_of('/');
    std::string name = slash == std::string::npos ? given : given.substr(slash + 1);
    bool control = std::any_of(name.begin(), name.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // A manifest line is two names with a space between and '#' starts its comments, so a name
    // with a space or a leading '#' would not read back. The empty test comes first, which keeps
    // name[0] meaningful.
    if (name.empty() || name == "." || name == ".." || name == erasedHalf || control ||
        name.find(' ') != std::string::npos || name[0] == '#')
        throw UnpackError{
            toolText("\"{name}\": no file name to write a section to", {{"name", given}})};
    // Written beside the sections' files, the manifest would take a half's place and list
    // itself.
    if (upper(name) == unpackManifestName)
        throw UnpackError{toolText(
            "\"{name}\": the manifest's own name, no section's file takes it", {{"name", given}})};
    return name;
}

// The image's name in a comment: one line, whatever it holds.
std::string commentSafe(std::string s) {
    // A line break in the name would end the comment and leave the rest as a manifest line of its
    // own.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return s;
}

// A name as a shell word, so that the command in the comment can be pasted as it stands.
std::string shellWord(const std::string& s) {
    bool plain = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-' || c == '+' || c == '/';
    });
    if (plain && s[0] != '-') return s;
    std::string quoted = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and the quoting reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    return quoted + "'";
}

// The rebuilt image goes beside, not over, the one read: IMG.HEX gives IMG-AGAIN.HEX.
std::string rebuiltName(const std::string& image) {
    size_t dot = image.find_last_of('.');
    // A dot in first place starts the name rather than an extension: .HEX gives .HEX-AGAIN.
    if (dot == std::string::npos || dot == 0) return image + "-AGAIN";
    return image.substr(0, dot) + "-AGAIN" + image.substr(dot);
}

std::string rebuildFormat(ImageFormat format) {
    if (format == ImageFormat::binary) return "";
    return std::string(" --format ") + namesOf(format).option;
}

}  // namespace

// Starts from a full half of 0xFF and copies over it what the image holds. With 20000 bytes,
// section 1 half 0 starts at 16384 and gets 3616 of them; half 1 starts at 24576, past the end,
// and stays 0xFF.
std::vector<uint8_t> sectionHalf(const EpromReadout& image, int section, int half) {
    std::vector<uint8_t> out(halfBytes, erased);
    size_t from =
        static_cast<size_t>(section) * sectionBytes + static_cast<size_t>(half) * halfBytes;
    // Without this test the subtraction below would wrap round for a half past the end.
    if (from < image.bytes.size()) {
        size_t count = std::min<size_t>(halfBytes, image.bytes.size() - from);
        std::copy_n(image.bytes.begin() + static_cast<long>(from), count, out.begin());
    }
    return out;
}

// A short last section is judged by the bytes it holds. The section must start within the image,
// or the range would run backwards; unpackImage() keeps below sectionCount().
bool sectionErased(const EpromReadout& image, int section) {
    size_t from = static_cast<size_t>(section) * sectionBytes;
    size_t to = std::min(image.bytes.size(), from + sectionBytes);
    return std::all_of(image.bytes.begin() + static_cast<long>(from),
                       image.bytes.begin() + static_cast<long>(to),
                       [](uint8_t b) { return b == erased; });
}

UnpackedImage unpackImage(const EpromReadout& image, const UnpackOptions& options) {
    UnpackedImage out;
    for (const ImageNote& note : image.notes) out.report.push_back(note.shown);
    int sections = image.sectionCount();
    size_t size = image.bytes.size();
    std::vector<SectionNames> lines;
    int lastUsed = -1;
    bool padded = false;
    for (int p = 0; p < sections; ++p) {
        long start = static_cast<long>(p) * sectionBytes;
        std::string where = sectionLabel(p + 1) + "  " + imageAddress(start, size) + "-" +
                            imageAddress(start + sectionBytes - 1, size) + "  ";
        size_t held = std::min<size_t>(sectionBytes, size - static_cast<size_t>(start));
        std::string shortNote;
        if (held < sectionBytes)
            shortNote = toolText(", only {held} of {bytes} bytes in the image",
                                 {{"held", held}, {"bytes", sectionBytes}});
        if (sectionErased(image, p)) {
            out.report.push_back(where + toolText("erased (0xFF), skipped") + shortNote);
            // An erased section still takes a line, so the pairs after it keep their place in the
            // order.
            lines.push_back({erasedHalf, erasedHalf});
            continue;
        }
        SectionNames names;
        for (int half = 0; half < 2; ++half) {
            std::string given;
            if (p < static_cast<int>(options.names.size()))
                given = half == 0 ? options.names[p].logo : options.names[p].film;
            std::string name = given.empty() ? defaultName(p, half) : plainName(given);
            std::vector<uint8_t> bytes = sectionHalf(image, p, half);
            // Names differing only in letter case count as one file. Equal bytes share the first
            // file under its first spelling; different bytes are refused, as one would overwrite
            // the other.
            auto same = std::find_if(out.files.begin(), out.files.end(),
                                     [&](const auto& f) { return upper(f.name) == upper(name); });
            if (same == out.files.end())
                out.files.push_back({name, std::move(bytes)});
            else if (same->bytes != bytes)
                throw UnpackError{toolText(
                    "{name}: named for two halves that differ (the second in section {number})",
                    {{"name", name}, {"number", p + 1}})};
            else
                name = same->name;
            (half == 0 ? names.logo : names.film) = name;
        }
        // Set only for a section that is written out; a short erased one has no file to pad.
        if (!shortNote.empty()) padded = true;
        out.report.push_back(
            where + names.logo + " " + names.film +
            (shortNote.empty() ? "" : shortNote + toolText(", written padded with 0xFF")));
        lines.push_back(names);
        lastUsed = p;
    }
    // A whole chip's erased sections at the end are the fill the rebuild adds; an image
    // shorter than its chip is rebuilt without fill, so they are listed.
    bool whole = image.wholeChip();
    // With four sections and the last used at index 1, a whole chip keeps two lines. A wholly
    // erased chip has lastUsed -1 and still keeps one, so the manifest is never without a pair.
    size_t kept = whole ? static_cast<size_t>(std::max(lastUsed + 1, 1)) : lines.size();
    lines.resize(kept);

    // The type must be set here, though wholeChip() copes without one.
    std::string type = image.type->name;
    // The name is made safe before it is quoted, since quotes would keep a line break and the
    // command must stay on one comment line.
    std::string rebuild = "quenvard-tool eprom --type " + type + (whole ? "" : " --no-fill") +
                          rebuildFormat(image.format) + " --manifest " + unpackManifestName +
                          " -o " + shellWord(commentSafe(rebuiltName(options.imageName)));
    std::string& m = out.manifest;
    m += "# The sections of " + commentSafe(options.imageName) + " (" + type + ", " +
         namesOf(image.format).shown + "), one \"LOGO FILM\" pair a line; - is an erased half.\n";
    if (padded)
        m += "# Its last section was short; this builds the image with it padded with 0xFF:\n";
    else
        m += "# The chip's bytes again, every one:\n";
    m += "#   " + rebuild + "\n";
    for (const SectionNames& line : lines) m += line.logo + " " + line.film + "\n";
    out.report.push_back(std::string(unpackManifestName) + ": " + rebuild);
    return out;
}

}  // namespace qv
