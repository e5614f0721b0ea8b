// The PNG writer on a photo's four logos: the time, the bytes written and zlib -9's bytes on
// the same rows (the counters `bytes` and `zlib9`, whole PNGs).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "batch/shade_colours.h"
#include "batch/shade_png.h"
#include "support/picture_maker.h"
#include "decoders/import_picture.h"

namespace {

using qv::tool::Selection;

// Four imports of one photo fill one store, each with its own pair of settings: logo 0 aspect and
// Floyd-Steinberg, 1 clip and Floyd-Steinberg, 2 aspect and ordered, 3 clip and ordered.
qv::PictureStore photoLogos() {
    const std::vector<uint8_t> photo = qv::test::photoJpeg(900, 600);
    qv::PictureStore store;
    for (int logo = 0; logo < 4; ++logo) {
        qv::tool::ImportOptions options;
        options.logo = logo;
        options.fit = logo % 2 == 0 ? qv::tool::Fit::aspect : qv::tool::Fit::clip;
        options.dither = logo < 2 ? qv::tool::Dither::floydSteinberg : qv::tool::Dither::ordered;
        qv::tool::importPicture("photo.jpg", photo, options, store);
    }
    return store;
}

// The PNG's size with zlib -9's stream of its rows in place of ours.
size_t zlibBest(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> idat;
    // The walk starts behind the 8-byte signature. A chunk is length, type, data and CRC, so it
    // takes 12 bytes more than its data: from 8, an IHDR with 13 data bytes leads to 33.
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length =
            static_cast<size_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        // The data of several IDAT chunks form one zlib stream, so they are joined before
        // unpacking.
        if (std::equal(png.begin() + static_cast<ptrdiff_t>(at + 4),
                       png.begin() + static_cast<ptrdiff_t>(at + 8), "IDAT"))
            idat.insert(idat.end(), png.begin() + static_cast<ptrdiff_t>(at + 8),
                        png.begin() + static_cast<ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    std::vector<uint8_t> rows(8 << 20);
    // Goes in as the room in rows, 8 MiB, and comes back as the number of bytes unpacked.
    uLongf size = static_cast<uLongf>(rows.size());
    uncompress(rows.data(), &size, idat.data(), static_cast<uLong>(idat.size()));
    std::vector<uint8_t> packed(compressBound(size));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, rows.data(), size, 9);
    // Only the IDAT data are exchanged; the rows keep the filters the encoder chose. A PNG of
    // 1,000 bytes with 900 of IDAT data, packed again to 850, counts as 950.
    return png.size() - idat.size() + packedSize;
}

void encodePng(benchmark::State& state, Selection selection, int scale) {
    // Static, so the photo is made and imported once, on the first call, and shared by all three
    // benchmarks. Rendering is also done before the loop, which times the encoder alone.
    static const qv::PictureStore store = photoLogos();
    const qv::tool::IndexPicture drawn = qv::tool::renderStore(store, selection, scale);
    const auto palette = qv::tool::shadePalette(qv::tool::ColourScheme::grey);
    std::vector<uint8_t> png;
    for (auto _ : state) {
        png = qv::tool::encodeShadePng(drawn, palette);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
    state.counters["zlib9"] = static_cast<double>(zlibBest(png));
}

void encodeFourLogosScale16(benchmark::State& state) {
    encodePng(state, {}, 16);
}
BENCHMARK(encodeFourLogosScale16)->Unit(benchmark::kMillisecond);

void encodeOneLogoScale16(benchmark::State& state) {
    encodePng(state, {Selection::logo, 1}, 16);
}
BENCHMARK(encodeOneLogoScale16)->Unit(benchmark::kMillisecond);

void encodeFourLogos(benchmark::State& state) {
    encodePng(state, {}, 1);
}
BENCHMARK(encodeFourLogos)->Unit(benchmark::kMillisecond);

}  // namespace
