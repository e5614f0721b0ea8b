#include "batch/svg_text_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "batch/picture_header.h"
#include "batch/tool_error.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

// librsvg keeps about 1.7 KB an element and draws one in about 15 microseconds.
constexpr long long maxElements = 20000;
// gdk-pixbuf holds an embedded picture at 4 bytes a pixel, and librsvg a copy of it.
constexpr long long maxEmbeddedPixels = 4 << 20;
constexpr int maxNesting = 4;
// The elements librsvg takes through references (<use>) while it draws, at most.
constexpr long long maxReferenced = 500000;

using Bytes = std::vector<uint8_t>;

struct Budget {
    std::string name;
    const Gunzip& gunzip;
    const SvgReader& reader;
    long long elements = 0;
    long long pixels = 0;
    long long layered = 0;
};

// An attribute or style property that makes librsvg draw an element apart.
bool layeredAt(const Bytes& text, size_t i) {
    static constexpr std::string_view names[] = {"opacity", "filter", "mask"};
    uint8_t before = i > 0 ? text[i - 1] : ' ';
    if (std::isalnum(before) != 0 || before == '-' || before == '_') return false;
    for (std::string_view n : names) {
        if (i + n.size() >= text.size()) continue;
        if (!std::equal(n.begin(), n.end(), text.begin() + static_cast<ptrdiff_t>(i),
                        [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }))
            continue;
        uint8_t after = text[i + n.size()];
        if (after == '=' || after == ':' || after == ' ') return true;
    }
    return false;
}

ToolError tooLarge(const Budget& budget, const std::string& what) {
    return inputError(budget.name,
                      toolText("too large for an SVG picture: {what}", {{"what", what}}));
}

bool isGzip(const Bytes& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

bool startsWith(const Bytes& b, std::string_view prefix, size_t at = 0) {
    return b.size() >= at + prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), b.begin() + static_cast<ptrdiff_t>(at),
                      [](char p, uint8_t c) { return static_cast<uint8_t>(p) == c; });
}

// The pixels of a picture of a kind gdk-pixbuf decodes whole (a GIF's frames each at the size
// of the whole picture); -1 for another kind.
long long picturePixels(const Bytes& b) {
    bool jpeg = startsWith(b, "\xff\xd8");
    if (startsWith(b, "BM") || startsWith(b, "ftypavi", 4)) return -1;
    PictureHeader header = readPictureHeader(b.data(), b.size());
    if (!header.known) return jpeg ? 0 : -1;
    return header.width * header.height * (startsWith(b, "GIF8") ? header.frames : 1);
}

int base64Value(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

int hexValue(uint8_t c) {
    if (std::isxdigit(c) == 0) return -1;
    return std::isdigit(c) != 0 ? c - '0' : std::tolower(c) - 'a' + 10;
}

// ---- references: the elements each <use> draws again, counted as librsvg counts them
struct Element {
    std::string id, target;            // target: the "#id" a <use> names, without the "#"
    bool use = false, hidden = false;  // hidden: a <defs> or <symbol>, drawn only when used
    size_t last = 0;                   // the last element inside it
};

std::vector<Element> referencesOf(const std::vector<SvgElement>& read) {
    std::vector<Element> elements;
    elements.reserve(read.size());
    for (const SvgElement& r : read) {
        Element e;
        e.use = r.name == "use";
        e.hidden = r.name == "defs" || r.name == "symbol";
        e.last = r.last;
        for (const auto& [attr, value] : r.attributes) {
            if (attr == "id" || attr == "xml:id") e.id = value;
            bool href = attr == "href" ||
                        (attr.size() > 5 && attr.compare(attr.size() - 5, 5, ":href") == 0);
            if (href && !value.empty() && value[0] == '#') e.target = value.substr(1);
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

// Each use drawn takes its target, and with it the uses inside the target; a circular
// reference is not drawn. Counted without recursion, to at most one past the limit.
void checkReferences(const Budget& budget, const std::vector<SvgElement>& read) {
    const std::vector<Element> elements = referencesOf(read);
    std::map<std::string, size_t> byId;
    for (size_t n = 0; n < elements.size(); ++n)
        if (!elements[n].id.empty()) byId.emplace(elements[n].id, n);
    auto targetOf = [&](size_t n) -> long long {
        if (!elements[n].use || elements[n].target.empty()) return -1;
        auto found = byId.find(elements[n].target);
        return found == byId.end() ? -1 : static_cast<long long>(found->second);
    };
    // What drawing element n once takes: the uses inside it, each with its target's count.
    enum State : uint8_t { unseen, working, done };
    std::vector<State> state(elements.size(), unseen);
    std::vector<long long> taken(elements.size(), 0);
    struct Frame {
        size_t element, next;
        long long sum;
    };
    auto countOf = [&](size_t root) {
        std::vector<Frame> stack{{root, root, 0}};
        state[root] = working;
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next > elements[f.element].last || f.sum > maxReferenced) {
                taken[f.element] = std::min(f.sum, maxReferenced + 1);
                state[f.element] = done;
                long long sum = taken[f.element];
                stack.pop_back();
                if (!stack.empty()) stack.back().sum += sum;
                continue;
            }
            long long target = targetOf(f.next++);
            if (target < 0) continue;
            ++f.sum;
            auto t = static_cast<size_t>(target);
            if (state[t] == done)
                f.sum += taken[t];
            else if (state[t] == unseen) {
                state[t] = working;
                stack.push_back({t, t, 0});
            }
        }
        return taken[root];
    };
    long long total = 0;
    for (size_t n = 0; n < elements.size() && total <= maxReferenced; ++n) {
        if (elements[n].hidden) {
            n = elements[n].last;
            continue;
        }
        long long target = targetOf(n);
        if (target < 0) continue;
        auto t = static_cast<size_t>(target);
        total += 1 + (state[t] == done ? taken[t] : state[t] == unseen ? countOf(t) : 0);
    }
    if (total > maxReferenced)
        throw inputError(budget.name, toolText("exceeded more than {count} referenced elements",
                                               {{"count", maxReferenced}}));
}

void checkText(Budget& budget, const Bytes& text, int depth);

// The data URI at `at` (just past "data:"), ending at `end`: a picture inside is counted.
void checkDataUri(Budget& budget, const Bytes& text, size_t at, uint8_t end, int depth) {
    size_t comma = at;
    while (comma < text.size() && text[comma] != ',' && text[comma] != end) ++comma;
    if (comma >= text.size() || text[comma] != ',') return;
    std::string type(text.begin() + static_cast<ptrdiff_t>(at),
                     text.begin() + static_cast<ptrdiff_t>(comma));
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool base64 = type.find(";base64") != std::string::npos;
    Bytes data;
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = comma + 1; i < text.size() && text[i] != end; ++i) {
        uint8_t c = text[i];
        if (base64) {
            int v = base64Value(c);
            if (v < 0) continue;  // spaces, line ends, padding
            bits = bits << 6 | static_cast<uint32_t>(v);
            held += 6;
            if (held >= 8) {
                held -= 8;
                data.push_back(static_cast<uint8_t>(bits >> held));
            }
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            data.push_back(
                static_cast<uint8_t>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            data.push_back(c);
        }
    }
    if (isGzip(data) && budget.gunzip) data = budget.gunzip(data);
    long long pixels = picturePixels(data);
    bool svg = type.rfind("image/svg", 0) == 0;
    if (pixels < 0 && svg) {
        if (depth >= maxNesting) throw tooLarge(budget, toolText("SVG pictures nested too deep"));
        checkText(budget, data, depth + 1);
        return;
    }
    if (pixels < 0) {
        if (type.rfind("image/", 0) == 0)
            throw inputError(
                budget.name,
                toolText("an embedded picture of a kind other than PNG, JPEG, GIF, WebP or SVG"));
        return;
    }
    budget.pixels += pixels;
    if (budget.pixels > maxEmbeddedPixels)
        throw tooLarge(budget, toolText("its embedded pictures hold more than {count} pixels",
                                        {{"count", maxEmbeddedPixels}}));
}

// The data URIs in a piece of text (an attribute's value, a style sheet).
void checkDataUris(Budget& budget, const Bytes& piece, int depth) {
    static constexpr std::string_view data = "data:";
    for (size_t i = 0; i + data.size() <= piece.size(); ++i) {
        if (piece[i] != 'd' && piece[i] != 'D') continue;
        bool match = true;
        for (size_t k = 0; k < data.size() && match; ++k)
            match = std::tolower(piece[i + k]) == data[k];
        if (!match) continue;
        uint8_t before = i > 0 ? piece[i - 1] : ' ';
        uint8_t end = before == '"' || before == '\'' ? before : before == '(' ? ')' : '"';
        checkDataUri(budget, piece, i + data.size(), end, depth);
    }
}

// Opacities, filters and masks in a style attribute or a style sheet.
void countLayered(Budget& budget, const Bytes& piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
        uint8_t c = piece[i];
        if ((c == 'o' || c == 'f' || c == 'm') && layeredAt(piece, i)) ++budget.layered;
    }
}

void checkText(Budget& budget, const Bytes& text, int depth) {
    const SvgElements read = budget.reader(text, maxElements - budget.elements);
    budget.elements += static_cast<long long>(read.elements.size());
    if (budget.elements > maxElements)
        throw tooLarge(budget,
                           toolText("more than {count} elements", {{"count", maxElements}}));
    auto bytesOf = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    for (const SvgElement& e : read.elements) {
        for (const auto& [attr, value] : e.attributes) {
            if (attr == "opacity" || attr == "filter" || attr == "mask") ++budget.layered;
            const Bytes piece = bytesOf(value);
            if (attr == "style") countLayered(budget, piece);
            checkDataUris(budget, piece, depth);
        }
    }
    for (const std::string& t : read.texts) {
        const Bytes piece = bytesOf(t);
        countLayered(budget, piece);
        checkDataUris(budget, piece, depth);
    }
    // Past the element count, so that a text too long to walk is refused first.
    checkReferences(budget, read.elements);
}

}  // namespace

SvgCounts checkSvgText(const std::string& name, const std::vector<uint8_t>& text,
                       const Gunzip& gunzip, const SvgReader& reader) {
    Budget budget{name, gunzip, reader};
    if (static_cast<long long>(text.size()) > maxSvgBytes)
        throw tooLarge(budget, toolText("{bytes} bytes, at most {most}",
                                        {{"bytes", text.size()}, {"most", maxSvgBytes}}));
    checkText(budget, text, 0);
    return {budget.layered, budget.elements};
}

}  // namespace qv::tool
