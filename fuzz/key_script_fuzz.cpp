// The key-script reader on any text: it yields items or refuses with ScriptError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/headless/key_script.h"

// Passes the whole input to parseKeyScript as one text and checks the fields that belong to each
// item's kind. Only ScriptError is caught, so any other exception leaves the function and stops
// the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    // The length is given because the input has no closing zero and may hold zero bytes inside.
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::vector<ScriptItem> items = parseKeyScript(text);
        // Every item came from at least one byte of the text.
        fuzz::require(items.size() <= size, "more items than bytes");
        for (const ScriptItem& item : items) {
            if (item.kind == ScriptItem::Kind::wait) fuzz::require(item.waitMs >= 0, "wait < 0");
            if (item.kind == ScriptItem::Kind::shot)
                fuzz::require(!item.shotFile.empty(), "shot without a file");
            if (item.kind == ScriptItem::Kind::mouse) {
                const MouseGesture& g = item.mouse;
                // Both ends are checked for every gesture, so x2 and y2 must lie on the screen
                // even for a click or wheel turn; 639 and 479 are the last values allowed.
                for (int x : {g.x1, g.x2}) fuzz::require(x >= 0 && x < 640, "point off the screen");
                for (int y : {g.y1, g.y2}) fuzz::require(y >= 0 && y < 480, "point off the screen");
                fuzz::require(g.notches >= -maxWheelNotches && g.notches <= maxWheelNotches,
                              "wheel beyond its range");
            }
        }
    } catch (const ScriptError& error) {
        fuzz::require(!error.token.empty(), "refusal names no token");
    }
    return 0;
}
