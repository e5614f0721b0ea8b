#include "app/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace qv {
namespace {

// The main loop runs the first extended entry that matches and stops: a second entry of the
// same scan code in the same mode would never run.
TEST(CommandTable, AnExtendedKeyHasOneEntryAMode) {
    for (bool film : {false, true}) {
        std::map<uint8_t, int> seen;
        for (const Command& command : commandTable())
            if (command.extended && actsInMode(command, film)) ++seen[command.code];
        for (const auto& [code, count] : seen)
            EXPECT_EQ(count, 1) << "scan code " << int(code) << (film ? " in film" : " in logo");
    }
}

// Plain entries of one key all run, in table order, until one takes the key. So a key has
// one entry a mode, except where a later entry is meant to follow: none today.
TEST(CommandTable, APlainKeyHasOneEntryAMode) {
    for (bool film : {false, true}) {
        std::map<uint8_t, int> seen;
        for (const Command& command : commandTable())
            if (!command.extended && actsInMode(command, film)) ++seen[command.code];
        for (const auto& [code, count] : seen)
            EXPECT_EQ(count, 1) << "key " << int(code) << (film ? " in film" : " in logo");
    }
}

// Every entry can run: it acts in some mode and has a command and a help line.
TEST(CommandTable, EveryEntryIsComplete) {
    for (const Command& command : commandTable()) {
        EXPECT_TRUE(actsInMode(command, false) || actsInMode(command, true)) << int(command.code);
        EXPECT_NE(command.run, nullptr) << int(command.code);
        ASSERT_NE(command.help, nullptr);
        EXPECT_NE(std::string(command.help), "") << int(command.code);
    }
}

}  // namespace
}  // namespace qv
