// The references an SVG's uses draw, counted before anything is drawn, as librsvg counts them.
#include "batch/svg_text_check.h"

#include <gtest/gtest.h>

#include "batch/tool_error.h"

namespace qv::tool {
namespace {

// `levels` groups, each of `fan` uses of the one below, the top one used once.
std::string nestedUses(int levels, int fan, const std::string& around = "defs") {
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><" +
                       around + "><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= levels; ++level) {
        text += "<g id=\"l" + std::to_string(level) + "\">";
        for (int n = 0; n < fan; ++n) text += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
        text += "</g>";
    }
    return text + "</" + around + "><use href=\"#l" + std::to_string(levels) + "\"/></svg>";
}

bool refused(const std::string& text) {
    try {
        checkSvgText("t.svg", {text.begin(), text.end()}, nullptr);
        return false;
    } catch (const ToolError& e) {
        EXPECT_EQ(e.message, "t.svg: exceeded more than 500000 referenced elements");
        return true;
    }
}

TEST(SvgReferences, UsesDrawnAreCountedThroughEveryLevel) {
    struct Case {
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {.text = nestedUses(2, 706), .refused = false},  // 1 + 706 + 706^2 = 499,143 drawn
        {.text = nestedUses(2, 707), .refused = true},   // 500,557
        {.text = nestedUses(19, 10), .refused = true},
        {.text = nestedUses(5, 10), .refused = false},
        {.text = nestedUses(6, 10), .refused = true},
        // Groups outside <defs> are drawn once more where they stand.
        {.text = nestedUses(5, 10, "g"), .refused = false},
        // Circular references are not drawn.
        {.text = "<svg><g id=\"a\"><use href=\"#b\"/></g><g id=\"b\"><use "
                 "xlink:href=\"#a\"/></g></svg>",
         .refused = false},
        // Nor are uses in comments, or of elements that are not there.
        {.text = "<svg><!--" + nestedUses(6, 10) + "--><use href=\"#none\"/></svg>",
         .refused = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        EXPECT_EQ(refused(c.text), c.refused);
    }
}

}  // namespace
}  // namespace qv::tool
