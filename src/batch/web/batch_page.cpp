// The page's batch module, loaded when the page first needs it: the batch library as the
// page calls it (window.quenvard, the page's import, export and EPROM controls), C functions
// over bytes in this module's memory. Each returns quenvard-tool's exit status; the result
// (bytes, text, names, numbers) waits in `result` until the next call, and a failure's text is
// the line the tool prints. The page copies the files a call reads into this module's folder
// and writes the files it makes into its own.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "batch/eprom_request.h"
#include "batch/gif_film.h"
#include "batch/image_command.h"
#include "batch/import_options.h"
#include "batch/import_report.h"
#include "batch/import_steps.h"
#include "batch/index_picture.h"
#include "batch/picture_header.h"
#include "batch/rgba_picture.h"
#include "batch/rgba_source.h"
#include "batch/shade_png.h"
#include "batch/svg_text_check.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "model/store_layout.h"

// Rows y.. of a picture as RGBA into `into`; the page may decode them first, so this waits.
EM_ASYNC_JS(void, qv_page_picture_rows, (int page, int y, int rows, uint8_t* into),
            { await Module.rows(page, y, rows, into); });

namespace qv::tool {
namespace {

constexpr size_t rgbaBytes = 4;
// The browser decodes every picture whole, 4 bytes a pixel, however small it is wanted: at
// most 128 MiB.
constexpr long long maxBrowserPixels = 1LL << 25;

struct Result {
    std::vector<uint8_t> bytes;
    std::string text, names;
    std::vector<int> numbers;
} result;

// What the page passes for the import's options, in this order.
enum ImportField {
    logoField,
    filmField,
    row0Field,
    fitField,
    ditherField,
    invertField,
    opaqueField,
    stretchField
};

ImportOptions importOptions(const int* fields) {
    ImportOptions o;
    o.logo = fields[logoField];
    o.film = fields[filmField] != 0;
    o.row0 = fields[row0Field] != 0;
    o.fit = static_cast<Fit>(fields[fitField]);
    o.dither = static_cast<Dither>(fields[ditherField]);
    o.invert = fields[invertField] != 0;
    o.opaque = fields[opaqueField] != 0;
    o.stretch = fields[stretchField] != 0;
    return o;
}

PictureStore storeOf(const uint8_t* packed) {
    PictureStore store;
    if (packed) unpackStore(packed, store);
    return store;
}

ToolError tooLarge(const std::string& name, const PictureHeader& header, long long most,
                   const std::string& what) {
    auto side = [](long long n) { return static_cast<int>(std::min<long long>(n, INT32_MAX)); };
    return inputError(name, reportSize(side(header.width), side(header.height)) + ": too large; " +
                                what + " is decoded whole, at most " + std::to_string(most) +
                                " pixels");
}

// What the browser would take to decode the picture, checked on its header before it does:
// an SVG as quenvard-tool checks it, the kinds the tool's decoders hold whole within the tool's
// bounds (a GIF by its screen, which the browser's frames have), every picture within the
// browser's. Returns the size the header states (an SVG's is the browser's to tell: 0 x 0).
PictureHeader checkDecoding(const std::string& name, const std::string& format,
                            const std::vector<uint8_t>& data, bool fit) {
    if (format == "SVG") {
        checkSvgText(name, data, nullptr, scanSvgElements);
        return {};
    }
    PictureHeader header = readPictureHeader(data.data(), data.size());
    if (!header.known || header.width < 1 || header.height < 1)
        throw inputError(name, "cannot be decoded");
    long long pixels = header.width * header.height;
    const WholeDecoding whole = wholeDecoding(data.data(), data.size());
    // The tool decodes a lossy WebP smaller to be fitted.
    const bool smaller = fit && format == "WebP" && !whole.fullSize;
    if (whole.bytesPerPixel > 0 && !smaller) {
        const auto most =
            static_cast<long long>(static_cast<double>(maxWholeBytes) / whole.bytesPerPixel);
        if (pixels > most) throw tooLarge(name, header, most, whole.what);
    }
    if (pixels > maxBrowserPixels)
        throw tooLarge(name, header, maxBrowserPixels, "in the browser a picture");
    return header;
}

void resultStore(const PictureStore& store, const std::vector<std::string>& report) {
    result.bytes = storeBytes(store);
    result.text.clear();
    for (const std::string& line : report) result.text += line + "\n";
}

// Runs one call of the page: its result, or the tool's line for its failure.
template <class Work>
int run(Work work) {
    result = {};
    try {
        work();
        return status::ok;
    } catch (...) {
        ToolError failure = currentFailure();
        result = {};
        result.text = failure.message;
        return failure.status;
    }
}

}  // namespace
}  // namespace qv::tool

using namespace qv;
using namespace qv::tool;

// The page copies its files into the current folder for the calls that read them by name.
int main() {
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const uint8_t* qvb_bytes() {
    return result.bytes.data();
}
EMSCRIPTEN_KEEPALIVE int qvb_size() {
    return static_cast<int>(result.bytes.size());
}
EMSCRIPTEN_KEEPALIVE const char* qvb_text() {
    return result.text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qvb_names() {
    return result.names.c_str();
}
EMSCRIPTEN_KEEPALIVE int qvb_count() {
    return static_cast<int>(result.numbers.size());
}
EMSCRIPTEN_KEEPALIVE int qvb_number(int i) {
    return i >= 0 && i < static_cast<int>(result.numbers.size()) ? result.numbers[i] : 0;
}

// The start of an import: the format the bytes show (text) and whether the import is done
// already (number 0), as it is for a 4-bit BMP the editor's own import reads (bytes: the
// store, text: the report); else the size and frames its header states (numbers 1 to 3) and,
// for a GIF of more frames than quenvard-tool reads, the bytes that hold those it reads
// (number 4), the picture refused where decoding it would take too much. `base` is the store
// imported into, or null for an empty one.
EMSCRIPTEN_KEEPALIVE int qvb_import_start(const char* name, const uint8_t* bytes, int size,
                                          const int* fields, const uint8_t* base) {
    return run([&] {
        ImportOptions options = importOptions(fields);
        std::vector<uint8_t> data(bytes, bytes + size);
        InputFile file = FileSystem().openBytes(name, data);
        PictureStart start = startImport(name, file, options);
        std::string format = pictureFormatOf(data.data(), data.size());
        if (start.editorsBmp) {
            PictureStore store = storeOf(base);
            resultStore(store, importEditorsBmp(name, start, file, options, store));
            result.numbers = {1};
            return;
        }
        if (format.empty()) throw notAPicture(name);
        PictureHeader header = checkDecoding(name, format, data, options.fit != Fit::clip);
        result.text = format;
        result.numbers = {0, static_cast<int>(header.width), static_cast<int>(header.height),
                          static_cast<int>(header.frames), static_cast<int>(header.gifEnd)};
    });
}

// The pixels the import reads of a picture of that size (numbers: whole, width, height, pages).
EMSCRIPTEN_KEEPALIVE int qvb_import_needs(const char* format, int width, int height, int pages,
                                          const int* fields) {
    return run([&] {
        ImportOptions options = importOptions(fields);
        PictureInfo info{format, width, height, pages, {}};
        PixelsNeeded needed = pixelsNeeded(info, placementFor(options));
        result.numbers = {needed.whole ? 1 : 0, needed.width, needed.height, needed.pages};
    });
}

// The decoded pixels into the store: `pageCount` pictures of pageWidth x pageHeight RGBA, one
// after the other, or, without `rgba`, `pageCount` whole pages that the page gives a strip of
// rows at a time (bytes: the store, text: the report).
EMSCRIPTEN_KEEPALIVE int qvb_import_pixels(const char* name, const char* format, int width,
                                           int height, int pages, const int* fields,
                                           const uint8_t* rgba, int pageWidth, int pageHeight,
                                           int pageCount, const uint8_t* base) {
    return run([&] {
        ImportOptions options = importOptions(fields);
        PictureInfo info{format, width, height, pages, {}};
        PictureStore store = storeOf(base);
        auto place = [&](RgbaSource& source) {
            resultStore(store, placePicture(name, source, placementFor(options), store));
        };
        if (!rgba) {
            RgbaSource source(name, info, pageCount, qv_page_picture_rows);
            return place(source);
        }
        size_t pageBytes = rgbaBytes * pageWidth * pageHeight;
        std::vector<RgbaPicture> decoded;
        for (int n = 0; n < pageCount; ++n) {
            const uint8_t* from = rgba + pageBytes * n;
            decoded.push_back({pageWidth, pageHeight, {from, from + pageBytes}});
        }
        RgbaSource source(name, info, std::move(decoded));
        place(source);
    });
}

// A logo or film file's bytes (its name for the messages), its store's bytes.
EMSCRIPTEN_KEEPALIVE int qvb_store_bytes(const char* name, const uint8_t* bytes, int size) {
    return run([&] { result.bytes = storeBytes(storeFromBytes(name, {bytes, bytes + size})); });
}

// The store as quenvard-tool export writes it: kind 0 all, 1 logo, 2 frame; colours 0 grey,
// 1 editor.
EMSCRIPTEN_KEEPALIVE int qvb_export_png(const uint8_t* packed, int kind, int number, int scale,
                                        int colours) {
    return run([&] {
        Selection selection{static_cast<Selection::Kind>(kind), number};
        IndexPicture drawn = renderStore(storeOf(packed), selection, scale);
        result.bytes = encodeShadePng(drawn, shadePalette(static_cast<ColourScheme>(colours)));
    });
}

// The film as quenvard-tool film writes it.
EMSCRIPTEN_KEEPALIVE int qvb_export_gif(const uint8_t* packed, int scale, int colours) {
    return run([&] {
        result.bytes =
            encodeFilmGif(storeOf(packed), scale, shadePalette(static_cast<ColourScheme>(colours)));
    });
}

// An EPROM image of the page's files, as quenvard-tool eprom makes it: files one a line
// (LOGO FILM ...), or a manifest; `output` (may be empty) is checked as the tool checks it.
// Bytes: the image in its format, for the page to write; text: the layout map. (The page
// writes every file itself: the program's fsync waits for the browser, which only the
// editor's own commands may.)
EMSCRIPTEN_KEEPALIVE int qvb_eprom(const char* type, const char* files, const char* manifest,
                                   int noFill, const char* format, const char* output) {
    return run([&] {
        EpromRequest request;
        request.type = type;
        request.manifest = manifest;
        request.noFill = noFill != 0;
        request.format = format;
        request.output = output;
        for (const char* line = files; *line;) {
            const char* end = std::strchr(line, '\n');
            if (!end) end = line + std::strlen(line);
            if (end > line) request.files.emplace_back(line, end);
            line = *end ? end + 1 : end;
        }
        EpromOutput out = makeEprom(request);
        result.bytes = std::move(out.bytes);
        result.text = layoutMap(out.image);
    });
}

// An EPROM image of the page's files read back as quenvard-tool unpack reads it in the files'
// folder; nothing is written: text the report, names the files to write (one a line), bytes
// their bytes one after the other, numbers their sizes. `type` may be empty.
EMSCRIPTEN_KEEPALIVE int qvb_unpack(const char* image, const char* type, int force) {
    return run([&] {
        UnpackArgs args;
        args.image = image;
        args.type = type;
        args.force = force != 0;
        UnpackResult unpacked = prepareUnpack(args);
        result.text = unpacked.report;
        for (const UnpackedFile& file : unpacked.files) {
            result.names += file.name + "\n";
            result.bytes.insert(result.bytes.end(), file.bytes.begin(), file.bytes.end());
            result.numbers.push_back(static_cast<int>(file.bytes.size()));
        }
    });
}

}  // extern "C"
