#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// One step of a key script: a key character, a pause in which no key waits, or a screenshot.
struct ScriptItem {
    enum class Kind { key, wait, shot } kind = Kind::key;
    uint8_t key = 0;
    long long waitMs = 0;
    std::string shotFile;
};

// A script that cannot be read; `token` names the offending text.
struct ScriptError {
    std::string token;
};

// UTF-8 text -> items. Line breaks are not keys; <...> tokens name keys and actions.
std::vector<ScriptItem> parseKeyScript(const std::string& text);

}  // namespace qv
