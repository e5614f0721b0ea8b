#pragma once
#include <array>
#include <cstdint>

#include "platform/keyboard.h"

namespace qv {

// A fixed ring of PC key codes that a backend fills from its events and the keyboard reads.
// A key that finds it full is dropped; an extended key goes in with both its bytes or not at all.
class KeyQueue {
  public:
    static constexpr int capacity = 256;

    void push(uint8_t code) {
        if (count_ == capacity) return;
        codes_[(head_ + count_) % capacity] = code;
        ++count_;
    }
    void pushExtended(uint8_t scanCode) {
        if (count_ > capacity - 2) return;
        push(keys::extended);
        push(scanCode);
    }
    // Only when not empty.
    uint8_t pop() {
        uint8_t code = codes_[head_];
        head_ = (head_ + 1) % capacity;
        --count_;
        return code;
    }
    bool empty() const { return count_ == 0; }

  private:
    std::array<uint8_t, capacity> codes_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace qv
