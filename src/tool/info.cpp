#include "tool/info.h"

#include "batch/index_picture.h"
#include "batch/tool_files.h"
#include "eprom/image_name.h"
#include "files/store_file.h"
#include "platform/path.h"
#include "platform/printable.h"
#include "tool/font_set_info.h"
#include "tool/image_info.h"
#include "tool/json_writer.h"

namespace qv::tool {
namespace {

// Shades 0..3 as text, lightest first.
constexpr char shadeMarks[] = ".-+#";

}  // namespace

PictureFacts describePicture(const PictureStore& store, Selection picture, bool show) {
    IndexPicture drawn = renderStore(store, picture, 1);
    bool used[4] = {};
    for (uint8_t s : drawn.pixels) used[s] = true;
    PictureFacts facts{picture, {}, {}};
    for (int s = 0; s < 4; ++s)
        if (used[s]) facts.shades.push_back(s);
    if (show)
        for (int y = 0; y < drawn.height; ++y) {
            std::string row;
            for (int x = 0; x < drawn.width; ++x)
                row += shadeMarks[drawn.pixels[y * drawn.width + x]];
            facts.rows.push_back(row);
        }
    return facts;
}

void printPicture(const PictureFacts& p, std::ostream& out) {
    out << "  " << (p.picture.kind == Selection::frame ? "frame " : "logo ") << p.picture.number
        << ": ";
    if (p.empty()) {
        out << "empty\n";
    } else {
        out << "shades";
        for (int s : p.shades) out << ' ' << s;
        out << "\n";
    }
    for (const std::string& row : p.rows) out << "    " << row << "\n";
}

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

struct StoreFileFacts {
    std::string path;
    const char* type;  // the JSON name of the kind
    const char* kind;  // the text's
    size_t bytes = 0;
    std::vector<PictureFacts> pictures;
};

StoreFileFacts readStoreFacts(const std::string& path, const InfoOptions& options) {
    StoreInput in = readStoreInput(path);
    PictureStore store = storeFromBytes(shownName(path), in.bytes);
    bool film = options.film || hasExtension(path, ".FLM");
    const auto size = static_cast<size_t>(in.size);
    StoreFileFacts facts{path, "store-file", "logo/film file", size, {}};
    if (hasExtension(path, ".FLM")) facts = {path, "film-file", "film file", size, {}};
    if (hasExtension(path, ".LGO")) facts = {path, "logo-file", "logo file", size, {}};
    int count = film ? frameCount : PictureStore::planes;
    for (int n = 0; n < count; ++n)
        facts.pictures.push_back(
            describePicture(store, {film ? Selection::frame : Selection::logo, n}, options.show));
    return facts;
}

void printStoreFile(const StoreFileFacts& facts, std::ostream& out) {
    out << printable(shownName(facts.path)) << ": " << facts.kind << ", " << facts.bytes
        << " bytes";
    if (facts.bytes > static_cast<size_t>(storeFileSize))
        out << " (the editor reads the first 8192)";
    out << "\n";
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

}  // namespace

void runInfo(const InfoOptions& options, std::ostream& out) {
    checkStandardInputOnce(options.files);
    JsonWriter json;
    json.beginObject();
    json.key("format").value(infoFormat);
    json.key("version").value(infoVersion);
    json.key("files").beginArray();
    for (const std::string& path : options.files) {
        if (isImageName(path)) {
            ImageFacts facts = readImageFacts(path, options.show);
            options.json ? writeImageJson(facts, json) : printImage(facts, out);
            continue;
        }
        bool storeFile =
            path == standardStream || hasExtension(path, ".LGO") || hasExtension(path, ".FLM");
        std::string base = storeFile ? "" : fontSetBase(path, options.programFolder);
        if (base.empty()) {
            StoreFileFacts facts = readStoreFacts(path, options);
            options.json ? writeStoreFileJson(facts, json) : printStoreFile(facts, out);
        } else {
            FontSetFacts facts = readFontSet(base);
            options.json ? writeFontSetJson(facts, json) : printFontSet(facts, out);
        }
    }
    json.endArray();
    json.endObject();
    if (options.json) out << json.text();
}

}  // namespace qv::tool
