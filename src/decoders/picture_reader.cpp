/*
 * Opens a picture file and hands out its pixels as rows. The constructor settles which decoder
 * serves the file: gdk-pixbuf for BMP, librsvg for SVG, a separate reader for floating-point TIFF,
 * libvips for the rest. It also fills in the size, orientation and page count. region() and
 * eachRow() then follow whichever of bmp_, svg_ and floatTiff_ is set and fall back to libvips.
 * libvips pulls its bytes from the caller's file through the callbacks of Source, so that file
 * must outlive the reader. Size limits are checked before the pixels they guard are asked for.
 */
#include "decoders/picture_reader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <malloc.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "batch/import_report.h"
#include "batch/import_steps.h"
#include "batch/picture_header.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "decoders/bmp_bit_fields.h"
#include "decoders/float_tiff.h"
#include "decoders/svg_check.h"
#include "decoders/svg_picture.h"
#include "decoders/tiff_layout.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr int rgbaBands = 4;
constexpr int opaque = 255;
constexpr int stripRows = 16;
constexpr long long maxStripBytes = 1 << 20;
// What is decoded of a picture to scale it: more would take longer than a picture may.
constexpr long long maxDecodedPixels = 1LL << 28;
// JPEG decodes at 1/2, 1/4 or 1/8 of its size.
constexpr int maxJpegShrink = 8;
// Decoding smaller keeps at least this many pixels for each one the caller keeps.
constexpr double shrinkMargin = 2.0;
// eachRow() clamps the drawing scale of an SVG to this range, so a request of 0 still draws at a
// thousandth.
constexpr double minSvgScale = 0.001, maxSvgScale = 1000.0;

// Keyed by libvips' loader class names. The table is both the list of loaders that startVips()
// unblocks and the test the constructor applies, so a loader missing here is blocked and its files
// count as no picture.
const std::map<std::string, std::string> formats{
    {"VipsForeignLoadPngSource", "PNG"},   {"VipsForeignLoadJpegSource", "JPEG"},
    {"VipsForeignLoadNsgifSource", "GIF"}, {"VipsForeignLoadWebpSource", "WebP"},
    {"VipsForeignLoadTiffSource", "TIFF"}, {"VipsForeignLoadSvgSource", "SVG"}};
// Bytes handed to gdk-pixbuf at a time, so the file itself is not held in memory beside the
// decoded picture.
constexpr size_t bmpPiece = 64 << 10;

// Whether a WebP file holds lossless pictures: its chunks, and those of its frames, name them.
// The file is left where it was.
bool losslessWebp(InputFile& file, long long position) {
    // Ends the walk on a file made of a great many tiny chunks; a lossless chunk beyond this count
    // goes unseen.
    constexpr int maxChunks = 64;
    // Chunks begin after the 12 bytes of "RIFF", size and "WEBP". An ANMF chunk has 16 bytes of
    // frame data before its own chunks.
    constexpr long long firstChunk = 12, frameHeader = 16;
    long long at = firstChunk, end = 0;
    uint8_t head[8] = {};
    try {
        // From the start, what remains is the size of the file.
        file.seek(0);
        end = file.remaining();
        // The condition leaves room for a chunk's 8-byte head, so the read below stays inside the
        // file.
        for (int n = 0; n < maxChunks && at + 8 <= end; ++n) {
            file.seek(at);
            file.read(head, sizeof head);
            std::string fourcc(head, head + 4);
            // The size is little endian and excludes the head and the padding to an even length: a
            // chunk of 5 bytes moves on by 8 + 5 + 1 = 14. The top byte is widened first, as
            // shifting it by 24 could overflow an int.
            long long size =
                head[4] | head[5] << 8 | head[6] << 16 | static_cast<long long>(head[7]) << 24;
            if (fourcc == "VP8L") {
                file.seek(position);
                return true;
            }
            // A frame's chunks follow its header inside it.
            at += fourcc == "ANMF" ? 8 + frameHeader : 8 + size + (size & 1);
        }
    } catch (const FileError&) {
    }
    // Also reached when reading failed or the chunks ran out. libvips goes on reading from the
    // position Source has noted, so the file has to be there again.
    file.seek(position);
    return false;
}

// A decoder may tell what went wrong only as a warning.
std::string& firstWarning() {
    static std::string text;
    return text;
}

// Runs its body once for the process. If that throws, the flag stays unset and the next reader
// tries again.
void startVips() {
    static std::once_flag once;
    std::call_once(once, [] {
        // libvips' worker threads take memory from the one arena: each thread arena would
        // reserve 64 MiB of address space, and where that cannot be had libvips 8.14 recurses
        // until its stack overflows instead of failing.
        mallopt(M_ARENA_MAX, 1);
        // A decoder's warnings are kept for the message, not printed: fail_on makes a damaged
        // file an error.
        g_log_set_handler(
            "VIPS", G_LOG_LEVEL_WARNING,
            [](const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
                if (firstWarning().empty()) firstWarning() = message;
            },
            nullptr);
        // Comes after the arena setting and the log handler, so that both are in force for
        // whatever the initialisation starts or reports.
        if (VIPS_INIT("quenvard-tool") != 0)
            throw ToolError{status::badInput, toolText("libvips fails")};
        // One thread and no cache of operations: the memory is that of the rows in work.
        vips_concurrency_set(1);
        vips_cache_set_max(0);
        // Only the loaders of the formats above: never ImageMagick, PDF or the like.
        vips_operation_block_set("VipsForeignLoad", TRUE);
        // Must follow the block of the whole class, which covers its subclasses and would shut
        // these loaders again.
        for (const auto& [loader, format] : formats)
            vips_operation_block_set(loader.c_str(), FALSE);
    });
}

// Names no file, unlike the errors made by inputError().
ToolError outOfMemory() {
    return ToolError{status::badInput, toolText("out of memory")};
}

// The first line of what libvips says went wrong; out of memory is said alone.
std::string vipsReason() {
    // Copied before the clear, which empties the buffer. Text left there would lead the message of
    // the next failure.
    std::string text = vips_error_buffer();
    vips_error_clear();
    text = text.substr(0, text.find('\n'));
    if (text.empty()) text = firstWarning();
    // Throws instead of returning, so in "throw inputError(name, vipsReason())" the error that
    // names the file is not built at all.
    if (text.find("out of memory") != std::string::npos) throw outOfMemory();
    return text.empty() ? toolText("cannot be decoded") : text;
}

// Images and regions are both GObjects; each smart pointer owns one reference and drops it here.
struct Unref {
    void operator()(VipsImage* picture) const { g_object_unref(picture); }
    void operator()(VipsRegion* region) const { g_object_unref(region); }
};
using VipsPicture = std::unique_ptr<VipsImage, Unref>;
using Region = std::unique_ptr<VipsRegion, Unref>;

}  // namespace

// libvips reads the file through these, as it needs it.
struct PictureReader::Source {
    // Not owned. The reader's other parts move this same file too.
    InputFile& file;
    // Where libvips takes the file to be. Kept here to work out seeks relative to the current
    // position.
    long long position = 0;
    long long size = 0;
    VipsSourceCustom* custom = nullptr;

    explicit Source(InputFile& f) : file(f) {
        // The seek makes remaining() count the whole file, and matches the initial position of 0.
        file.seek(0);
        size = file.remaining();
        custom = vips_source_custom_new();
        // The signals keep this object's address as their user data, which is why it must stay
        // where it was made.
        g_signal_connect(custom, "read", G_CALLBACK(&Source::read), this);
        g_signal_connect(custom, "seek", G_CALLBACK(&Source::seek), this);
    }
    ~Source() { g_object_unref(custom); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Gives the bytes read, 0 at the end and -1 on failure. The exception is caught here because
    // it must not pass through libvips' C code.
    static gint64 read(VipsSourceCustom*, void* buffer, gint64 length, Source* self) {
        try {
            size_t n =
                self->file.readSome(static_cast<uint8_t*>(buffer), static_cast<size_t>(length));
            self->position += static_cast<long long>(n);
            return static_cast<gint64>(n);
        } catch (const FileError&) {
            return -1;
        }
    }

    static gint64 seek(VipsSourceCustom*, gint64 offset, int whence, Source* self) {
        // With a size of 1000, SEEK_END and -8 lead to 992.
        long long to = whence == SEEK_SET   ? offset
                       : whence == SEEK_CUR ? self->position + offset
                                            : self->size + offset;
        // The end itself is a valid target, where the next read gives 0; anything beyond it or
        // before the start is refused.
        if (to < 0 || to > self->size) return -1;
        try {
            self->file.seek(to);
        } catch (const FileError&) {
            return -1;
        }
        // Set after the file has moved, so a failed seek leaves the old position standing.
        self->position = to;
        return to;
    }
};

// Nested in the reader so that these static helpers can reach its private fields.
struct PictureReader::Loader {
    // The picture as 8-bit sRGB, or grey, with alpha or without, however the file stores its
    // pixels: an embedded colour profile is applied first.
    // A profile that does not fit the pixels (RGB on grey), cut short or empty is left out,
    // as viewers leave it.
    static VipsPicture pixels(PictureReader& reader, VipsPicture picture) {
        const std::string& name = reader.name_;
        VipsImage* out = nullptr;
        // The profile comes before the conversions below, because it describes the pixels as
        // stored and not as converted. libvips builds these steps as a pipeline; the pixels are
        // computed when rows are asked for.
        if (vips_image_get_typeof(picture.get(), VIPS_META_ICC_NAME)) {
            if (vips_icc_transform(picture.get(), &out, "srgb", "embedded", TRUE, nullptr) == 0) {
                // Lets go of the input picture; the new one holds its own reference to it.
                picture.reset(out);
            } else {
                // The failure is tolerated, so its text must not turn up in a later message.
                vips_error_clear();
                reader.profileIgnored_ = true;
            }
        }
        VipsInterpretation kind = vips_image_guess_interpretation(picture.get());
        // Two bands are grey with alpha. Grey stays grey so that its rows take one or two bytes a
        // pixel instead of three or four.
        bool grey = picture->Bands <= 2 &&
                    (kind == VIPS_INTERPRETATION_B_W || kind == VIPS_INTERPRETATION_GREY16);
        if (vips_colourspace(picture.get(), &out,
                             grey ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB,
                             nullptr) != 0)
            throw inputError(name, vipsReason());
        picture.reset(out);
        if (picture->BandFmt != VIPS_FORMAT_UCHAR) {
            if (vips_cast_uchar(picture.get(), &out, nullptr) != 0)
                throw inputError(name, vipsReason());
            picture.reset(out);
        }
        // Surplus bands are cut from the end: of six bands the first four stay. Callers rely on 1
        // to 4 bands, with an even count meaning that the last one is alpha.
        int most = grey ? 2 : rgbaBands;
        if (picture->Bands > most) {
            if (vips_extract_band(picture.get(), &out, 0, "n", most, nullptr) != 0)
                throw inputError(name, vipsReason());
            picture.reset(out);
        }
        return picture;
    }

    // The options are appended inside the brackets, so each must bring its leading comma:
    // ",shrink=4" gives "[access=sequential,fail_on=truncated,shrink=4]". Sequential access serves
    // rows from top to bottom once, so each pass over the pixels opens the picture anew.
    static VipsPicture open(const PictureReader& reader, const std::string& options) {
        std::string all = "[access=sequential,fail_on=truncated" + options + "]";
        VipsImage* picture =
            vips_image_new_from_source(VIPS_SOURCE(reader.source_->custom), all.c_str(), nullptr);
        if (!picture) throw inputError(reader.name_, vipsReason());
        return VipsPicture(picture);
    }

    // Rows as few at a time as keep a strip within this, however wide the picture.
    static int stripRowsOf(int width, int bands) {
        // At 20000 pixels of 4 bands a row takes 80000 bytes and 13 rows fit; at 1000 pixels of 3
        // bands 349 would fit and the cap gives 16. A row larger than the limit gives 0, raised to
        // 1 so that the loop over strips moves on.
        return std::clamp(static_cast<int>(maxStripBytes / (static_cast<long long>(width) * bands)),
                          1, stripRows);
    }

    // The rows of the rectangle, top first, a strip at a time. Decoding in this thread, not
    // through libvips' worker threads, keeps a failure (out of memory) an error. The strips
    // start at the picture's top even when the rectangle starts lower: asked for a row further
    // down, the sequential decoder would keep every row above it in its cache.
    static void rows(const std::string& name, VipsImage* picture, VipsRect area,
                     const RowSink& row) {
        Region region(vips_region_new(picture));
        int strip = stripRowsOf(area.width, picture->Bands);
        for (int y = 0; y < area.top + area.height; y += strip) {
            VipsRect rect{area.left, y, area.width, std::min(strip, area.top + area.height - y)};
            // The decoding happens here, so a damaged file may fail after the sink has already
            // taken rows from earlier strips.
            if (vips_region_prepare(region.get(), &rect) != 0) throw inputError(name, vipsReason());
            // Skips rows above the rectangle. For rows 40 to 49 in strips of 16, those at 0 and 16
            // give nothing, the one at 32 starts at r = 8, and the one at 48 is cut to two rows.
            for (int r = std::max(0, area.top - y); r < rect.height; ++r)
                row(y + r, reinterpret_cast<const uint8_t*>(
                               VIPS_REGION_ADDR(region.get(), area.left, y + r)));
        }
    }

    // The pixels are in memory already, so this can start at the rectangle's first row.
    static void rows(GdkPixbuf* pixbuf, VipsRect area, const RowSink& row) {
        int bands = gdk_pixbuf_get_n_channels(pixbuf);
        const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
        // Rows may be padded, so the step between them is not simply width times channels.
        int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = area.top; y < area.top + area.height; ++y)
            row(y, pixels + static_cast<ptrdiff_t>(stride) * y +
                       static_cast<ptrdiff_t>(bands) * area.left);
    }

    // A BMP through gdk-pixbuf, fed a piece at a time: libvips has no BMP decoder of its own.
    static GdkPixbuf* decodeBmp(const std::string& name, InputFile& file) {
        GError* error = nullptr;
        // Builds the error from what gdk-pixbuf reported, or from a general text where it gave
        // none, and frees the report. It returns the error for the caller to throw.
        auto fail = [&]() -> ToolError {
            std::string reason = error ? error->message : toolText("cannot be decoded");
            if (error) g_error_free(error);
            error = nullptr;
            return inputError(name, reason);
        };
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", &error);
        if (!loader) throw fail();
        // gdk-pixbuf wants a loader closed before its last reference goes, also when an exception
        // leaves early. After the regular close below, this second one does nothing.
        std::unique_ptr<GdkPixbufLoader, void (*)(GdkPixbufLoader*)> owner(
            loader, [](GdkPixbufLoader* l) {
                gdk_pixbuf_loader_close(l, nullptr);
                g_object_unref(l);
            });
        std::vector<uint8_t> piece(bmpPiece);
        try {
            std::vector<uint8_t> head(bmpHeadBytes);
            // Cut to what was read, as a small file may be shorter than the head asked for.
            head.resize(file.readUpTo(head.data(), head.size()));
            // A result other than zero is the offset at which to go on reading, after a head that
            // may have been changed. With zero the file simply continues behind the head.
            if (size_t pixels = mendBitFieldsHead(head)) file.seek(static_cast<long long>(pixels));
            if (!head.empty() && !gdk_pixbuf_loader_write(loader, head.data(), head.size(), &error))
                throw fail();
            while (size_t n = file.readSome(piece.data(), piece.size()))
                if (!gdk_pixbuf_loader_write(loader, piece.data(), n, &error)) throw fail();
        } catch (const FileError& e) {
            throw inputError(name, fileErrorReason(e.code));
        }
        // Tells the loader that no more data follows; a picture that ends too early can show up as
        // an error here.
        if (!gdk_pixbuf_loader_close(loader, &error)) throw fail();
        GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        if (!pixbuf) throw fail();
        // The loader owns the pixbuf and is released on return, so the picture needs a reference
        // of its own. The reader's destructor drops it.
        return GDK_PIXBUF(g_object_ref(pixbuf));
    }

    // The decoders that hold a whole picture, and what they hold a pixel.
    static void heldWhole(PictureReader& reader, VipsImage* header) {
        // Fills whole_ for checkWhole(). Formats that match no case below, such as a baseline JPEG
        // or a plain PNG, keep 0 bytes a pixel and so have no such limit.
        const std::string& format = reader.info_.format;
        int interlaced = 0;
        if (vips_image_get_typeof(header, "interlaced"))
            vips_image_get_int(header, "interlaced", &interlaced);
        Whole& whole = reader.whole_;
        if (format == "GIF") {
            whole = {gifWholeBytes, false, TT_("a GIF picture")};
        } else if (format == "WebP" &&
                   losslessWebp(reader.source_->file, reader.source_->position)) {
            // libwebp decodes a lossless picture whole, at its full size, however small.
            whole = {losslessWebpWholeBytes, true, TT_("a lossless WebP picture")};
        } else if (format == "WebP") {
            whole = {webpWholeBytes, false, TT_("a WebP picture")};
        } else if (format == "JPEG" && interlaced) {
            // Every DCT coefficient, two bytes each, at the full size however small it decodes.
            const char* subsample = nullptr;
            // With 4:2:0 each of the two colour planes has a quarter of the samples: 1 + 1/4 + 1/4
            // = 1.5 coefficients a pixel, 3 bytes. Grey has one plane, 2 bytes; anything else is
            // counted as three full planes, 6 bytes.
            bool quarter =
                vips_image_get_typeof(header, "jpeg-chroma-subsample") &&
                vips_image_get_string(header, "jpeg-chroma-subsample", &subsample) == 0 &&
                std::string(subsample) == "4:2:0";
            whole = {header->Bands == 1 ? 2.0
                     : quarter          ? 3.0
                                        : 6.0,
                     true, TT_("a progressive JPEG")};
        } else if (format == "PNG" && interlaced) {
            // Bands times bytes a sample: 16-bit RGBA takes 4 * 2 = 8 bytes a pixel.
            whole = {static_cast<double>(header->Bands *
                                         (header->BandFmt == VIPS_FORMAT_USHORT ? 2 : 1)),
                     false, TT_("an interlaced PNG")};
        }
    }

    // Empty for a single page, because loaders such as those for JPEG and PNG have no page option
    // and would fail on it.
    static std::string pageOption(const PictureReader& reader, int page) {
        return reader.info_.pages > 1 ? ",page=" + std::to_string(page) : "";
    }
};

PictureReader::PictureReader(std::string name, InputFile& file)
    : name_(std::move(name)), source_(std::make_unique<Source>(file)) {
    startVips();
    uint8_t signature[2] = {};
    size_t got = 0;
    try {
        // May give fewer than two bytes for a tiny file, which is then left to libvips to
        // recognise.
        got = file.readSome(signature, sizeof signature);
        // The signature was read past Source's callbacks, so the file has to return to the start
        // that Source has noted.
        file.seek(0);
    } catch (const FileError& e) {
        throw inputError(name_, fileErrorReason(e.code));
    }
    if (got == 2 && signature[0] == 'B' && signature[1] == 'M') {
        // Decoded completely at this point; region() and eachRow() merely copy rows out of it.
        bmp_ = Loader::decodeBmp(name_, file);
        info_.format = "BMP";
        info_.width = gdk_pixbuf_get_width(bmp_);
        info_.height = gdk_pixbuf_get_height(bmp_);
        return;
    }
    // Looks at the file's content, not its name. A loader outside the table is treated like none
    // at all.
    const char* loader = vips_foreign_find_load_source(VIPS_SOURCE(source_->custom));
    auto format = loader ? formats.find(loader) : formats.end();
    if (format == formats.end())
        loader = nullptr;
    else
        info_.format = format->second;
    // A search without a match leaves its text in libvips' buffer.
    vips_error_clear();
    if (!loader) throw notAPicture(name_);
    if (info_.format == "SVG") {
        // The check has to come before SvgPicture, which hands the text to librsvg. From here on
        // the picture is drawn from the text in memory.
        SvgText svg = checkSvg(name_, file);
        svg_ = std::make_unique<SvgPicture>(name_, svg.text, svg.layered, svg.elements);
        info_.width = svg_->width();
        info_.height = svg_->height();
        whole_ = {4, false, TT_("an SVG picture")};  // drawn into a canvas
        return;
    }
    bool floating = false;
    if (info_.format == "TIFF") {
        try {
            floating = FloatTiff::describes(name_, file);
        } catch (const FileError& e) {
            throw inputError(name_, fileErrorReason(e.code));
        }
    }
    if (floating) {
        floatTiff_ = std::make_unique<FloatTiff>(name_, file);
        info_.orientation.tag = floatTiff_->orientation();
        // Width and height change places for the orientations that turn the picture by a quarter:
        // stored 4000 x 3000 with tag 6 is shown 3000 x 4000.
        info_.width = info_.orientation.shownWidth(floatTiff_->width(), floatTiff_->height());
        info_.height = info_.orientation.shownHeight(floatTiff_->width(), floatTiff_->height());
    } else {
        // Opened for size and metadata; no rows are asked of it.
        VipsPicture header = Loader::open(*this, "");
        // Stands when the tag is missing, cannot be read or lies outside 1 to 8.
        int orientation = uprightOrientation;
        if (vips_image_get_typeof(header.get(), VIPS_META_ORIENTATION) &&
            vips_image_get_int(header.get(), VIPS_META_ORIENTATION, &orientation) == 0 &&
            orientation >= 1 && orientation <= 8)
            info_.orientation.tag = orientation;
        info_.width = info_.orientation.shownWidth(header->Xsize, header->Ysize);
        info_.height = info_.orientation.shownHeight(header->Xsize, header->Ysize);
        int pages = 1;
        if ((info_.format == "GIF" || info_.format == "WebP") &&
            vips_image_get_typeof(header.get(), VIPS_META_N_PAGES) &&
            vips_image_get_int(header.get(), VIPS_META_N_PAGES, &pages) == 0)
            info_.pages = std::max(1, pages);
        // Runs while the header is at hand, as the choice depends on its metadata and bands.
        Loader::heldWhole(*this, header.get());
    }
    if (info_.format == "TIFF") {
        long long piece = 0;
        try {
            piece = tiffPieceBytes(name_, file);
        } catch (const FileError& e) {
            throw inputError(name_, fileErrorReason(e.code));
        }
        // Gives a floating-point TIFF without a piece size of its own something to hold against
        // the limit.
        if (floating && !piece) piece = floatTiff_->rowBytes();  // read a row at a time
        if (piece > maxWholeBytes)
            throw inputError(name_, toolText("{size}: too large; its compressed strips or tiles "
                                             "of {bytes} bytes are decoded whole, at most "
                                             "{most} bytes",
                                             {{"size", reportSize(info_.width, info_.height)},
                                              {"bytes", piece},
                                              {"most", maxWholeBytes}}));
    }
}

// Takes the size about to be decoded, not the size of the part wanted, since these decoders hold
// all of it.
void PictureReader::checkWhole(int width, int height) const {
    if (whole_.bytesPerPixel == 0) return;
    // Decoding smaller saves nothing here, so the full size counts. info_ may have its sides
    // swapped, which leaves the product the same.
    if (whole_.fullSize) width = info_.width, height = info_.height;
    auto most = static_cast<long long>(static_cast<double>(maxWholeBytes) / whole_.bytesPerPixel);
    // Widened before multiplying, as the product of two ints could overflow.
    if (static_cast<long long>(width) * height > most)
        throw inputError(name_, toolText("{size}: too large; {what} is decoded whole, at most "
                                         "{most} pixels",
                                         {{"size", reportSize(width, height)},
                                          {"what", toolText(whole_.what)},
                                          {"most", most}}));
}

// Limits the work, not the memory. Callers count the rows from the top down to the last one
// needed, because decoding starts there. A size of 16384 x 16384 is exactly the limit and passes.
void PictureReader::checkDecoded(int width, int height) const {
    if (static_cast<long long>(width) * height > maxDecodedPixels)
        throw inputError(
            name_, toolText("{size}: too large; at most {most} pixels are decoded",
                            {{"size", reportSize(width, height)}, {"most", maxDecodedPixels}}));
}

// Defined here, where Source, SvgPicture and FloatTiff are complete types, as their unique_ptr
// members need. bmp_ is a plain reference and is dropped by hand.
PictureReader::~PictureReader() {
    if (bmp_) g_object_unref(bmp_);
}

std::vector<std::string> PictureReader::notes() const {
    // Profiles are tried when pixels are fetched, so this is worth asking after region() or
    // eachRow(), not right after construction.
    if (!profileIgnored_) return {};
    return {"colour profile ignored: it does not fit the pixels or is damaged"};
}

// The rectangle must lie inside the shown picture, as the copy below writes wherever the
// arithmetic leads.
RgbaPicture PictureReader::region(int page, int x0, int y0, int width, int height) {
    RgbaPicture result;
    result.width = width;
    result.height = height;
    result.rgba.resize(static_cast<size_t>(rgbaBands) * width * height);
    // The stored rectangle that holds the shown one, and where each stored pixel is shown.
    const int tag = info_.orientation.tag;
    const bool transposed = info_.orientation.transposed();
    const int storedWidth = transposed ? info_.height : info_.width;
    const int storedHeight = transposed ? info_.width : info_.height;
    // Which stored axes run backwards. For the transposed tags, stored columns become shown rows,
    // so the pairs differ from those of the upright ones.
    const bool flipX = transposed ? tag == 7 || tag == 8 : tag == 2 || tag == 3;
    const bool flipY = transposed ? tag == 6 || tag == 7 : tag == 3 || tag == 4;
    const int spanX = transposed ? height : width, spanY = transposed ? width : height;
    const int fromX = transposed ? y0 : x0, fromY = transposed ? x0 : y0;
    // Stored 4000 x 3000 with tag 6, asked for 50 x 80 at (100, 200): the spans swap to 80 x 50,
    // left is 200 and top is 3000 - 100 - 50 = 2850.
    VipsRect area{flipX ? storedWidth - fromX - spanX : fromX,
                  flipY ? storedHeight - fromY - spanY : fromY, spanX, spanY};
    // The lambda takes this by reference; each branch below whose rows may have another count sets
    // it before they arrive.
    int bands = rgbaBands;
    auto copy = [&](int y, const uint8_t* pixels) {
        for (int x = 0; x < area.width; ++x) {
            const uint8_t* p = pixels + static_cast<ptrdiff_t>(bands) * x;
            int sx = area.left + x;
            int a = flipX ? storedWidth - 1 - sx : sx, b = flipY ? storedHeight - 1 - y : y;
            // The inverse of the mapping above. In that example stored (200, 2850) has a = 200 and
            // b = 2999 - 2850 = 149, so u = 49 and v = 0: the top right corner of the result.
            int u = (transposed ? b : a) - x0, v = (transposed ? a : b) - y0;
            uint8_t* q = result.rgba.data() + rgbaBands * (static_cast<size_t>(v) * width + u);
            bool grey = bands < 3;
            q[0] = p[0];
            q[1] = grey ? p[0] : p[1];
            q[2] = grey ? p[0] : p[2];
            // Two bands are grey and alpha, four are RGBA; one or three carry no alpha.
            q[3] = bands % 2 == 0 ? p[bands - 1] : opaque;
        }
    };
    if (bmp_) {
        bands = gdk_pixbuf_get_n_channels(bmp_);
        Loader::rows(bmp_, area, copy);
    } else if (svg_) {
        // The canvas is the size of the rectangle alone, not of the whole picture.
        svg_->draw(1.0, area.left, area.top, area.width, area.height, copy);
    } else if (floatTiff_) {
        checkDecoded(floatTiff_->width(), area.top + area.height);
        bands = floatTiff_->bands();
        // This reader delivers rows from the top, so those above the rectangle are dropped here.
        floatTiff_->eachRow(area.top + area.height, [&](int y, const uint8_t* pixels) {
            if (y >= area.top) copy(y, pixels + static_cast<ptrdiff_t>(bands) * area.left);
        });
    } else {
        VipsPicture picture =
            Loader::pixels(*this, Loader::open(*this, Loader::pageOption(*this, page)));
        // The stored size as decoded is checked before the first strip is prepared.
        checkWhole(picture->Xsize, picture->Ysize);
        checkDecoded(picture->Xsize, area.top + area.height);
        // Read after the conversions, which may have changed the count.
        bands = picture->Bands;
        Loader::rows(name_, picture.get(), area, copy);
    }
    return result;
}

PictureReader::Size PictureReader::eachRow(int page, double scale,
                                           const std::function<void(Size)>& start,
                                           const RowSink& row) {
    // The caller learns size and bands through start() before the first row. The limits of
    // checkWhole() and checkDecoded() are applied before that call.
    if (bmp_) {
        Size size{gdk_pixbuf_get_width(bmp_), gdk_pixbuf_get_height(bmp_),
                  gdk_pixbuf_get_n_channels(bmp_)};
        start(size);
        Loader::rows(bmp_, {0, 0, size.width, size.height}, row);
        return size;
    }
    if (svg_) {
        // Drawn at the size it is needed, also larger than its own.
        double draw = std::clamp(scale * shrinkMargin, minSvgScale, maxSvgScale);
        // At a scale of 0.25 an SVG of 800 x 600 is drawn at 0.5, as 400 x 300. draw() rounds with
        // the same functions, so both agree on the size.
        Size size{svg_->scaledWidth(draw), svg_->scaledHeight(draw), rgbaBands};
        checkWhole(size.width, size.height);
        start(size);
        svg_->draw(draw, 0, 0, size.width, size.height, row);
        return size;
    }
    if (floatTiff_) {
        Size size{floatTiff_->width(), floatTiff_->height(), floatTiff_->bands()};
        checkDecoded(size.width, size.height);
        start(size);
        floatTiff_->eachRow(size.height, row);
        return size;
    }
    std::string options = Loader::pageOption(*this, page);
    // Capped at 1, since enlarging stored pixels would add nothing.
    double keep = std::min(1.0, scale * shrinkMargin);
    if (info_.format == "JPEG") {
        // Doubles while the result keeps at least the wanted share. For a scale of 0.1, keep is
        // 0.2: 2 passes (0.4), 4 passes (0.8), 8 does not (1.6), so a quarter of the size is
        // decoded.
        int shrink = 1;
        while (shrink < maxJpegShrink && 2 * shrink * keep <= 1.0) shrink *= 2;
        if (shrink > 1) options += ",shrink=" + std::to_string(shrink);
    } else if (info_.format == "WebP" && keep < 1.0) {
        // WebP takes a free factor instead of steps. The other formats come at full size whatever
        // the scale.
        options += ",scale=" + std::to_string(keep);
    }
    VipsPicture picture = Loader::pixels(*this, Loader::open(*this, options));
    // The size after shrinking counts, except where whole_ asks for the full one.
    checkWhole(picture->Xsize, picture->Ysize);
    checkDecoded(picture->Xsize, picture->Ysize);
    Size size{picture->Xsize, picture->Ysize, picture->Bands};
    start(size);
    Loader::rows(name_, picture.get(), {0, 0, size.width, size.height}, row);
    return size;
}

}  // namespace qv::tool
