#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace qv::soak {

// A seeded stream of keys for the whole editor, written as key-script text: single keys of
// every kind, the commands with plausible dialogue answers, mouse clicks, drags and wheel
// turns, waits for the blink and the film playback. It never confirms a quit: "j" comes only right
// after a clearing command's key, and every Esc is followed by "n".
class KeyGenerator {
  public:
    explicit KeyGenerator(uint32_t seed) : random_(seed) {}
    // Script text holding at least `keys` keys; `made` is told how many it holds.
    std::string chunk(long long keys, long long& made);

  private:
    int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    void key(const std::string& token);
    void singleKey();
    void plainKey();
    void extendedKey();
    void escape();
    void wait(int minMs, int maxMs);
    void fileName(const char* const* names, int count);
    void fileCommand();
    void epromCommand();
    void dialogueCommand();
    void clearingCommand();
    void playback();
    void strokes();
    std::string point();
    void mouse();

    std::mt19937 random_;
    std::string text_;
    long long keys_ = 0;
};

}  // namespace qv::soak
