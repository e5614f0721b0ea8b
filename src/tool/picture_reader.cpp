/*
 * Decodes pictures into 8-bit RGBA rows while keeping memory bounded: BMP through gdk-pixbuf, the
 * other formats through libvips. The constructor recognises the format, records size and page
 * count, and notes which decoders hold a whole picture. After that, region and eachRow open the
 * libvips picture anew for each call, because sequential access runs from top to bottom once; a
 * BMP is decoded once and kept in bmp_. Both convert to sRGB, check the size against the memory
 * limit, and then pull the rows strip by strip. Failures of the decoders surface as input errors
 * naming the picture.
 */
#include "tool/picture_reader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <malloc.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "tool/import_report.h"
#include "tool/import_steps.h"
#include "tool/tiff_layout.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace qv::tool {
namespace {

constexpr int rgbBands = 3, rgbaBands = 4;
constexpr int opaque = 255;
// The number of rows asked of libvips at a time, which bounds the region's buffer.
constexpr int stripRows = 16;
// JPEG decodes at 1/2, 1/4 or 1/8 of its size.
constexpr int maxJpegShrink = 8;
// Decoding smaller keeps at least this many pixels for each one the caller keeps.
constexpr double shrinkMargin = 2.0;
constexpr double minSvgScale = 0.001, maxSvgScale = 1000.0;

// Serves both as the list of loaders to unblock and as the names for the messages. A loader that
// is not here stays blocked, and the constructor refuses its pictures.
const std::map<std::string, std::string> formats{
    {"VipsForeignLoadPngSource", "PNG"},   {"VipsForeignLoadJpegSource", "JPEG"},
    {"VipsForeignLoadNsgifSource", "GIF"}, {"VipsForeignLoadWebpSource", "WebP"},
    {"VipsForeignLoadTiffSource", "TIFF"}, {"VipsForeignLoadSvgSource", "SVG"}};
constexpr size_t bmpPiece = 64 << 10;
// What a decoder that holds the whole picture may take: the rest of the 64 MiB is the
// libraries' own.
constexpr long long maxWholeBytes = 24 << 20;

// A decoder may tell what went wrong only as a warning.
std::string& firstWarning() {
    // Shared by the whole process, since the log handler has no reader to attach the text to.
    static std::string text;
    return text;
}

// Runs its setup once per process, however many readers are made. If the initialisation throws,
// call_once does not count it as done and the next reader tries again.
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
                // The first warning is kept, as later ones are often consequences of it.
                if (firstWarning().empty()) firstWarning() = message;
            },
            nullptr);
        if (VIPS_INIT("quenvard-tool") != 0) throw ToolError{status::badInput, "libvips fails"};
        // One thread and no cache of operations: the memory is that of the rows in work.
        vips_concurrency_set(1);
        vips_cache_set_max(0);
        // Only the loaders of the formats above: never ImageMagick, PDF or the like.
        vips_operation_block_set("VipsForeignLoad", TRUE);
        // The general block above covers every loader below VipsForeignLoad, so these exceptions
        // must come after it.
        for (const auto& [loader, format] : formats)
            vips_operation_block_set(loader.c_str(), FALSE);
    });
}

// The first line of what libvips says went wrong.
std::string vipsReason() {
    // Reading the buffer also clears it, so that the next failure does not repeat this text. When
    // it is empty, the kept warning is used, and then a fixed phrase, so the reason is never
    // blank.
    std::string text = vips_error_buffer();
    vips_error_clear();
    text = text.substr(0, text.find('\n'));
    if (text.empty()) text = firstWarning();
    return text.empty() ? "cannot be decoded" : text;
}

// Drops one GObject reference; the owner of an Image or Region must hold a reference of its own.
struct Unref {
    void operator()(VipsImage* image) const { g_object_unref(image); }
    void operator()(VipsRegion* region) const { g_object_unref(region); }
};
using Image = std::unique_ptr<VipsImage, Unref>;
using Region = std::unique_ptr<VipsRegion, Unref>;

}  // namespace

// libvips reads the file through these, as it needs it.
struct PictureReader::Source {
    // The signal handlers receive the address of this object, so it must not move while custom is
    // in use. That is why it cannot be copied and the reader holds it by pointer.
    InputFile& file;
    long long position = 0;
    long long size = 0;
    VipsSourceCustom* custom = nullptr;

    explicit Source(InputFile& f) : file(f) {
        // The file is rewound first, so that what remains is the whole size, which seeking from
        // the end needs.
        file.seek(0);
        size = file.remaining();
        custom = vips_source_custom_new();
        g_signal_connect(custom, "read", G_CALLBACK(&Source::read), this);
        g_signal_connect(custom, "seek", G_CALLBACK(&Source::seek), this);
    }
    ~Source() { g_object_unref(custom); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Called from C code, through which no exception may pass, so a FileError becomes -1. A return
    // of 0 means the end of the file.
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

    // Turns the three kinds of seek into an absolute position and returns it. In a file of 1000
    // bytes, -10 from the end gives 990. The end itself is a valid target, while anything before 0
    // or past the end gives -1. position changes only after the file has moved.
    static gint64 seek(VipsSourceCustom*, gint64 offset, int whence, Source* self) {
        long long to = whence == SEEK_SET   ? offset
                       : whence == SEEK_CUR ? self->position + offset
                                            : self->size + offset;
        if (to < 0 || to > self->size) return -1;
        try {
            self->file.seek(to);
        } catch (const FileError&) {
            return -1;
        }
        self->position = to;
        return to;
    }
};

struct PictureReader::Loader {
    // The picture as 8-bit sRGB, with alpha or without, however the file stores its pixels.
    static Image rgba(const std::string& name, Image image) {
        VipsImage* out = nullptr;
        // Each operation takes its own reference to its input, so releasing the old image when out
        // replaces it leaves the chain intact.
        if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr) != 0)
            throw inputError(name, vipsReason());
        image.reset(out);
        if (image->BandFmt != VIPS_FORMAT_UCHAR) {
            if (vips_cast_uchar(image.get(), &out, nullptr) != 0)
                throw inputError(name, vipsReason());
            image.reset(out);
        }
        // Keeps the first four bands and drops any further ones, since the rows are handed on as
        // RGBA.
        if (image->Bands > rgbaBands) {
            if (vips_extract_band(image.get(), &out, 0, "n", rgbaBands, nullptr) != 0)
                throw inputError(name, vipsReason());
            image.reset(out);
        }
        return image;
    }

    // The extra options must be empty or start with a comma: ",page=3" gives
    // "[access=sequential,fail_on=truncated,page=3]". Sequential access obliges the caller to read
    // the rows from the top down, and a second pass needs a new open.
    static Image open(const PictureReader& reader, const std::string& options) {
        std::string all = "[access=sequential,fail_on=truncated" + options + "]";
        VipsImage* image =
            vips_image_new_from_source(VIPS_SOURCE(reader.source_->custom), all.c_str(), nullptr);
        if (!image) throw inputError(reader.name_, vipsReason());
        return Image(image);
    }

    // Opaque pictures get their alpha here: libvips would make the constant band through a
    // worker thread.
    struct WithAlpha {
        int bands;
        std::vector<uint8_t> rgba;

        // Three or four bands are accepted and any other number is an input error. The row buffer
        // is allocated for three bands only, as four are passed through as they are.
        WithAlpha(const std::string& name, int b, int width) : bands(b) {
            if (bands != rgbBands && bands != rgbaBands)
                throw inputError(name, std::to_string(bands) + " colour bands");
            if (bands == rgbBands) rgba.resize(static_cast<size_t>(rgbaBands) * width);
        }
        // The pixel 10, 20, 30 becomes 10, 20, 30, 255. For three bands the result lies in the one
        // row buffer, so it is valid only until the next call.
        const uint8_t* operator()(const uint8_t* pixels) {
            if (bands == rgbaBands) return pixels;
            for (size_t x = 0; x < rgba.size() / rgbaBands; ++x) {
                std::copy(pixels + rgbBands * x, pixels + rgbBands * (x + 1),
                          rgba.begin() + static_cast<ptrdiff_t>(rgbaBands * x));
                rgba[rgbaBands * x + rgbBands] = opaque;
            }
            return rgba.data();
        }
    };

    // The rows of the rectangle, top first, a strip at a time. Decoding in this thread, not
    // through libvips' worker threads, keeps a failure (out of memory) an error.
    static void rows(const std::string& name, VipsImage* image, VipsRect area, const RowSink& row) {
        WithAlpha withAlpha(name, image->Bands, area.width);
        Region region(vips_region_new(image));
        // The last strip is cut to what is left: 40 rows come as 16, 16 and 8. The row numbers
        // passed on are those of the picture, not of the rectangle.
        for (int y = area.top; y < area.top + area.height; y += stripRows) {
            VipsRect strip{area.left, y, area.width,
                           std::min(stripRows, area.top + area.height - y)};
            if (vips_region_prepare(region.get(), &strip) != 0)
                throw inputError(name, vipsReason());
            for (int r = 0; r < strip.height; ++r)
                row(y + r, withAlpha(reinterpret_cast<const uint8_t*>(
                               VIPS_REGION_ADDR(region.get(), area.left, y + r))));
        }
    }

    static void rows(const std::string& name, GdkPixbuf* pixbuf, VipsRect area,
                     const RowSink& row) {
        WithAlpha withAlpha(name, gdk_pixbuf_get_n_channels(pixbuf), area.width);
        const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
        // The stride may be longer than the pixels of a row because of padding, so rows are found
        // by it and not by width times channels.
        int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = area.top; y < area.top + area.height; ++y)
            row(y, withAlpha(pixels + static_cast<ptrdiff_t>(stride) * y +
                             static_cast<ptrdiff_t>(withAlpha.bands) * area.left));
    }

    // A BMP through gdk-pixbuf, fed a piece at a time: libvips has no BMP decoder of its own.
    static GdkPixbuf* decodeBmp(const std::string& name, InputFile& file) {
        GError* error = nullptr;
        // Builds the error from gdk-pixbuf's message and frees it; without one, a fixed phrase is
        // used.
        auto fail = [&]() -> ToolError {
            std::string reason = error ? error->message : "cannot be decoded";
            if (error) g_error_free(error);
            error = nullptr;
            return inputError(name, reason);
        };
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", &error);
        if (!loader) throw fail();
        // A loader must be closed before its last reference goes, also when an error is thrown
        // midway. After a successful decode it is closed already, and closing it again does
        // nothing.
        std::unique_ptr<GdkPixbufLoader, void (*)(GdkPixbufLoader*)> owner(
            loader, [](GdkPixbufLoader* l) {
                gdk_pixbuf_loader_close(l, nullptr);
                g_object_unref(l);
            });
        std::vector<uint8_t> piece(bmpPiece);
        try {
            while (size_t n = file.readSome(piece.data(), piece.size()))
                if (!gdk_pixbuf_loader_write(loader, piece.data(), n, &error)) throw fail();
        } catch (const FileError& e) {
            throw inputError(name, fileErrorReason(e.code));
        }
        // Closing tells the decoder that no more data follows, so a file that ended too early can
        // be reported here.
        if (!gdk_pixbuf_loader_close(loader, &error)) throw fail();
        GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        if (!pixbuf) throw fail();
        // The loader owns the pixbuf and is released on return, so the caller gets a reference of
        // its own, which the reader's destructor drops.
        return GDK_PIXBUF(g_object_ref(pixbuf));
    }

    // The decoders that hold a whole picture, and what they hold a pixel.
    static void heldWhole(PictureReader& reader, VipsImage* header) {
        const std::string& format = reader.info_.format;
        int interlaced = 0;
        if (vips_image_get_typeof(header, "interlaced"))
            vips_image_get_int(header, "interlaced", &interlaced);
        // Formats that match no case below leave this as it is, and checkWhole does nothing while
        // bytesPerPixel is 0. With the limit of 25165824 bytes, 5 bytes a pixel allow 5033164
        // pixels, 12 allow 2097152 and 4 allow 6291456.
        Whole& whole = reader.whole_;
        if (format == "GIF") {
            whole = {5, false, "a GIF picture"};  // the frame's canvas and more
        } else if (format == "WebP") {
            whole = {12, false, "a WebP picture"};
        } else if (format == "SVG") {
            whole = {4, false, "an SVG picture"};  // drawn into a canvas
        } else if (format == "JPEG" && interlaced) {
            // Every DCT coefficient, two bytes each, at the full size however small it decodes.
            const char* subsample = nullptr;
            bool quarter =
                vips_image_get_typeof(header, "jpeg-chroma-subsample") &&
                vips_image_get_string(header, "jpeg-chroma-subsample", &subsample) == 0 &&
                std::string(subsample) == "4:2:0";
            // Grey has one coefficient a pixel, so 2 bytes. With 4:2:0 each of the two colour
            // planes has a quarter of the pixels: 1.5 coefficients, so 3 bytes. Other colour
            // pictures are counted with three full planes, so 6.
            whole = {header->Bands == 1 ? 2.0 : quarter ? 3.0 : 6.0, true, "a progressive JPEG"};
        } else if (format == "PNG" && interlaced) {
            // Bands times bytes a sample: 16-bit RGBA takes 4 x 2 = 8 bytes a pixel.
            whole = {static_cast<double>(header->Bands *
                                         (header->BandFmt == VIPS_FORMAT_USHORT ? 2 : 1)),
                     false, "an interlaced PNG"};
        }
    }

    static std::string pageOption(const PictureReader& reader, int page) {
        // The option is left out for a single page, since loaders such as PNG's do not accept it.
        return reader.info_.pages > 1 ? ",page=" + std::to_string(page) : "";
    }
};

PictureReader::PictureReader(std::string name, InputFile& file)
    : name_(std::move(name)), source_(std::make_unique<Source>(file)) {
    startVips();
    uint8_t signature[2] = {};
    size_t got = 0;
    try {
        got = file.readSome(signature, sizeof signature);
        // The signature was read past Source, whose position still says 0, so the file has to go
        // back there.
        file.seek(0);
    } catch (const FileError& e) {
        throw inputError(name_, fileErrorReason(e.code));
    }
    if (got == 2 && signature[0] == 'B' && signature[1] == 'M') {
        bmp_ = Loader::decodeBmp(name_, file);
        info_.format = "BMP";
        info_.width = gdk_pixbuf_get_width(bmp_);
        info_.height = gdk_pixbuf_get_height(bmp_);
        return;
    }
    const char* loader = vips_foreign_find_load_source(VIPS_SOURCE(source_->custom));
    auto format = loader ? formats.find(loader) : formats.end();
    if (format == formats.end())
        loader = nullptr;
    else
        info_.format = format->second;
    // Looking for a loader may leave messages behind, which a later failure would otherwise report
    // as its own.
    vips_error_clear();
    if (!loader) throw notAPicture(name_);
    Image header = Loader::open(*this, "");
    info_.width = header->Xsize;
    info_.height = header->Ysize;
    int pages = 1;
    // Only these two formats are read as animations; a TIFF of several pages keeps the default
    // page count.
    if ((info_.format == "GIF" || info_.format == "WebP") &&
        vips_image_get_typeof(header.get(), VIPS_META_N_PAGES) &&
        vips_image_get_int(header.get(), VIPS_META_N_PAGES, &pages) == 0)
        info_.pages = std::max(1, pages);
    Loader::heldWhole(*this, header.get());
    // A strip or tile is decoded as a unit, so its size counts here and not that of the picture: a
    // large TIFF in small pieces passes.
    if (info_.format == "TIFF") {
        long long piece = 0;
        try {
            piece = tiffPieceBytes(name_, file);
        } catch (const FileError& e) {
            throw inputError(name_, fileErrorReason(e.code));
        }
        if (piece > maxWholeBytes)
            throw inputError(name_, reportSize(info_.width, info_.height) +
                                        ": too large; its compressed strips or tiles of " +
                                        std::to_string(piece) +
                                        " bytes are decoded whole, at most " +
                                        std::to_string(maxWholeBytes) + " bytes");
    }
}

// Expects the size as it will be decoded, which may be smaller than the file's. For a decoder
// marked fullSize, shrinking saves nothing, so the full size is checked instead.
void PictureReader::checkWhole(int width, int height) const {
    if (whole_.bytesPerPixel == 0) return;
    if (whole_.fullSize) width = info_.width, height = info_.height;
    auto most = static_cast<long long>(static_cast<double>(maxWholeBytes) / whole_.bytesPerPixel);
    if (static_cast<long long>(width) * height > most)
        throw inputError(name_, reportSize(width, height) + ": too large; " + whole_.what +
                                    " is decoded whole, at most " + std::to_string(most) +
                                    " pixels");
}

PictureReader::~PictureReader() {
    if (bmp_) g_object_unref(bmp_);
}

// Copies a rectangle of one page at its full size. The rectangle must lie within the page, as the
// BMP path computes addresses straight from it. The page number has no effect on a BMP.
RgbaImage PictureReader::region(int page, int x0, int y0, int width, int height) {
    RgbaImage result;
    result.width = width;
    result.height = height;
    result.rgba.resize(static_cast<size_t>(rgbaBands) * width * height);
    auto copy = [&](int y, const uint8_t* rgba) {
        std::copy(rgba, rgba + rgbaBands * width,
                  result.rgba.begin() + static_cast<ptrdiff_t>(rgbaBands) * width * (y - y0));
    };
    if (bmp_) {
        Loader::rows(name_, bmp_, {x0, y0, width, height}, copy);
    } else {
        Image image = Loader::rgba(name_, Loader::open(*this, Loader::pageOption(*this, page)));
        // Opening has read the header only; the pixels are decoded when rows asks for them, so the
        // check comes before the memory is taken.
        checkWhole(image->Xsize, image->Ysize);
        Loader::rows(name_, image.get(), {x0, y0, width, height}, copy);
    }
    return result;
}

// Calls start once with the size actually decoded, then row for each row from the top. That size
// can differ from info_, so the caller must compute its scaling from it. A BMP ignores scale and
// comes at full size.
PictureReader::Size PictureReader::eachRow(int page, double scale,
                                           const std::function<void(Size)>& start,
                                           const RowSink& row) {
    if (bmp_) {
        Size size{info_.width, info_.height};
        start(size);
        Loader::rows(name_, bmp_, {0, 0, size.width, size.height}, row);
        return size;
    }
    std::string options = Loader::pageOption(*this, page);
    double keep = std::min(1.0, scale * shrinkMargin);
    if (info_.format == "JPEG") {
        // Doubles the shrink while the decoded picture keeps at least the share in keep. For scale
        // 0.1, keep is 0.2: 2 and 4 pass, as 4 x 0.2 = 0.8, but 8 x 0.2 = 1.6 does not, so the
        // JPEG decodes at a quarter.
        int shrink = 1;
        while (shrink < maxJpegShrink && 2 * shrink * keep <= 1.0) shrink *= 2;
        if (shrink > 1) options += ",shrink=" + std::to_string(shrink);
    } else if (info_.format == "WebP" && keep < 1.0) {
        options += ",scale=" + std::to_string(keep);
    } else if (info_.format == "SVG") {
        // Drawn at the size it is needed, also larger than its own.
        double draw = std::clamp(scale * shrinkMargin, minSvgScale, maxSvgScale);
        // Unlike keep, this is not capped at 1: scale 3 draws at 6 times the SVG's own size, and
        // the size check below then applies to the enlarged canvas.
        options += ",scale=" + std::to_string(draw);
    }
    Image image = Loader::rgba(name_, Loader::open(*this, options));
    checkWhole(image->Xsize, image->Ysize);
    Size size{image->Xsize, image->Ysize};
    start(size);
    Loader::rows(name_, image.get(), {0, 0, size.width, size.height}, row);
    return size;
}

}  // namespace qv::tool
