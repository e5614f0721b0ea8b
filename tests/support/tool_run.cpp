#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace qv::test {
namespace {

std::string slurpAndRemove(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::remove(name);
    return s.str();
}

}  // namespace

ToolResult runTool(const std::vector<std::string>& arguments) {
    // Each argument one shell word, quotes in it too.
    // Appended in place: GCC 12 at -O3 warns falsely (-Wrestrict) of a temporary's copy.
    auto addWord = [](std::string& command, const std::string& a) {
        command += '\'';
        for (char c : a) {
            if (c == '\'')
                command += "'\\''";
            else
                command += c;
        }
        command += '\'';
    };
    std::string command;
    addWord(command, QUENVARD_TOOL);
    for (const std::string& a : arguments) {
        command += ' ';
        addWord(command, a);
    }
    command += " > tool-out.txt 2> tool-err.txt";
    int raw = std::system(command.c_str());
    ToolResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurpAndRemove("tool-out.txt");
    result.err = slurpAndRemove("tool-err.txt");
    return result;
}

PictureStore patternStore(uint32_t seed) {
    PictureStore store;
    uint32_t s = seed * 2654435761u + 1;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int y = 0; y < PictureStore::rows; ++y)
            for (int x = 0; x < PictureStore::columns; ++x) {
                s = s * 1664525u + 1013904223u;
                store.setCell(x, y, z, static_cast<uint8_t>(s >> 30));
            }
    return store;
}

bool sameStore(const PictureStore& a, const PictureStore& b) {
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int y = 0; y < PictureStore::rows; ++y)
            for (int x = 0; x < PictureStore::columns; ++x)
                if (a.cell(x, y, z) != b.cell(x, y, z)) return false;
    return true;
}

}  // namespace qv::test
