/*
 * Lets libtiff read an open file through callbacks that share one TiffClient. Reads and seeks keep
 * its `position` in step with the file, and file errors become libtiff's -1 instead of exceptions
 * passing through its C code.
 */
#include "decoders/tiff_client.h"

namespace qv::tool {
namespace {

// libtiff reads the file through these.

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t length) {
    auto* r = static_cast<TiffClient*>(handle);
    try {
        size_t done = r->file.readUpTo(static_cast<uint8_t*>(buffer), static_cast<size_t>(length));
        r->position += static_cast<long long>(done);
        return static_cast<tmsize_t>(done);
    } catch (const FileError&) {
        return -1;
    }
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* r = static_cast<TiffClient*>(handle);
    // libtiff's offsets are unsigned, so a step back arrives as a huge number; the signed type
    // makes it negative again.
    long long by = static_cast<long long>(offset);
    long long to = whence == SEEK_SET ? by : whence == SEEK_CUR ? r->position + by : r->size + by;
    // The end itself is a valid place: with a size of 100, 100 passes and 101 fails.
    if (to < 0 || to > r->size) return static_cast<toff_t>(-1);
    try {
        r->file.seek(to);
    } catch (const FileError&) {
        return static_cast<toff_t>(-1);
    }
    r->position = to;
    return static_cast<toff_t>(to);
}

// The file is the caller's, so TIFFClose leaves it open.
int closeProc(thandle_t) {
    return 0;
}

toff_t sizeProc(thandle_t handle) {
    return static_cast<toff_t>(static_cast<TiffClient*>(handle)->size);
}

}  // namespace

TIFF* openTiff(const std::string& name, TiffClient& client) {
    client.file.seek(0);
    client.position = 0;
    client.size = client.file.remaining();
    // "m": no memory mapping; libtiff reads through the procedures above only.
    return TIFFClientOpen(name.c_str(), "rm", &client, readProc, writeProc, seekProc, closeProc,
                          sizeProc, nullptr, nullptr);
}

}  // namespace qv::tool
