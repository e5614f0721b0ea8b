// The references an SVG's uses draw, counted before anything is drawn, as librsvg counts them.
#include "batch/svg_text_check.h"

#include <gtest/gtest.h>

#include "batch/tool_error.h"
#include "decoders/svg_xml_reader.h"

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

// quenvard-tool reads through libxml2, the page through its own scanner: both alike.
const struct {
    const char* name;
    SvgReader reader;
} readers[] = {{"libxml2", readSvgElements}, {"scanner", scanSvgElements}};

// The message it is refused with, or "" where it passes.
std::string refusal(const std::string& text, const SvgReader& reader) {
    try {
        checkSvgText("t.svg", {text.begin(), text.end()}, nullptr, reader);
        return "";
    } catch (const ToolError& e) {
        return e.message;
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
    for (const Case& c : cases)
        for (const auto& r : readers) {
            SCOPED_TRACE(c.text.substr(0, 120) + " (" + r.name + ")");
            EXPECT_EQ(refusal(c.text, r.reader),
                      c.refused ? "t.svg: exceeded more than 500000 referenced elements" : "");
        }
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Tags in comments, CDATA, processing instructions or the doctype are no elements.
TEST(SvgElements, OnlyElementsCount) {
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\">";
    const std::string rects = repeated("<rect width=\"1\" height=\"1\"/>", 25000);
    const std::string tooMany = "t.svg: too large for an SVG picture: more than 20000 elements";
    const struct {
        std::string what, text, refusal;
    } cases[] = {
        {.what = "in a comment", .text = head + "<!-- " + rects + " --></svg>", .refusal = ""},
        {.what = "in CDATA",
         .text = head + "<style><![CDATA[" + rects + "]]></style></svg>",
         .refusal = ""},
        {.what = "in a processing instruction",
         .text = "<?xml version=\"1.0\"?><?note " + rects + "?>" + head + "</svg>",
         .refusal = ""},
        {.what = "in the doctype",
         .text = "<!DOCTYPE svg [<!ENTITY many \"" + rects + "\">]>" + head + "</svg>",
         .refusal = ""},
        {.what = "real ones", .text = head + rects + "</svg>", .refusal = tooMany},
        {.what = "real ones after a comment",
         .text = head + "<!-- <rect/> -->" + repeated("<g/>", 20001) + "</svg>",
         .refusal = tooMany},
        {.what = "20000 real ones",
         .text = head + repeated("<g/>", 19999) + "</svg>",
         .refusal = ""},
        // A picture embedded in a comment is not drawn; one in an attribute is.
        {.what = "a picture of another kind in a comment",
         .text = head + "<!-- <image href=\"data:image/x-icon;base64,AAAB\"/> --></svg>",
         .refusal = ""},
        {.what = "a picture of another kind",
         .text = head + "<image href=\"data:image/x-icon;base64,AAAB\"/></svg>",
         .refusal = "t.svg: an embedded picture of a kind other than PNG, JPEG, GIF, WebP or SVG"},
    };
    for (const auto& c : cases)
        for (const auto& r : readers) {
            SCOPED_TRACE(c.what + " (" + r.name + ")");
            EXPECT_EQ(refusal(c.text, r.reader), c.refusal);
        }
}

}  // namespace
}  // namespace qv::tool
