// The README stays short, and every link between the documents leads somewhere: each behaviour
// is described once and the other pages link to it, so a link that breaks loses the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Takes the pages from the source tree and checks them as plain text. The link test goes through
// documents(), finds link targets with a regular expression and resolves each against the folder
// of its page. Where a target names a heading, anchorsOf reads the linked page and turns its
// headings into anchors to look the name up in.
const fs::path source = QUENVARD_SOURCE_DIR;
constexpr int readmeMostLines = 250;

std::string textOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A heading's anchor as the Markdown renderers of code hosts make it: lower case, blanks as
// hyphens, punctuation dropped.
std::string anchorOf(const std::string& heading) {
    std::string anchor;
    // Unsigned, because std::isalnum is undefined for negative values, and so that UTF-8 bytes
    // pass the 0x80 test. "Keys & mouse" gives "keys--mouse": the & goes, both blanks stay as
    // hyphens.
    for (unsigned char c : heading) {
        if (c == ' ')
            anchor += '-';
        else if (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80)
            anchor += static_cast<char>(std::tolower(c));
    }
    return anchor;
}

std::set<std::string> anchorsOf(const fs::path& page) {
    std::set<std::string> anchors;
    std::istringstream in(textOf(page));
    bool fence = false;
    for (std::string line; std::getline(in, line);) {
        // Inside a fence a line starting with # is a shell comment, not a heading.
        if (line.rfind("```", 0) == 0) fence = !fence;
        if (fence || line.empty() || line[0] != '#') continue;
        size_t text = line.find_first_not_of('#');
        if (text != std::string::npos && line[text] == ' ')
            anchors.insert(anchorOf(line.substr(text + 1)));
    }
    return anchors;
}

std::vector<fs::path> documents() {
    std::vector<fs::path> pages = {source / "README.md", source / "bench/README.md"};
    for (const auto& entry : fs::directory_iterator(source / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    return pages;
}

TEST(Docs, ReadmeIsShort) {
    std::string readme = textOf(source / "README.md");
    // Counts line ends, so exactly 250 still pass.
    EXPECT_LE(std::count(readme.begin(), readme.end(), '\n'), readmeMostLines);
}

TEST(Docs, RelativeLinksLeadToFilesAndHeadings) {
    static const std::regex link(R"(\]\(([^)\s]+)\))");
    int checked = 0;
    for (const fs::path& page : documents()) {
        std::string text = textOf(page);
        for (std::sregex_iterator m(text.begin(), text.end(), link), end; m != end; ++m) {
            std::string target = (*m)[1];
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                continue;
            // "tool.md#keys" splits into file and heading; "#keys" leaves the file empty and means
            // the page itself; without # the whole target is the file.
            size_t hash = target.find('#');
            std::string file = target.substr(0, hash);
            fs::path linked = file.empty() ? page : page.parent_path() / file;
            ++checked;
            EXPECT_TRUE(fs::exists(linked)) << page << ": " << target;
            // A missing file has already failed above and is not reported again for its heading.
            if (hash != std::string::npos && fs::exists(linked)) {
                EXPECT_TRUE(anchorsOf(linked).count(target.substr(hash + 1)))
                    << page << ": " << target;
            }
        }
    }
    // Keeps the test from passing when the expression matches next to nothing.
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace qv
