/*
 * Runs the tool as a child process, handing back its exit status and both outputs, and makes and
 * compares picture stores cell by cell.
 */
#include "support/tool_run.h"

#include "support/child_run.h"

namespace qv::test {

ToolResult runTool(const std::vector<std::string>& arguments) {
    ChildRun run;
    run.argv = {QUENVARD_TOOL};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.ownHome = false;
    ChildResult child = runChild(run);
    return {child.status, child.out, child.err};
}

PictureStore patternStore(uint32_t seed) {
    PictureStore store;
    uint32_t s = seed * 2654435761u + 1;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int y = 0; y < PictureStore::rows; ++y)
            for (int x = 0; x < PictureStore::columns; ++x) {
                // The top two bits give a shade 0..3. The low bits of such a generator repeat too
                // soon: bit 0 merely alternates.
                s = s * 1664525u + 1013904223u;
                store.setCell(x, y, z, static_cast<uint8_t>(s >> 30));
            }
    return store;
}

// Stops at the first cell that differs, row 0 included.
bool sameStore(const PictureStore& a, const PictureStore& b) {
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int y = 0; y < PictureStore::rows; ++y)
            for (int x = 0; x < PictureStore::columns; ++x)
                if (a.cell(x, y, z) != b.cell(x, y, z)) return false;
    return true;
}

}  // namespace qv::test
