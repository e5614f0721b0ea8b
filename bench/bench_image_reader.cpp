// Reading a whole 27C040 back: the binary image, its Intel HEX and S-records as eprom writes
// them, each unpacked into the 64 files and the manifest in memory.
#include <benchmark/benchmark.h>

#include "batch/hex_formats.h"
#include "eprom/image_reader.h"
#include "eprom/image_unpack.h"

namespace {

std::vector<uint8_t> chipBytes() {
    std::vector<uint8_t> bytes(qv::largestEprom.bytes());
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + i / 777);
    return bytes;
}

std::vector<uint8_t> imageAs(int format) {
    std::vector<uint8_t> bytes = chipBytes();
    if (format == 0) return bytes;
    std::string text =
        format == 1 ? qv::tool::toIntelHex(bytes) : qv::tool::toSRecords(bytes, "bench");
    return {text.begin(), text.end()};
}

void readAndUnpack27C040(benchmark::State& state) {
    std::vector<uint8_t> input = imageAs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qv::EpromReadout image = qv::readEpromImage(qv::bytesInput(input));
        qv::UnpackedImage files = qv::unpackImage(image);
        benchmark::DoNotOptimize(files.files.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.SetLabel(state.range(0) == 0   ? "binary"
                   : state.range(0) == 1 ? "Intel HEX"
                                         : "S-records");
}
BENCHMARK(readAndUnpack27C040)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
