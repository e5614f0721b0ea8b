/*
 * Describes an EPROM image section by section, as text for people or as JSON for programs.
 * readImageFacts does all the analysis once: it cuts the image into sections, each with a logo
 * half and a film half, and records addresses, checksums and pictures in an ImageFacts. printImage
 * and writeImageJson only read that result, so both outputs agree on the facts, though the text is
 * translated and the JSON is not.
 */
#include "tool/image_info.h"

#include <algorithm>
#include <cstdio>

#include "batch/crc32.h"
#include "batch/image_command.h"
#include "batch/tool_files.h"
#include "eprom/image_unpack.h"
#include "eprom/map_labels.h"
#include "platform/printable.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

// Padded with zeros to eight upper case digits, so 0xABC becomes "00000ABC".
std::string crcText(uint32_t crc) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", crc);
    return text;
}

// "0-3 7": the numbers of the pictures that hold something.
std::string numberRanges(const std::vector<PictureFacts>& pictures) {
    std::vector<int> numbers;
    for (const PictureFacts& p : pictures)
        if (!p.empty()) numbers.push_back(p.picture.number);
    std::string text;
    // i is the start of a run and j its end. For 0, 1, 2, 3, 7 the first run ends at j = 3 and
    // gives "0-3", the next starts at i = 4 and gives "7".
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!text.empty()) text += ' ';
        text += std::to_string(numbers[i]);
        if (j > i) text += '-' + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

}  // namespace

ImageFacts readImageFacts(const std::string& path, EpromReadout readout, bool show) {
    // The readout is moved into facts, so from here on the image is read through facts.image and
    // no longer through the parameter.
    ImageFacts facts{path, std::move(readout), {}, 0};
    const EpromReadout& image = facts.image;
    size_t size = image.bytes.size();
    for (int p = 0; p < image.sectionCount(); ++p) {
        ImageFacts::Section section;
        section.number = p + 1;
        section.start = static_cast<long>(p) * sectionBytes;
        // Only the last section can come out short: an image of 40000 bytes has 40000 - 32768 =
        // 7232 bytes in its third. The subtraction is unsigned and relies on sectionCount() not
        // counting a section that starts past the end.
        section.bytes = std::min<size_t>(sectionBytes, size - static_cast<size_t>(section.start));
        section.erased = sectionErased(image, p);
        for (int h = 0; h < 2; ++h) {
            ImageFacts::Half& half = section.halves[h];
            half.start = section.start + static_cast<long>(halfBytes) * h;
            // The first half holds logos, the second the film; the flag picks the picture count
            // and the selection below.
            half.film = h == 1;
            std::vector<uint8_t> bytes = sectionHalf(image, p, h);
            half.crc = crc32(bytes.data(), bytes.size());
            // The checksum is taken before this, so an erased half still has one, but its pictures
            // stay empty and its bytes are never read as a store.
            if (section.erased) continue;
            PictureStore store = storeFromBytes(shownName(path), bytes);
            int count = half.film ? frameCount : PictureStore::planes;
            for (int n = 0; n < count; ++n)
                half.pictures.push_back(describePicture(
                    store, {half.film ? Selection::frame : Selection::logo, n}, show));
        }
        facts.sections.push_back(section);
    }
    // Taken over the image's own bytes, not over the halves, so it is the checksum of exactly what
    // the image holds.
    facts.crc = crc32(image.bytes.data(), size);
    return facts;
}

void printImage(const ImageFacts& facts, std::ostream& out) {
    const EpromReadout& image = facts.image;
    size_t size = image.bytes.size();
    // This is the chip's section count. The image may hold fewer, which is what sectionCount()
    // tells and the remark below reports.
    const int sections = image.type->sections;
    out << toolPlural("{file}: {format} image, {chip}: {n} section of 16 KiB, image {bytes} bytes",
                      "{file}: {format} image, {chip}: {n} sections of 16 KiB, image {bytes} bytes",
                      static_cast<unsigned long long>(sections),
                      {{"file", printable(shownName(facts.path))},
                       {"format", toolText(namesOf(image.format).shown)},
                       {"chip", image.type->name},
                       {"bytes", size}});
    if (!image.wholeChip())
        out << toolText(" ({count} of its sections; the rest is not in the image)",
                        {{"count", image.sectionCount()}});
    out << "\n";
    for (const ImageNote& note : image.notes) out << "  " << note.shown << "\n";
    for (const ImageFacts::Section& s : facts.sections) {
        // The end address is inclusive and that of a full section, so the second one runs from
        // 16384 to 32767. For a short last section it lies beyond the image, and the line after it
        // says how many bytes are real.
        out << sectionLabel(s.number) << "  " << imageAddress(s.start, size) << "-"
            << imageAddress(s.start + sectionBytes - 1, size)
            << (s.erased ? "  " + toolText("erased (0xFF)") : "");
        if (s.bytes < static_cast<size_t>(sectionBytes))
            out << "  "
                << toolPlural("only {n} byte, the rest shown as 0xFF",
                              "only {n} bytes, the rest shown as 0xFF", s.bytes);
        out << "\n";
        for (const ImageFacts::Half& h : s.halves) {
            std::string held = numberRanges(h.pictures);
            // Erased is tested first: such a half has no pictures and would otherwise be shown as
            // "empty", which is kept for a half that was read but holds nothing.
            std::string content = s.erased       ? "-"
                                  : held.empty() ? toolText("empty")
                                  : h.film       ? toolText("frames {numbers}", {{"numbers", held}})
                                                 : toolText("logos {numbers}", {{"numbers", held}});
            out << "  " << imageAddress(h.start, size) << "-"
                << imageAddress(h.start + halfBytes - 1, size) << "  " << halfLabel(h.film)
                << "crc32 " << crcText(h.crc) << "  " << content << "\n";
            // Looking at the first picture is enough, because readImageFacts describes all of them
            // with the same show flag. The pictures test must come first, as an erased half has
            // none to look at.
            if (!h.pictures.empty() && !h.pictures[0].rows.empty())
                for (const PictureFacts& p : h.pictures) printPicture(p, out);
        }
    }
    out << imageLabel() << imageAddress(0, size) << "-"
        << imageAddress(static_cast<long>(size) - 1, size) << "  crc32 " << crcText(facts.crc)
        << "\n";
}

// Field names, the kinds and the notes stay in English whatever the user's language, and the path
// is written as given rather than in its shown form. An erased half keeps its place with an empty
// pictures array, so a section has two halves in either case.
void writeImageJson(const ImageFacts& facts, JsonWriter& json) {
    const EpromReadout& image = facts.image;
    json.beginObject();
    json.key("type").value("eprom-image");
    json.key("path").value(facts.path);
    json.key("encoding").value(namesOf(image.format).json);
    json.key("eprom").value(image.type->name);
    json.key("bytes").value(image.bytes.size());
    json.key("crc32").value(crcText(facts.crc));
    json.key("notes").beginArray();
    for (const ImageNote& note : image.notes) json.value(note.english);
    json.endArray();
    json.key("sections").beginArray();
    for (const ImageFacts::Section& s : facts.sections) {
        json.beginObject();
        json.key("number").value(s.number);
        json.key("start").value(static_cast<int64_t>(s.start));
        json.key("bytes").value(s.bytes);
        json.key("erased").value(s.erased);
        json.key("halves").beginArray();
        for (const ImageFacts::Half& h : s.halves) {
            json.beginObject();
            json.key("kind").value(h.film ? "film" : "logos");
            json.key("start").value(static_cast<int64_t>(h.start));
            json.key("crc32").value(crcText(h.crc));
            json.key("pictures").beginArray();
            for (const PictureFacts& p : h.pictures) writePictureJson(p, json);
            json.endArray();
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

}  // namespace qv::tool
