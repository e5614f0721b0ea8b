// Film playback in the real window under an X server: each frame stands 200 ms plus its
// drawing, however the idle key check saves CPU between keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "files/store_file.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/state_home.h"
#include "support/x_server.h"

namespace qv {
namespace {

using test::TempFolder;
using test::XServer;

constexpr int playbackSeconds = 3;
constexpr int framesInPlayback = playbackSeconds * 1000 / 200;

std::vector<uint8_t> packedStore(const PictureStore& store) {
    std::vector<uint8_t> bytes(storeFileSize);
    for (int z = 0; z < PictureStore::planes; ++z)
        packPlane(store, z, bytes.data() + planeFileBytes * z);
    return bytes;
}

PictureStore unpackedStore(const std::vector<uint8_t>& bytes) {
    PictureStore store;
    for (int z = 0; z < PictureStore::planes; ++z)
        unpackPlane(bytes.data() + planeFileBytes * z, z, store);
    return store;
}

// Tab, Ctrl+PgUp, 3 s, a key: the film stops at the frame it reached, "4" marks the cursor
// cell there, and the backup tells which frame that was: 15 steps from frame 0.
TEST(WindowPlayback, ThreeSecondsAreFifteenFrames) {
    if (!test::onPath("Xvfb") || !test::onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    TempFolder folder;
    test::ScopedStateHome state;
    // A picture to start with, so that the session writes its history entry once it waits
    // for keys; its cell is far from the one "4" paints.
    PictureStore start;
    start.setCell(255, 31, 3, 1);
    folder.write("START.LGO", packedStore(start));
    XServer x;
    ASSERT_FALSE(x.display().empty());
    test::ChildRun run = x.windowRun({QUENVARD_SDL, "START.LGO"});
    test::ChildProcess program(run);
    bool shown = x.xdotool({"search", "--sync", "--name", "^Quenvard", "windowfocus", "--sync"});
    // Started up and waiting for keys (a generous wait, not a measure of speed).
    for (int i = 0; i < 3000 && state.here().empty(); ++i) usleep(10 * 1000);
    // One xdotool run, so that its own start-up does not fall inside the 3 s.
    bool typed = x.xdotool({"key", "Tab", "ctrl+Prior", "sleep", std::to_string(playbackSeconds),
                            "key", "x", "4", "Escape", "j"});
    const test::ChildResult& result = program.wait();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(typed);
    ASSERT_GE(result.status, 0);
    EXPECT_EQ(result.status, 0);
    std::vector<uint8_t> backup = folder.read("BACKUP.LGO");
    ASSERT_EQ(backup.size(), static_cast<size_t>(storeFileSize));
    PictureStore end = unpackedStore(backup);
    std::vector<int> marked;
    for (int frame = 0; frame < 16; ++frame)
        if (end.cell((frame % 4) * 64, 1, frame / 4) == 3) marked.push_back(frame);
    ASSERT_EQ(marked.size(), 1u);
    // 15 frames and one either way: 14, 15, or 16, which is frame 0 again.
    int steps = marked[0] == 0 ? 16 : marked[0];
    EXPECT_NEAR(steps, framesInPlayback, 1);
}

}  // namespace
}  // namespace qv
