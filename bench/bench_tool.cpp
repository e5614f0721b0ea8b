// quenvard-tool's heavy steps: importing pictures (a full-screen PNG with dithering, a
// 6000 x 4000 photo and an SVG logo fitted to a logo), and composing a 32-section EPROM image
// with its layout map and CRC-32s.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "batch/eprom_compose.h"
#include "batch/tool_files.h"
#include "decoders/import_picture.h"
#include "support/picture_maker.h"

namespace {

// The header, the row buffer and both gradients in photoPng depend on this size.
constexpr int width = 640, height = 480;

// The write callback for libpng, which hands over the file piece by piece. The io pointer is the
// vector given to png_set_write_fn, so that vector must live until the last write.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// An 8-bit RGB picture with smooth gradients and fine detail, as a photo or a paint program
// gives it.
std::vector<uint8_t> photoPng() {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(3 * width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red rises from 0 at the left to 254 at the right (639 * 255 / 640), green likewise
            // from top to bottom. Blue is the fine detail: x * y wraps at 251, so x 10 and y 30
            // give 49.
            row[3 * x] = static_cast<uint8_t>((x * 255) / width);
            row[3 * x + 1] = static_cast<uint8_t>((y * 255) / height);
            row[3 * x + 2] = static_cast<uint8_t>((x * y) % 251);
        }
        png_write_row(png, row.data());
    }
    // Writes the closing chunk through appendBytes, so it must come before the structures are
    // freed; only then is the vector a whole PNG.
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

void importFullScreenPngDithered(benchmark::State& state) {
    const std::vector<uint8_t> bytes = photoPng();
    qv::tool::ImportOptions options;
    options.dither = qv::tool::Dither::floydSteinberg;
    for (auto _ : state) {
        // A new store for each pass keeps one import from building on the last; its construction
        // is part of the measured time.
        qv::PictureStore store;
        auto report = qv::tool::importPicture("photo.png", bytes, options, store);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(store.cell(100, 10, 0));
    }
}
BENCHMARK(importFullScreenPngDithered)->Unit(benchmark::kMillisecond);

// Shared by the photo and the SVG benchmark. The name passed on has no extension and is the same
// for both, so it says nothing about the format. The callers make the bytes before the loop,
// outside the measured time.
void importFitted(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    qv::tool::ImportOptions options;
    options.dither = qv::tool::Dither::floydSteinberg;
    options.fit = qv::tool::Fit::aspect;
    for (auto _ : state) {
        qv::PictureStore store;
        auto report = qv::tool::importPicture("picture", bytes, options, store);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(store.cell(128, 16, 0));
    }
}

void importPhotoFittedDithered(benchmark::State& state) {
    importFitted(state, qv::test::photoJpeg(6000, 4000));
}
BENCHMARK(importPhotoFittedDithered)->Unit(benchmark::kMillisecond);

void importSvgLogoFitted(benchmark::State& state) {
    // The macro is a string literal that the compiler joins to the path, so the folder benchmarks
    // are started from does not matter. If the file can't be opened, an empty vector is passed on.
    std::ifstream in(QUENVARD_SOURCE_DIR "/tests/fixtures/tool/logo-white.svg", std::ios::binary);
    importFitted(state, {std::istreambuf_iterator<char>(in), {}});
}
BENCHMARK(importSvgLogoFitted)->Unit(benchmark::kMillisecond);

void epromImage32SectionsWithCrcs(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "quenvard-bench-eprom";
    std::filesystem::create_directories(folder);
    std::vector<qv::EpromSection> sections;
    for (int p = 0; p < 32; ++p) {
        // Two files of 8,192 bytes for each of 32 sections make 524,288 bytes, the full size of a
        // 27C040. Both files of a section are filled with its number.
        std::vector<uint8_t> bytes(8192, static_cast<uint8_t>(p));
        std::string number = std::to_string(p);
        std::string logo = (folder / ("L" + number + ".LGO")).string();
        std::string film = (folder / ("F" + number + ".FLM")).string();
        qv::tool::writeOutput(logo, bytes);
        qv::tool::writeOutput(film, bytes);
        sections.push_back({logo, film});
    }
    std::string output = (folder / "IMAGE.BIN").string();
    for (auto _ : state) {
        // The sections hold only paths, so reading the 64 files is timed along with composing,
        // writing the image and making the map.
        qv::tool::EpromImage image = qv::tool::composeEprom("27C040", sections, true);
        qv::tool::writeOutput(output, image.bytes);
        benchmark::DoNotOptimize(qv::tool::layoutMap(image));
    }
    // Removes the input files and the image together, after the last pass has used them.
    std::filesystem::remove_all(folder);
}
BENCHMARK(epromImage32SectionsWithCrcs)->Unit(benchmark::kMillisecond);

}  // namespace
