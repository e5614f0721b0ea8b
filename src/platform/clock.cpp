/*
 * Turns the system clock's nanoseconds into a 32-bit seed, xoring the upper half in rather than
 * dropping it.
 */
#include "platform/clock.h"

#include <chrono>

namespace qv {

uint32_t seedFromClock() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    auto bits = static_cast<uint64_t>(ns);
    return static_cast<uint32_t>(bits ^ (bits >> 32));
}

}  // namespace qv
