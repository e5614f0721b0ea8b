/*
 * Tells what logo and film files, font sets and EPROM images hold, as text or as one JSON
 * document. runInfo takes the paths in turn: a name that leads to a font set is read from there,
 * while another is opened once and its first bytes, kept in OpenedFile, help decide between an
 * EPROM image and a store file. The kept bytes then go to the chosen reader, so that a pipe needs
 * no rewinding. Reading fills a facts struct first; the text and the JSON are two renderings of
 * the same facts.
 */
#include "tool/info.h"

#include "batch/image_command.h"
#include "batch/index_picture.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "eprom/file_content.h"
#include "eprom/image_name.h"
#include "files/store_file.h"
#include "platform/path.h"
#include "platform/printable.h"
#include "platform/tool_text.h"
#include "tool/font_set_info.h"
#include "tool/image_info.h"
#include "tool/json_writer.h"

namespace qv::tool {
namespace {

// Shades 0..3 as text, lightest first.
constexpr char shadeMarks[] = ".-+#";

}  // namespace

// Scale 1 makes one pixel of the drawing one cell, so the shades and the rows come from the same
// rendering. Pixel values index used and shadeMarks, so they must be 0..3. Walking used upwards
// gives each shade once, in ascending order: pixels 3, 0, 3 yield {0, 3}.
PictureFacts describePicture(const PictureStore& store, Selection picture, bool show) {
    IndexPicture drawn = renderStore(store, picture, 1);
    bool used[4] = {};
    for (uint8_t s : drawn.pixels) used[s] = true;
    PictureFacts facts{picture, {}, {}};
    for (int s = 0; s < 4; ++s)
        if (used[s]) facts.shades.push_back(s);
    if (show)
        for (int y = 0; y < drawn.height; ++y) {
            // Cells 0, 0, 3 become "..#", from the left; the rows go from the top down.
            std::string row;
            for (int x = 0; x < drawn.width; ++x)
                row += shadeMarks[drawn.pixels[y * drawn.width + x]];
            facts.rows.push_back(row);
        }
    return facts;
}

void printPicture(const PictureFacts& p, std::ostream& out) {
    std::string shades;
    for (int s : p.shades) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + to_string().
        if (!shades.empty()) shades += ' ';
        shades += std::to_string(s);
    }
    const bool frame = p.picture.kind == Selection::frame;
    // A picture whose only shade is 0 prints as "empty" rather than as "shades 0".
    std::string content =
        p.empty() ? toolText("empty") : toolText("shades {shades}", {{"shades", shades}});
    out << "  "
        << (frame ? toolText("frame {number}: {content}",
                             {{"number", p.picture.number}, {"content", content}})
                  : toolText("logo {number}: {content}",
                             {{"number", p.picture.number}, {"content", content}}))
        << "\n";
    for (const std::string& row : p.rows) out << "    " << row << "\n";
}

// The shades are listed even when empty is true. The "rows" key is written just when there are
// rows, so its absence tells that they were not asked for.
void writePictureJson(const PictureFacts& p, JsonWriter& json) {
    json.beginObject();
    json.key("kind").value(p.picture.kind == Selection::frame ? "frame" : "logo");
    json.key("number").value(p.picture.number);
    json.key("empty").value(p.empty());
    json.key("shades").beginArray();
    for (int s : p.shades) json.value(s);
    json.endArray();
    if (!p.rows.empty()) {
        json.key("rows").beginArray();
        for (const std::string& row : p.rows) json.value(row);
        json.endArray();
    }
    json.endObject();
}

namespace {

// type goes into the JSON untranslated, while kind passes through toolText when it is printed.
// bytes is the size of the whole input, which can be larger than the part the store was built
// from.
struct StoreFileFacts {
    std::string path;
    const char* type;  // the JSON name of the kind
    const char* kind;  // the text's, in English
    size_t bytes = 0;
    std::vector<PictureFacts> pictures;
};

StoreFileFacts readStoreFacts(const std::string& path, const StoreInput& in,
                              const InfoOptions& options) {
    PictureStore store = storeFromBytes(shownName(path), in.bytes);
    // The extension .FLM shows frames even without --film. The reverse does not hold: a .LGO file
    // with --film lists frames but is still reported as a logo file.
    bool film = options.film || hasExtension(path, ".FLM");
    const auto size = static_cast<size_t>(in.size);
    StoreFileFacts facts{path, "store-file", TT_("logo/film file"), size, {}};
    if (hasExtension(path, ".FLM")) facts = {path, "film-file", TT_("film file"), size, {}};
    if (hasExtension(path, ".LGO")) facts = {path, "logo-file", TT_("logo file"), size, {}};
    int count = film ? frameCount : PictureStore::planes;
    for (int n = 0; n < count; ++n)
        facts.pictures.push_back(
            describePicture(store, {film ? Selection::frame : Selection::logo, n}, options.show));
    return facts;
}

void printStoreFile(const StoreFileFacts& facts, std::ostream& out) {
    std::string line = toolText("{file}: {kind}, {bytes}",
                                {{"file", printable(shownName(facts.path))},
                                 {"kind", toolText(facts.kind)},
                                 {"bytes", byteCount(static_cast<long long>(facts.bytes))}});
    // The size of the whole input is compared, not that of the bytes kept; a file of exactly
    // storeFileSize bytes gets no remark.
    if (facts.bytes > static_cast<size_t>(storeFileSize))
        line += toolText(" (the editor reads the first 8192)");
    out << line << "\n";
    for (const PictureFacts& p : facts.pictures) printPicture(p, out);
}

void writeStoreFileJson(const StoreFileFacts& facts, JsonWriter& json) {
    json.beginObject();
    json.key("type").value(facts.type);
    json.key("path").value(facts.path);
    json.key("bytes").value(facts.bytes);
    json.key("pictures").beginArray();
    for (const PictureFacts& p : facts.pictures) writePictureJson(p, json);
    json.endArray();
    json.endObject();
}

// A file opened once, and its start, from which what it holds is told.
struct OpenedFile {
    InputFile file;
    std::vector<uint8_t> head;
    long long size = -1;  // -1 while unknown: a pipe not read to its end
};

// Reads up to contentHeadBytes and leaves the file standing right behind them, which
// readOpenedImage relies on. A FileError from measuring or reading becomes an input error naming
// the path.
OpenedFile openFile(const std::string& path) {
    OpenedFile opened{openInput(path), {}, -1};
    try {
        opened.size = opened.file.remaining();
        std::vector<uint8_t>& head = opened.head;
        head.resize(contentHeadBytes);
        size_t used = opened.file.readUpTo(head.data(), head.size());
        head.resize(used);
        // Fewer bytes than asked for means the end was reached, so a short pipe's size is known
        // after all. One that fills the head stays at -1.
        if (opened.size < 0 && used < contentHeadBytes) opened.size = static_cast<long long>(used);
    } catch (const FileError& e) {
        throw inputError(shownName(path), fileErrorReason(e.code));
    }
    return opened;
}

// Takes the store's bytes from the head alone, without reading further. An input whose end was not
// seen is refused, whereas a file of known size is accepted at any length and cut to
// storeFileSize.
StoreInput storeInputOf(const std::string& path, const OpenedFile& opened) {
    const auto whole = static_cast<size_t>(storeFileSize);
    if (opened.size < 0)
        throw inputError(shownName(path), moreThanBytes(static_cast<long long>(whole)),
                         tooLargeForAStoreFile());
    StoreInput in;
    in.size = opened.size;
    in.bytes.assign(opened.head.begin(), opened.head.begin() + static_cast<ptrdiff_t>(std::min(
                                                                   whole, opened.head.size())));
    return in;
}

// The start already read, then the rest of the file.
EpromReadout readOpenedImage(const std::string& path, OpenedFile& opened) {
    // Counts the bytes of the head already handed on. A request never spans the seam between head
    // and file: with 10 bytes of the head left and 100 asked for, it returns 10, and the next call
    // reads from the file. The lambda refers to this variable and to opened, so input must be used
    // up before the function returns.
    size_t replayed = 0;
    ImageInput input{[&](uint8_t* into, size_t count) {
                         if (replayed < opened.head.size()) {
                             size_t n = std::min(count, opened.head.size() - replayed);
                             std::copy_n(opened.head.begin() + static_cast<ptrdiff_t>(replayed), n,
                                         into);
                             replayed += n;
                             return n;
                         }
                         return opened.file.readSome(into, count);
                     },
                     opened.size};
    return readImageInput(input, path, "");
}

}  // namespace

void runInfo(const InfoOptions& options, std::ostream& out) {
    // Checked over the whole list before the first file is opened.
    checkStandardInputOnce(options.files);
    JsonWriter json;
    json.beginObject();
    json.key("format").value(infoFormat);
    json.key("version").value(infoVersion);
    json.key("files").beginArray();
    for (const std::string& path : options.files) {
        bool storeNamed = hasExtension(path, ".LGO") || hasExtension(path, ".FLM");
        // Standard input, store names and image names are not looked up as font sets. Any other
        // name is tried, and an empty base sends it on to be opened as a file.
        bool fontSetNamed = path != standardStream && !storeNamed && !isImageName(path);
        std::string base = fontSetNamed ? fontSetBase(path, options.programFolder) : "";
        if (!base.empty()) {
            FontSetFacts facts = readFontSet(base);
            options.json ? writeFontSetJson(facts, json) : printFontSet(facts, out);
            continue;
        }
        OpenedFile opened = openFile(path);
        // The content is judged from the bytes and the size as well as the path, so the tests on
        // the name above do not settle it.
        if (contentOf(opened.head, opened.size, path) == FileContent::image) {
            ImageFacts facts = readImageFacts(path, readOpenedImage(path, opened), options.show);
            options.json ? writeImageJson(facts, json) : printImage(facts, out);
            continue;
        }
        StoreFileFacts facts = readStoreFacts(path, storeInputOf(path, opened), options);
        options.json ? writeStoreFileJson(facts, json) : printStoreFile(facts, out);
    }
    json.endArray();
    json.endObject();
    // In text mode the writer has received just the outer object and the empty list, and its text
    // is dropped.
    if (options.json) out << json.text();
}

}  // namespace qv::tool
