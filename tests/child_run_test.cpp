// The one helper that starts children: a child beside the test that it signals, the
// environment it is given, work done in a forked copy, and no other way in the tests.
#include "support/child_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <regex>

#include "support/file_contents.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

test::ChildRun sleeper() {
    test::ChildRun run;
    run.argv = {"sleep", "1000"};
    return run;
}

TEST(ChildRun, AChildBesideTheTestEndsOfTheSignalItIsSent) {
    test::ChildProcess child(sleeper());
    ASSERT_GT(child.pid(), 0);
    EXPECT_TRUE(child.signal(SIGTERM));
    const test::ChildResult& result = child.wait();
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_EQ(result.status, -1);
    // Waited for, it is gone: no signal reaches another process that got its number.
    EXPECT_FALSE(child.signal(SIGTERM));
    EXPECT_EQ(child.wait().signal, SIGTERM);
}

TEST(ChildRun, AChildNotWaitedForEndsWithItsScope) {
    pid_t pid = -1;
    {
        test::ChildProcess child(sleeper());
        pid = child.pid();
        ASSERT_EQ(kill(pid, 0), 0);
    }
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ChildRun, EnvironmentSetEmptiedAndTakenFrom) {
    test::ChildRun run;
    run.argv = {"/usr/bin/env"};
    run.ownHome = false;
    run.emptyEnvironment = true;
    run.environment = {{"KEPT", "1"}, {"TAKEN", "2"}};
    run.unset = {"TAKEN"};
    test::ChildResult result = test::runChild(run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "KEPT=1\n");
    run.ownHome = true;
    result = test::runChild(run);
    EXPECT_NE(result.out.find("KEPT=1\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("HOME="), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("XDG_STATE_HOME="), std::string::npos) << result.out;
}

TEST(ChildRun, AFunctionRunsInAForkedCopy) {
    int touched = 0;
    test::ChildRun run;
    run.function = [&] {
        touched = 1;
        const char said[] = "from the copy";
        return write(STDOUT_FILENO, said, sizeof said - 1) == sizeof said - 1 ? 7 : 1;
    };
    test::ChildResult result = test::runChild(run);
    EXPECT_EQ(result.status, 7);
    EXPECT_EQ(result.out, "from the copy");
    EXPECT_EQ(touched, 0);
}

// Tests, benchmarks, fuzzers and the soak start processes only through the helper.
TEST(ChildRun, NoOtherFileStartsAProcess) {
    const std::regex starts(R"(\b(fork|vfork|exec[lv]p?e?|posix_spawnp?|system|popen)\s*\()");
    const fs::path source = QUENVARD_SOURCE_DIR;
    const fs::path helper = source / "tests/support/child_run.cpp";
    int files = 0;
    for (const char* folder : {"tests", "bench", "fuzz", "soak"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (path.string().find("/node_modules/") != std::string::npos) continue;
            ++files;
            EXPECT_EQ(std::regex_search(test::slurp(path), starts), path == helper) << path;
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace qv
