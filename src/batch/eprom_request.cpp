/*
 * Turns an eprom request into the bytes to be written, in the format asked for. The pairs come
 * from the manifest or from the list of files, the output name is checked against the inputs, and
 * only then is the image composed and, for the two text formats, converted.
 */
#include "batch/eprom_request.h"

#include "batch/hex_formats.h"
#include "batch/tool_error.h"
#include "eprom/eprom_image.h"
#include "eprom/eprom_types.h"
#include "eprom/image_reader.h"
#include "platform/tool_text.h"

namespace qv::tool {

EpromOutput makeEprom(const EpromRequest& a) {
    if (a.manifest.empty() && a.files.empty())
        throw usageError(toolText("eprom: name the files (LOGO FILM ...) or a --manifest"));
    // Looked up by section count to reach the table's own entry, whose name is used from here on.
    const EpromType* type = epromTypeWithSections(sectionsOfType(a.type));
    if (!type) throw unknownType(a.type);
    std::vector<EpromSection> sections;
    if (!a.manifest.empty()) {
        // Checked before the manifest is read; the files it names are known only afterwards, so a
        // second check follows below.
        checkNotAnInput(a.output, {a.manifest});
        sections = readManifest(a.manifest);
    } else {
        // The loop below takes two names at a time and would run past the end on an odd count.
        if (a.files.size() % 2 != 0)
            throw usageError(
                toolText("eprom: files come in pairs, a logo file then a film file; {count} given",
                         {{"count", a.files.size()}}));
        for (size_t i = 0; i < a.files.size(); i += 2)
            sections.push_back({a.files[i], a.files[i + 1]});
    }
    std::vector<std::string> inputs;
    if (!a.manifest.empty()) inputs.push_back(a.manifest);
    for (const EpromSection& s : sections)
        for (const std::string& name : {s.logo, s.film})
            if (!name.empty()) inputs.push_back(name);
    checkNotAnInput(a.output, inputs);
    EpromOutput out;
    // The chip as the table spells it, whatever the case typed.
    out.image = composeEprom(type->name, sections, !a.noFill);
    std::string text;
    ImageFormat format = formatOfOption(a.format);
    if (format == ImageFormat::intelHex)
        text = toIntelHex(out.image.bytes);
    else if (format == ImageFormat::sRecords)
        text = toSRecords(out.image.bytes, std::string("quenvard ") + type->name);
    // Text stays empty for the binary format, which passes the image on unchanged.
    if (text.empty()) {
        out.bytes = out.image.bytes;
    } else {
        out.bytes.assign(text.begin(), text.end());
        out.kind = OutputKind::text;
    }
    return out;
}

}  // namespace qv::tool
