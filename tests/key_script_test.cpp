#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include "support/headless_run.h"

namespace qv {
namespace {

std::vector<int> keysOf(const std::string& script) {
    std::vector<int> keys;
    for (const ScriptItem& item : parseKeyScript(script))
        keys.push_back(item.kind == ScriptItem::Kind::key ? item.key : -1);
    return keys;
}

TEST(KeyScript, TokensAndCharacters) {
    struct Case {
        std::string script;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"ab\nc", {'a', 'b', 'c'}},
        {"<Enter><esc><TAB><bs><Space><lt>", {13, 27, 9, 8, 32, '<'}},
        {"<F1><f12><Home><C-PgUp><S-Tab>", {0, 59, 0, 134, 0, 71, 0, 132, 0, 15}},
        {"<code 200><scan 99>", {200, 0, 99}},
        {"\xC3\xA4\xC3\x9F\xC3\x9C", {132, 225, 154}},
        // Every character of code page 437 is its PC code; others are "?".
        {"\u00E9\u2592\u00A3\u20AC\xC3", {130, 177, 156, '?', '?'}},
        {"<wait 20>x", {-1, 'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(c.script), c.keys) << c.script;
}

TEST(KeyScript, BadTokensAreRefused) {
    for (const char* bad : {"<Foo>", "a<b", "<code 256>", "<code x>", "<wait -1>", "<scan>",
                            "<code 1 2>", "<wait\n5>"})
        EXPECT_THROW(parseKeyScript(bad), ScriptError) << bad;
}

TEST(KeyScript, DriverRefusesABadScriptWithStatusTwo) {
    test::TempFolder folder;
    test::DriverResult result = test::runDriver("ab<Bogus>c", {});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("<Bogus>"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
}

}  // namespace
}  // namespace qv
