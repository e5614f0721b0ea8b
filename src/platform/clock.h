#pragma once
#include <cstdint>

namespace qv {

class Clock {
  public:
    virtual ~Clock() = default;
    // Time of day in hundredths of a second, 0 .. 8639999.
    virtual int32_t hundredths() = 0;
    virtual void waitMs(int ms) = 0;
};

// A seed from the system clock's nanoseconds, for a program that is given none.
uint32_t seedFromClock();

// Small, fast generator; the editor seeds it once at start-up.
class Random {
  public:
    // Mixed first, so that nearby seeds give unrelated sequences.
    void seed(uint32_t s) {
        s += 0x9E3779B9u;
        s = (s ^ (s >> 16)) * 0x85EBCA6Bu;
        s = (s ^ (s >> 13)) * 0xC2B2AE35u;
        s ^= s >> 16;
        state_ = s ? s : 0x9E3779B9u;
    }
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 or 1 with equal odds.
    int coin() { return static_cast<int>((next() >> 16) & 1); }

  private:
    uint32_t state_ = 0x9E3779B9u;
};

}  // namespace qv
