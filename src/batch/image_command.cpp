/*
 * Reads a chip image from a file or an open input, and unpacks one into a folder of files with a
 * manifest. Unpacking has two stages: prepareUnpack reads, checks and builds everything in memory,
 * then runUnpack makes the folder, writes the files and prints the report. Faults of the image
 * reader and the unpacker become input errors under the name of the file concerned.
 */
#include "batch/image_command.h"

#include <algorithm>
#include <filesystem>

#include "batch/eprom_compose.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "batch/unpack_output.h"
#include "eprom/image_name.h"
#include "eprom/image_unpack.h"
#include "platform/printable.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

// Null means that no chip was named; a name that matches no chip throws, so callers can tell the
// two apart.
const EpromType* typeNamed(const std::string& type) {
    if (type.empty()) return nullptr;
    const EpromType* named = epromTypeWithSections(sectionsOfType(type));
    if (!named) throw unknownType(type);
    return named;
}

}  // namespace

EpromReadout readImageInput(const ImageInput& input, const std::string& path,
                            const std::string& type) {
    const EpromType* named = typeNamed(type);
    try {
        return readEpromImage(input, {.type = named, .named = formatNamed(path)});
    } catch (const ImageError& e) {
        std::string reason = e.message;
        // The hint goes with the size fault alone, which naming the chip can settle.
        if (e.kind == ImageError::notAChipSize) reason += toolText("; --type names the chip");
        throw inputError(shownName(path), reason);
    } catch (const FileError& e) {
        throw inputError(shownName(path), fileErrorReason(e.code));
    }
}

EpromReadout readImageFile(const std::string& path, const std::string& type) {
    InputFile file = openInput(path);
    // The callback refers to the local file, so it is valid only during this call.
    return readImageInput(
        {[&](uint8_t* into, size_t count) { return file.readSome(into, count); }, file.remaining()},
        path, type);
}

UnpackResult prepareUnpack(const UnpackArgs& a) {
    // Called for its throw: an unknown chip is refused before the names file or the image is
    // opened.
    typeNamed(a.type);
    UnpackOptions options;
    // Standard input has no file name, so imageName then keeps its default.
    if (a.image != standardStream)
        options.imageName = std::filesystem::path(a.image).filename().string();
    if (!a.names.empty())
        for (const EpromSection& pair : readManifest(a.names))
            options.names.push_back({pair.logo, pair.film});
    EpromReadout image = readImageFile(a.image, a.type);
    UnpackedImage unpacked;
    try {
        unpacked = unpackImage(image, options);
    } catch (const UnpackError& e) {
        // A fault found while unpacking is charged to the names file, not to the image.
        throw inputError(shownName(a.names), e.message);
    }
    // The manifest joins the list before the target checks, so it is checked and written like the
    // other files.
    unpacked.files.push_back({unpackManifestName, std::vector<uint8_t>(unpacked.manifest.begin(),
                                                                       unpacked.manifest.end())});

    std::filesystem::path folder(a.folder);
    std::vector<std::string> inputs{a.image};
    if (!a.names.empty()) inputs.push_back(a.names);
    // This check does not look at force, so even a forced run cannot write over its own image or
    // names file.
    for (const UnpackedFile& file : unpacked.files)
        checkNotAnInput((folder / file.name).string(), inputs);
    checkUnpackTargets(a.folder, unpacked.files, a.force);
    UnpackResult result;
    result.files = std::move(unpacked.files);
    const auto sections = static_cast<unsigned long long>(image.sectionCount());
    TextValues values{{"file", printable(shownName(a.image))},
                      {"format", toolText(namesOf(image.format).shown)},
                      {"chip", image.type->name}};
    result.report =
        (image.typeFromSize
             ? toolPlural("{file}: {format}, {chip} by its size, {n} section",
                          "{file}: {format}, {chip} by its size, {n} sections", sections, values)
             : toolPlural("{file}: {format}, {chip}, {n} section",
                          "{file}: {format}, {chip}, {n} sections", sections, values)) +
        "\n";
    for (const std::string& line : unpacked.report) result.report += line + "\n";
    return result;
}

void runUnpack(const UnpackArgs& a, std::ostream& out) {
    UnpackResult result = prepareUnpack(a);
    std::filesystem::path folder(a.folder);
    std::error_code ec;
    // The folders this run makes, the deepest first: they go again when nothing is written.
    std::vector<std::filesystem::path> made;
    // Climbs until a folder exists or the path runs out, as a relative path's last parent is
    // empty. With only "a" present, "a/b/c" yields "a/b/c" and then "a/b", the order in which they
    // can be removed.
    for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, ec);
         p = p.parent_path())
        made.push_back(p);
    if (!made.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            throw inputError(
                a.folder, toolText("cannot make the folder: {reason}", {{"reason", ec.message()}}));
    }
    FileSystem files;
    try {
        writeUnpacked(files, a.folder, result.files);
    } catch (const ToolError&) {
        // Only empty folders are removed.
        for (const std::filesystem::path& p : made) std::filesystem::remove(p, ec);
        // Removal reports into ec instead of throwing, so the caller gets the write's own error.
        throw;
    }
    // Printed after the write, so the report never announces files that failed to be written.
    out << result.report;
}

}  // namespace qv::tool
