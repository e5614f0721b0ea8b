// iconv for the one conversion the editor asks for, code page 437 to UTF-32LE. The C library's
// own iconv brings the tables of every code page it knows, more than the rest of the program;
// here the table comes from the build machine's Python codec (cp437_table.h, generated).
#include <errno.h>
#include <iconv.h>
#include <strings.h>

#include <cstdint>

#include "cp437_table.h"

namespace {

constexpr int firstHigh = 0x80;
constexpr size_t utf32Bytes = 4;
int cp437Handle;

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    if (strcasecmp(to, "UTF-32LE") == 0 && strcasecmp(from, "CP437") == 0)
        return static_cast<iconv_t>(&cp437Handle);
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    if (cd != static_cast<iconv_t>(&cp437Handle)) {
        errno = EBADF;
        return static_cast<size_t>(-1);
    }
    if (!in || !*in) return 0;  // no shift state to reset
    while (*inLeft > 0) {
        if (*outLeft < utf32Bytes) {
            errno = E2BIG;
            return static_cast<size_t>(-1);
        }
        auto byte = static_cast<unsigned char>(**in);
        uint32_t cp = byte < firstHigh ? byte : cp437High[byte - firstHigh];
        for (size_t i = 0; i < utf32Bytes; ++i) *(*out)++ = static_cast<char>(cp >> (8 * i));
        *outLeft -= utf32Bytes;
        ++*in;
        --*inLeft;
    }
    return 0;
}

int iconv_close(iconv_t) {
    return 0;
}

}  // extern "C"
