#include "tool/image_info.h"

#include <algorithm>
#include <cstdio>

#include "batch/crc32.h"
#include "batch/image_command.h"
#include "batch/tool_files.h"
#include "eprom/image_unpack.h"
#include "platform/printable.h"

namespace qv::tool {
namespace {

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
    ImageFacts facts{path, std::move(readout), {}, 0};
    const EpromReadout& image = facts.image;
    size_t size = image.bytes.size();
    for (int p = 0; p < image.sectionCount(); ++p) {
        ImageFacts::Section section;
        section.number = p + 1;
        section.start = static_cast<long>(p) * sectionBytes;
        section.bytes = std::min<size_t>(sectionBytes, size - static_cast<size_t>(section.start));
        section.erased = sectionErased(image, p);
        for (int h = 0; h < 2; ++h) {
            ImageFacts::Half& half = section.halves[h];
            half.start = section.start + static_cast<long>(halfBytes) * h;
            half.film = h == 1;
            std::vector<uint8_t> bytes = sectionHalf(image, p, h);
            half.crc = crc32(bytes.data(), bytes.size());
            if (section.erased) continue;
            PictureStore store = storeFromBytes(shownName(path), bytes);
            int count = half.film ? frameCount : PictureStore::planes;
            for (int n = 0; n < count; ++n)
                half.pictures.push_back(describePicture(
                    store, {half.film ? Selection::frame : Selection::logo, n}, show));
        }
        facts.sections.push_back(section);
    }
    facts.crc = crc32(image.bytes.data(), size);
    return facts;
}

void printImage(const ImageFacts& facts, std::ostream& out) {
    const EpromReadout& image = facts.image;
    size_t size = image.bytes.size();
    out << printable(shownName(facts.path)) << ": " << namesOf(image.format).shown << " image, "
        << image.type->name << ": " << image.type->sections
        << (image.type->sections == 1 ? " section" : " sections") << " of 16 KiB, image " << size
        << " bytes";
    if (!image.wholeChip())
        out << " (" << image.sectionCount() << " of its sections; the rest is not in the image)";
    out << "\n";
    for (const std::string& note : image.notes) out << "  " << note << "\n";
    for (const ImageFacts::Section& s : facts.sections) {
        out << "section " << s.number << "  " << imageAddress(s.start, size) << "-"
            << imageAddress(s.start + sectionBytes - 1, size)
            << (s.erased ? "  erased (0xFF)" : "");
        if (s.bytes < static_cast<size_t>(sectionBytes))
            out << "  only " << s.bytes << " bytes, the rest shown as 0xFF";
        out << "\n";
        for (const ImageFacts::Half& h : s.halves) {
            std::string held = numberRanges(h.pictures);
            std::string content = s.erased       ? "-"
                                  : held.empty() ? "empty"
                                                 : (h.film ? "frames " : "logos ") + held;
            out << "  " << imageAddress(h.start, size) << "-"
                << imageAddress(h.start + halfBytes - 1, size)
                << (h.film ? "  film   " : "  logos  ") << "crc32 " << crcText(h.crc) << "  "
                << content << "\n";
            if (!h.pictures.empty() && !h.pictures[0].rows.empty())
                for (const PictureFacts& p : h.pictures) printPicture(p, out);
        }
    }
    out << "image    " << imageAddress(0, size) << "-"
        << imageAddress(static_cast<long>(size) - 1, size) << "  crc32 " << crcText(facts.crc)
        << "\n";
}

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
    for (const std::string& note : image.notes) json.value(note);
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
