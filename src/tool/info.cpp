#include "tool/info.h"

#include "platform/path.h"
#include "tool/font_set_info.h"
#include "tool/index_image.h"
#include "tool/tool_files.h"

namespace qv::tool {
namespace {

// Shades 0..3 as text, lightest first.
constexpr char shadeMarks[] = ".-+#";

void describePicture(const PictureStore& store, Selection picture, bool show, std::ostream& out) {
    IndexImage image = renderStore(store, picture, 1);
    bool used[4] = {};
    for (uint8_t s : image.pixels) used[s] = true;
    out << "  " << (picture.kind == Selection::frame ? "frame " : "logo ") << picture.number
        << ": ";
    if (!used[1] && !used[2] && !used[3]) {
        out << "empty\n";
    } else {
        out << "shades";
        for (int s = 0; s < 4; ++s)
            if (used[s]) out << ' ' << s;
        out << "\n";
    }
    if (!show) return;
    for (int y = 0; y < image.height; ++y) {
        out << "    ";
        for (int x = 0; x < image.width; ++x) out << shadeMarks[image.pixels[y * image.width + x]];
        out << "\n";
    }
}

void describeStoreFile(const std::string& path, const InfoOptions& options, std::ostream& out) {
    std::vector<uint8_t> bytes = readInput(path);
    PictureStore store = storeFromBytes(shownName(path), bytes);
    bool film = options.film || hasExtension(path, ".FLM");
    const char* kind = hasExtension(path, ".FLM")   ? "film file"
                       : hasExtension(path, ".LGO") ? "logo file"
                                                    : "logo/film file";
    out << shownName(path) << ": " << kind << ", " << bytes.size() << " bytes";
    if (bytes.size() > 8192) out << " (the editor reads the first 8192)";
    out << "\n";
    int count = film ? frameCount : PictureStore::planes;
    for (int n = 0; n < count; ++n)
        describePicture(store, {film ? Selection::frame : Selection::logo, n}, options.show, out);
}

}  // namespace

void runInfo(const InfoOptions& options, std::ostream& out) {
    checkStandardInputOnce(options.files);
    for (const std::string& path : options.files) {
        bool storeFile =
            path == standardStream || hasExtension(path, ".LGO") || hasExtension(path, ".FLM");
        std::string base = storeFile ? "" : fontSetBase(path);
        if (base.empty())
            describeStoreFile(path, options, out);
        else
            describeFontSet(base, out);
    }
}

}  // namespace qv::tool
