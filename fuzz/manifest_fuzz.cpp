// The EPROM manifest of any content: pairs of names, or a refusal that names the manifest and,
// for a bad line, its number. Every name read is a whole word of the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/eprom_compose.h"
#include "batch/tool_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    std::string path = fuzz::writeScratch("PAIRS.TXT", data, size);
    const std::string folder = fuzz::scratchFolder() + "/";
    try {
        std::vector<EpromSection> sections = tool::readManifest(path);
        fuzz::require(!sections.empty(), "a manifest of no pairs taken");
        for (const EpromSection& s : sections)
            for (const std::string* name : {&s.logo, &s.film}) {
                // An erased half is written "-" and read as no file.
                if (name->empty()) {
                    fuzz::require(
                        std::string(reinterpret_cast<const char*>(data), size).find('-') !=
                            std::string::npos,
                        "an empty name");
                    continue;
                }
                std::string word =
                    name->rfind(folder, 0) == 0 ? name->substr(folder.size()) : *name;
                fuzz::require(word.find_first_of(" \t\n\r") == std::string::npos,
                              "a name with white space");
                fuzz::require(std::string(reinterpret_cast<const char*>(data), size).find(word) !=
                                  std::string::npos,
                              "a name not in the manifest");
            }
    } catch (const tool::ToolError& error) {
        fuzz::require(error.status == 1 && error.message.rfind(path, 0) == 0,
                      "a refusal that names no manifest");
    }
    return 0;
}
