/*
 * Loads one section's logo or film half from an EPROM image into the store, and decides whether a
 * file name stands for such a section. loadImageSection reports each outcome as a status with a
 * message, and touches the store only after its checks have passed. sectionNamedOrHeld goes by the
 * name first, then by the file's first bytes and its size.
 */
#include "app/image_section_load.h"

#include "app/open_failure.h"
#include "eprom/file_content.h"
#include "eprom/image_reader.h"
#include "eprom/image_unpack.h"
#include "files/picture_signature.h"
#include "model/store_layout.h"
#include "platform/translation.h"

namespace qv {

SectionLoad loadImageSection(Editor& e, const ImageSection& section) {
    std::string name = e.files.resolve(section.image);
    int error = 0;
    InputFile file = e.files.tryOpen(name, error);
    if (!file.isOpen()) return {SectionLoad::failed, openFailureText(e, name, error)};
    ImageInput input{[&](uint8_t* into, size_t count) { return file.readSome(into, count); },
                     file.remaining()};
    EpromReadout image;
    try {
        image = readEpromImage(input, {.named = formatNamed(name)});
    } catch (const ImageError& fault) {
        // A fault with a line number above 0 can be located, so the message names the line.
        if (fault.line > 0)
            return {SectionLoad::failed,
                    tr("Abbild fehlerhaft, Zeile") + " " + std::to_string(fault.line)};
        // A size that fits no chip is a failure only if the section was named; otherwise the
        // result is notAnImage, which callers can tell apart.
        bool binary = fault.kind == ImageError::notAChipSize || fault.kind == ImageError::tooLarge;
        return {binary && !section.named ? SectionLoad::notAnImage : SectionLoad::failed,
                tr("Kein EPROM-Abbild")};
    }
    int sections = image.sectionCount();
    std::string count = std::to_string(section.section) + "/" + std::to_string(sections);
    // Sections count from 1, and the index passed to sectionHalf below relies on this check.
    if (section.section < 1 || section.section > sections)
        return {SectionLoad::failed, tr("Kein Abschnitt") + " " + count};
    std::vector<uint8_t> bytes = sectionHalf(image, section.section - 1, section.film ? 1 : 0);
    // A section's half is a store's bytes, whatever they hold.
    unpackStore(bytes.data(), e.model.store);
    return {SectionLoad::loaded, tr("Abschnitt") + " " + count};
}

std::optional<ImageSection> sectionNamedOrHeld(Editor& e, const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::optional<ImageSection> section = imageSectionOf(name);
    if (section) return section;
    int error = 0;
    InputFile file = e.files.tryOpen(e.files.resolve(name), error);
    if (!file.isOpen()) return std::nullopt;
    std::vector<uint8_t> head(contentHeadBytes);
    size_t used = 0;
    try {
        used = file.readUpTo(head.data(), head.size());
    } catch (const FileError&) {
        return std::nullopt;
    }
    head.resize(used);
    // A picture is never read as a binary image, whatever its size.
    if (!pictureFormatOf(head.data(), head.size()).empty()) return std::nullopt;
    // The bytes already read are added back, as remaining() no longer counts them; a negative
    // value means the size is unknown and becomes -1.
    long long size = file.remaining() >= 0 ? file.remaining() + static_cast<long long>(used) : -1;
    if (contentOf(head, size, name) != FileContent::image) return std::nullopt;
    // Stands for section 1 with film and named both false, so loadImageSection may still answer
    // notAnImage.
    return ImageSection{name, 1, false, false};
}

}  // namespace qv
