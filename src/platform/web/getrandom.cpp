// Emscripten's C library lacks getrandom; getentropy gives the browser's random bytes (at
// most 256 a call).
#include <errno.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

extern "C" ssize_t getrandom(void* buffer, size_t count, unsigned) {
    constexpr size_t largestCall = 256;
    auto* into = static_cast<uint8_t*>(buffer);
    for (size_t done = 0; done < count;) {
        size_t part = std::min(largestCall, count - done);
        if (getentropy(into + done, part) != 0) return done ? static_cast<ssize_t>(done) : -1;
        done += part;
    }
    return static_cast<ssize_t>(count);
}
