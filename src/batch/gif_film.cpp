#include "batch/gif_film.h"

#include <array>
#include <string>

#include "batch/index_picture.h"

namespace qv::tool {
namespace {

constexpr int colourBits = 2;
constexpr int lzwMinimumBits = colourBits;  // GIF's smallest code size is 2
constexpr int maxCodeBits = 12;
constexpr int lastCode = (1 << maxCodeBits) - 1;
constexpr int clearCode = 1 << lzwMinimumBits, endCode = clearCode + 1;
constexpr int subBlockBytes = 255;
constexpr uint8_t extensionIntroducer = 0x21, graphicControlLabel = 0xF9, applicationLabel = 0xFF,
                  imageSeparator = 0x2C, trailer = 0x3B;
constexpr uint8_t globalColourTable = 0x80;
constexpr uint8_t keepFrame = 1 << 2;  // disposal: leave the frame in place

void putWord(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// LZW codes, low bit first, cut into sub-blocks of at most 255 bytes.
class CodeWriter {
  public:
    explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(int code, int bits) {
        buffer_ |= static_cast<uint32_t>(code) << filled_;
        filled_ += bits;
        while (filled_ >= 8) {
            byte(static_cast<uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void finish() {
        if (filled_ > 0) byte(static_cast<uint8_t>(buffer_));
        if (!block_.empty()) flushBlock();
        out_.push_back(0);
    }

  private:
    void byte(uint8_t b) {
        block_.push_back(b);
        if (block_.size() == subBlockBytes) flushBlock();
    }
    void flushBlock() {
        out_.push_back(static_cast<uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }
    std::vector<uint8_t>& out_;
    std::vector<uint8_t> block_;
    uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The frame's pixels (0..3) LZW-coded: a code for each run the table knows, the table
// growing by one entry a code and starting afresh when it is full.
void putPixels(std::vector<uint8_t>& out, const std::vector<uint8_t>& pixels) {
    out.push_back(lzwMinimumBits);
    CodeWriter codes(out);
    // Table entry -> the entry for it followed by each pixel value; 0 where there is none.
    std::vector<std::array<uint16_t, 1 << colourBits>> next(lastCode + 1);
    int bits = lzwMinimumBits + 1, highest = endCode;
    auto restart = [&] {
        for (auto& entry : next) entry.fill(0);
        bits = lzwMinimumBits + 1;
        highest = endCode;
    };
    codes.put(clearCode, bits);
    int current = -1;
    for (uint8_t pixel : pixels) {
        if (current < 0) {
            current = pixel;
            continue;
        }
        if (uint16_t known = next[current][pixel]) {
            current = known;
            continue;
        }
        codes.put(current, bits);
        next[current][pixel] = static_cast<uint16_t>(++highest);
        if (highest >= (1 << bits)) ++bits;
        if (highest == lastCode) {
            codes.put(clearCode, bits);
            restart();
        }
        current = pixel;
    }
    if (current >= 0) codes.put(current, bits);
    codes.put(endCode, bits);
    codes.finish();
}

void putLoopForever(std::vector<uint8_t>& out) {
    static const char application[] = "NETSCAPE2.0";
    out.insert(out.end(), {extensionIntroducer, applicationLabel, sizeof application - 1});
    out.insert(out.end(), application, application + sizeof application - 1);
    out.insert(out.end(), {3, 1, 0, 0, 0});  // sub-block 1, repeat count 0: for ever
}

void putFrame(std::vector<uint8_t>& out, const IndexPicture& frame) {
    out.insert(out.end(), {extensionIntroducer, graphicControlLabel, 4, keepFrame});
    putWord(out, filmFrameDelay);
    out.insert(out.end(), {0, 0});  // no transparent colour; the block's end
    out.push_back(imageSeparator);
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, frame.width);
    putWord(out, frame.height);
    out.push_back(0);  // no colour table of its own, not interlaced
    putPixels(out, frame.pixels);
}

}  // namespace

std::vector<uint8_t> encodeFilmGif(const PictureStore& store, int scale,
                                   const ShadePalette& palette) {
    std::vector<uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    putWord(out, frameColumns * scale);
    putWord(out, PictureStore::rows * scale);
    out.push_back(globalColourTable | (colourBits - 1) << 4 | (colourBits - 1));
    out.insert(out.end(), {0, 0});  // background colour, no aspect ratio
    for (const Rgb8& colour : palette) out.insert(out.end(), {colour.r, colour.g, colour.b});
    putLoopForever(out);
    for (int n = 0; n < frameCount; ++n)
        putFrame(out, renderStore(store, {Selection::frame, n}, scale));
    out.push_back(trailer);
    return out;
}

}  // namespace qv::tool
