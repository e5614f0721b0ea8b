#include "tool/picture_reader.h"

#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace qv::tool {
namespace {

constexpr int rgbaBands = 4;
constexpr int opaque = 255;
constexpr int stripRows = 16;
// JPEG decodes at 1/2, 1/4 or 1/8 of its size.
constexpr int maxJpegShrink = 8;
// Decoding smaller keeps at least this many pixels for each one the caller keeps.
constexpr double shrinkMargin = 2.0;

const std::map<std::string, std::string> formats{
    {"VipsForeignLoadPngSource", "PNG"},   {"VipsForeignLoadJpegSource", "JPEG"},
    {"VipsForeignLoadNsgifSource", "GIF"}, {"VipsForeignLoadWebpSource", "WebP"},
    {"VipsForeignLoadTiffSource", "TIFF"}, {"VipsForeignLoadSvgSource", "SVG"}};
// ImageMagick reads many more kinds of file; it is asked only for BMP pictures, from memory.
constexpr const char* bmpLoader = "VipsForeignLoadMagickBuffer";
constexpr long long maxWholeBytes = 16LL << 20;

// A decoder may tell what went wrong only as a warning.
std::string& firstWarning() {
    static std::string text;
    return text;
}

void startVips() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (VIPS_INIT("quenvard-tool") != 0) throw ToolError{status::badInput, "libvips fails"};
        // One thread and no cache of operations: the memory is that of the rows in work.
        vips_concurrency_set(1);
        vips_cache_set_max(0);
        // A decoder's warnings are kept for the message, not printed: fail_on makes a damaged
        // file an error.
        g_log_set_handler(
            "VIPS", G_LOG_LEVEL_WARNING,
            [](const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
                if (firstWarning().empty()) firstWarning() = message;
            },
            nullptr);
    });
}

// The first line of what libvips says went wrong.
std::string vipsReason() {
    std::string text = vips_error_buffer();
    vips_error_clear();
    text = text.substr(0, text.find('\n'));
    if (text.empty()) text = firstWarning();
    return text.empty() ? "cannot be decoded" : text;
}

struct Unref {
    void operator()(VipsImage* image) const { g_object_unref(image); }
    void operator()(VipsRegion* region) const { g_object_unref(region); }
};
using Image = std::unique_ptr<VipsImage, Unref>;
using Region = std::unique_ptr<VipsRegion, Unref>;

}  // namespace

// libvips reads the file through these, as it needs it.
struct PictureReader::Source {
    InputFile& file;
    long long position = 0;
    long long size = 0;
    VipsSourceCustom* custom = nullptr;

    explicit Source(InputFile& f) : file(f) {
        file.seek(0);
        size = file.remaining();
        custom = vips_source_custom_new();
        g_signal_connect(custom, "read", G_CALLBACK(&Source::read), this);
        g_signal_connect(custom, "seek", G_CALLBACK(&Source::seek), this);
    }
    ~Source() { g_object_unref(custom); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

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
    // The picture as 8-bit sRGB with alpha, however the file stores its pixels.
    static Image rgba(const std::string& name, Image image) {
        VipsImage* out = nullptr;
        if (vips_colourspace(image.get(), &out, VIPS_INTERPRETATION_sRGB, nullptr) != 0)
            throw inputError(name, vipsReason());
        image.reset(out);
        if (image->BandFmt != VIPS_FORMAT_UCHAR) {
            if (vips_cast_uchar(image.get(), &out, nullptr) != 0)
                throw inputError(name, vipsReason());
            image.reset(out);
        }
        if (image->Bands > rgbaBands) {
            if (vips_extract_band(image.get(), &out, 0, "n", rgbaBands, nullptr) != 0)
                throw inputError(name, vipsReason());
            image.reset(out);
        }
        if (image->Bands < rgbaBands) {
            if (vips_bandjoin_const1(image.get(), &out, opaque, nullptr) != 0)
                throw inputError(name, vipsReason());
            image.reset(out);
        }
        return image;
    }

    static Image open(const PictureReader& reader, const std::string& options) {
        std::string all = "[access=sequential,fail_on=truncated" + options + "]";
        VipsImage* image =
            reader.whole_.empty()
                ? vips_image_new_from_source(VIPS_SOURCE(reader.source_->custom), all.c_str(),
                                             nullptr)
                : vips_image_new_from_buffer(reader.whole_.data(), reader.whole_.size(),
                                             all.c_str(), nullptr);
        if (!image) throw inputError(reader.name_, vipsReason());
        return Image(image);
    }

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
        got = file.readSome(signature, sizeof signature);
        file.seek(0);
    } catch (const FileError& e) {
        throw inputError(name_, fileErrorReason(e.code));
    }
    const char* loader = nullptr;
    if (got == 2 && signature[0] == 'B' && signature[1] == 'M') {
        if (source_->size > maxWholeBytes)
            throw inputError(name_, std::to_string(source_->size) + " bytes",
                             "too large for a BMP picture");
        whole_.resize(static_cast<size_t>(source_->size));
        try {
            file.read(whole_.data(), whole_.size());
        } catch (const FileError& e) {
            throw inputError(name_, fileErrorReason(e.code));
        }
        loader = vips_foreign_find_load_buffer(whole_.data(), whole_.size());
        if (loader && std::string(loader) != bmpLoader) loader = nullptr;
        info_.format = "BMP";
    } else {
        loader = vips_foreign_find_load_source(VIPS_SOURCE(source_->custom));
        auto format = loader ? formats.find(loader) : formats.end();
        if (format == formats.end())
            loader = nullptr;
        else
            info_.format = format->second;
    }
    vips_error_clear();
    if (!loader)
        throw inputError(name_, "byte 0", "not a picture: PNG, JPEG, GIF, WebP, TIFF, SVG or BMP");
    Image header = Loader::open(*this, "");
    info_.width = header->Xsize;
    info_.height = header->Ysize;
    int pages = 1;
    if ((info_.format == "GIF" || info_.format == "WebP") &&
        vips_image_get_typeof(header.get(), VIPS_META_N_PAGES) &&
        vips_image_get_int(header.get(), VIPS_META_N_PAGES, &pages) == 0)
        info_.pages = std::max(1, pages);
}

PictureReader::~PictureReader() = default;

RgbaImage PictureReader::region(int page, int x0, int y0, int width, int height) {
    Image image = Loader::rgba(name_, Loader::open(*this, Loader::pageOption(*this, page)));
    VipsImage* out = nullptr;
    if (vips_crop(image.get(), &out, x0, y0, width, height, nullptr) != 0)
        throw inputError(name_, vipsReason());
    image.reset(out);
    RgbaImage result;
    result.width = width;
    result.height = height;
    size_t size = 0;
    void* pixels = vips_image_write_to_memory(image.get(), &size);
    if (!pixels) throw inputError(name_, vipsReason());
    const auto* p = static_cast<const uint8_t*>(pixels);
    result.rgba.assign(p, p + size);
    g_free(pixels);
    return result;
}

PictureReader::Size PictureReader::eachRow(int page, double scale,
                                           const std::function<void(Size)>& start,
                                           const RowSink& row) {
    std::string options = Loader::pageOption(*this, page);
    double keep = std::min(1.0, scale * shrinkMargin);
    if (info_.format == "JPEG") {
        int shrink = 1;
        while (shrink < maxJpegShrink && 2 * shrink * keep <= 1.0) shrink *= 2;
        if (shrink > 1) options += ",shrink=" + std::to_string(shrink);
    } else if ((info_.format == "SVG" || info_.format == "WebP") && keep < 1.0) {
        options += ",scale=" + std::to_string(keep);
    }
    Image image = Loader::rgba(name_, Loader::open(*this, options));
    Size size{image->Xsize, image->Ysize};
    start(size);
    Region region(vips_region_new(image.get()));
    for (int y = 0; y < size.height; y += stripRows) {
        VipsRect strip{0, y, size.width, std::min(stripRows, size.height - y)};
        if (vips_region_prepare(region.get(), &strip) != 0) throw inputError(name_, vipsReason());
        for (int r = 0; r < strip.height; ++r)
            row(y + r, reinterpret_cast<const uint8_t*>(VIPS_REGION_ADDR(region.get(), 0, y + r)));
    }
    return size;
}

}  // namespace qv::tool
