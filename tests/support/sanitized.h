#pragma once

namespace qv::test {

// Whether this build runs under AddressSanitizer, which reserves terabytes of address space
// and counts its own memory as the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

}  // namespace qv::test
