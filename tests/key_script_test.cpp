/*
 * Turns key scripts into keys and mouse events and checks both halves of the way: the parser
 * alone, then the headless platform that plays the parsed items back. A script is parsed as a
 * whole before it is played, so a bad token is refused up front. Played back, keys and mouse
 * actions share one queue, and whether a caller checks for a key or reads one decides if the mouse
 * events are delivered or dropped.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "support/headless_run.h"

namespace qv {
namespace {

// Items that are not keys become -1, which no key code here uses, so a wait keeps its place in the
// compared list.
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
    // Function and cursor keys give two codes as on a PC, 0 and then the scan code: <F1> is 0, 59.
    // A line break in the script gives no key, and a broken UTF-8 sequence gives one "?".
    const Case cases[] = {
        {.script = "ab\nc", .keys = {'a', 'b', 'c'}},
        {.script = "<Enter><esc><TAB><bs><Space><lt>", .keys = {13, 27, 9, 8, 32, '<'}},
        {.script = "<F1><f12><Home><C-PgUp><S-Tab>", .keys = {0, 59, 0, 134, 0, 71, 0, 132, 0, 15}},
        {.script = "<code 200><scan 99>", .keys = {200, 0, 99}},
        {.script = "\xC3\xA4\xC3\x9F\xC3\x9C", .keys = {132, 225, 154}},
        // Every character of code page 437 is its PC code; others are "?".
        {.script = "\u00E9\u2592\u00A3\u20AC\xC3", .keys = {130, 177, 156, '?', '?'}},
        {.script = "<wait 20>x", .keys = {-1, 'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(c.script), c.keys) << c.script;
}

// Pixels count from 0 on a 640 by 480 screen, so x = 640 and y = 480 are just outside. Arguments
// are parted by exactly one space, and an unclosed "<" is an error: a literal one is written <lt>.
TEST(KeyScript, BadTokensAreRefused) {
    for (const char* bad : {"<Foo>",         "a<b",           "<code 256>",    "<code x>",
                            "<wait -1>",     "<scan>",        "<code 1 2>",    "<wait\n5>",
                            "<click 640 0>", "<click 0 480>", "<click 1>",     "<click 1 2 3>",
                            "<click -1 0>",  "<rclick 1  2>", "<drag 1 2 3>",  "<drag 1 2 3 4 5>",
                            "<wheel>",       "<wheel x>",     "<wheel 10001>", "<wheel --1>",
                            "<wheel 1.5>",   "<click>"})
        EXPECT_THROW(parseKeyScript(bad), ScriptError) << bad;
}

// What the headless mouse sends for each token, and the keys around it in script order:
// an event per key check, none while a key is read.
TEST(KeyScript, MouseTokensHappenInScriptOrder) {
    using Kind = MouseEvent::Kind;
    // Capital P and R stand for the right button. A wheel event carries its notches in x, and a
    // key leaves both numbers 0.
    struct Event {
        char what;  // p press, r release, m move, w wheel, k the key 'k'
        int x, y;
        bool operator==(const Event&) const = default;
    };
    struct Case {
        std::string script;
        std::vector<Event> events;
    };
    // The shorter axis is rounded: from 10,10 to 13,11 y would be 10.33 and then 10.67, so it
    // steps at the second move. A drag that ends where it starts has no move at all.
    const Case cases[] = {
        {.script = "<click 5 7>k", .events = {{'p', 5, 7}, {'r', 5, 7}, {'k', 0, 0}}},
        {.script = "<rclick 639 479>", .events = {{'P', 639, 479}, {'R', 639, 479}}},
        // Pixel by pixel along the line: the longer axis steps each time.
        {.script = "<drag 10 10 13 11>",
         .events = {{'p', 10, 10}, {'m', 11, 10}, {'m', 12, 11}, {'m', 13, 11}, {'r', 13, 11}}},
        {.script = "<drag 4 4 4 1>",
         .events = {{'p', 4, 4}, {'m', 4, 3}, {'m', 4, 2}, {'m', 4, 1}, {'r', 4, 1}}},
        {.script = "<drag 3 3 3 3>", .events = {{'p', 3, 3}, {'r', 3, 3}}},
        {.script = "k<wheel -3><wheel 2>", .events = {{'k', 0, 0}, {'w', -3, 0}, {'w', 2, 0}}},
    };
    for (const Case& c : cases) {
        HeadlessPlatform::Options options;
        options.script = parseKeyScript(c.script);
        HeadlessPlatform headless(std::move(options));
        std::vector<Event> seen;
        try {
            // The loop has no end of its own; ScriptEnded leaves it once the script is used up.
            for (;;) {
                // The check comes first, as it is what brings up the next mouse event. When it
                // finds no key, an event must be there to fetch.
                if (headless.keyWaiting()) {
                    seen.push_back({static_cast<char>(headless.readKey()), 0, 0});
                    continue;
                }
                MouseEvent e;
                ASSERT_TRUE(headless.nextMouseEvent(e)) << c.script;
                bool right = e.button == MouseEvent::Button::right;
                if (e.kind == Kind::wheel)
                    seen.push_back({'w', e.notches, 0});
                else if (e.kind == Kind::move)
                    seen.push_back({'m', e.x, e.y});
                else if (e.kind == Kind::press)
                    seen.push_back({right ? 'P' : 'p', e.x, e.y});
                else
                    seen.push_back({right ? 'R' : 'r', e.x, e.y});
            }
        } catch (const ScriptEnded&) {
        }
        // ASSERT, because the loop below indexes both lists by the same i.
        ASSERT_EQ(seen.size(), c.events.size()) << c.script;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i] == c.events[i])
                << c.script << " event " << i << ": " << seen[i].what << " " << seen[i].x << " "
                << seen[i].y;
    }
}

// A key read passes over mouse actions: a dialogue never sees them.
TEST(KeyScript, AKeyReadSkipsTheMouse) {
    // The click and the drag are dropped, not put off: after the key no event is left to fetch.
    HeadlessPlatform::Options options;
    options.script = parseKeyScript("<click 1 1><drag 0 0 9 9>j");
    HeadlessPlatform headless(std::move(options));
    EXPECT_EQ(headless.readKey(), 'j');
    MouseEvent e;
    EXPECT_FALSE(headless.nextMouseEvent(e));
}

// The bad token stands between good keys, yet the run ends with status 2 and one line of error
// that quotes the token. The fresh folder on each pass shows that no BACKUP.LGO was written.
TEST(KeyScript, DriverRefusesABadScriptWithStatusTwo) {
    for (std::string bad : {"<Bogus>", "<click 700 2>", "<wheel up>"}) {
        test::TempFolder folder;
        test::DriverResult result = test::runDriver("ab" + bad + "c", {});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(bad), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
        EXPECT_FALSE(folder.exists("BACKUP.LGO"));
    }
}

}  // namespace
}  // namespace qv
