// quenvard-headless: the editor on an in-memory screen with a scripted keyboard and a virtual
// clock, for tests and for anyone checking the program.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "platform/quit_signals.h"

namespace {

constexpr int usageStatus = 2;

int usage(const std::string& problem) {
    std::cerr << "quenvard-headless: " << problem << "\n"
              << "usage: quenvard-headless [--keys FILE] [--shot FILE.png] [--seed N] "
                 "[--no-display] [--fail-open NAME] [--fail-create NAME] "
                 "[--fail-write-after BYTES] [--] [ARG...]\n";
    return usageStatus;
}

bool readAll(const std::string& path, std::string& text) {
    std::stringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return true;
}

bool parseNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::stoll(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qv;
    std::string keysPath, shotPath;
    HeadlessPlatform::Options options;
    FaultPlan faults;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        long long number = 0;
        std::string text;
        if (arg == "--") {
            for (++i; i < argc; ++i) arguments.emplace_back(argv[i]);
        } else if (arg == "--keys") {
            if (!value(keysPath)) return usage("--keys needs a file");
        } else if (arg == "--shot") {
            if (!value(shotPath)) return usage("--shot needs a file");
        } else if (arg == "--seed") {
            if (!value(text) || !parseNumber(text, number)) return usage("--seed needs a number");
            options.seed = static_cast<uint32_t>(number);
        } else if (arg == "--no-display") {
            options.noDisplay = true;
        } else if (arg == "--fail-open") {
            if (!value(faults.failOpen)) return usage("--fail-open needs a name");
        } else if (arg == "--fail-create") {
            if (!value(faults.failCreate)) return usage("--fail-create needs a name");
        } else if (arg == "--fail-write-after") {
            if (!value(text) || !parseNumber(text, number))
                return usage("--fail-write-after needs a number");
            faults.failWriteAfter = number;
        } else if (arg.rfind("--", 0) == 0) {
            return usage("unknown option " + arg);
        } else {
            for (; i < argc; ++i) arguments.emplace_back(argv[i]);
        }
    }
    if (!keysPath.empty()) {
        std::string script;
        if (!readAll(keysPath, script)) return usage("cannot read key script " + keysPath);
        try {
            options.script = parseKeyScript(script);
        } catch (const ScriptError& error) {
            std::cerr << "quenvard-headless: bad token in key script: " << error.token << "\n";
            return usageStatus;
        }
    }

    HeadlessPlatform headless(std::move(options));
    Display display(headless);
    headless.attach(display);
    FileSystem files(faults);
    Platform platform{display, headless, headless, files, headless};
    installQuitSignals();
    auto app = std::make_unique<App>(platform);
    int status = 0;
    try {
        status = runEditor(*app, arguments);
    } catch (const ScriptEnded&) {
        status = 0;
    }
    if (!shotPath.empty()) writeScreenPng(display, shotPath);
    return status;
}
