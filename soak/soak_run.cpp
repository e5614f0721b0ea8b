#include "soak_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "app/app.h"
#include "app/command_line.h"
#include "files/store_file.h"
#include "key_generator.h"
#include "platform/headless/headless_platform.h"
#include "support/invariants.h"

namespace qv::soak {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr long long chunkKeys = 1000;
// A new chunk goes in while this many script items are still ahead, so that no dialogue
// runs out of keys in the middle.
constexpr size_t lowWater = 2000;
constexpr long long startOfDayMs = 10LL * 3600 * 1000;
constexpr size_t historyLines = 4000;
constexpr size_t recentLines = 12;

// A line of the generated script: one key, one command with its answers, or a wait.
struct ScriptLine {
    std::string text;
    size_t items = 0;
    long long keys = 0;
};

// The files the soak starts with; the picker's typed names come from a fixed set around them.
std::map<std::string, Bytes> startFiles() {
    std::map<std::string, Bytes> files;
    std::mt19937 random(77);
    auto noise = [&](size_t size) {
        Bytes b(size);
        for (uint8_t& byte : b) byte = static_cast<uint8_t>(random());
        return b;
    };
    files["A.LGO"] = noise(storeFileSize);
    files["B.FLM"] = noise(storeFileSize);
    files["NIX.LGO"] = noise(storeFileSize);
    files["NIX.FLM"] = noise(storeFileSize);
    // A 4-bit 200 x 40 BMP with a random palette.
    Bytes bmp = noise(118 + 100 * 40);
    const uint8_t header[30] = {'B', 'M', 0, 0,   0, 0, 0, 0,  0, 0, 118, 0, 0, 0, 40,
                                0,   0,   0, 200, 0, 0, 0, 40, 0, 0, 0,   1, 0, 4, 0};
    std::copy(std::begin(header), std::end(header), bmp.begin());
    files["C.BMP"] = bmp;
    return files;
}

// Names the soak's files may have; anything else was typed at random into the picker and is
// removed between pieces of the script so the folder stays small.
const std::set<std::string> keptNames = {"A.LGO",   "B.FLM",   "C.BMP",      "D.LGO",
                                         "E.FLM",   "F.BMP",   "G.BIN",      "H.FLM",
                                         "NIX.LGO", "NIX.FLM", "BACKUP.LGO", "char"};

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes packedStore(const PictureStore& store) {
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

int openDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// The folder, made fresh and made current; removed when the soak ends.
class SoakFolder {
  public:
    SoakFolder() {
        previous_ = fs::current_path();
        std::string name = (fs::temp_directory_path() / "quenvard-soak-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make the soak folder");
        path_ = name;
        fs::current_path(path_);
    }
    ~SoakFolder() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_, previous_;
};

class Soak {
  public:
    explicit Soak(const SoakOptions& options)
        : options_(options),
          generator_(options.seed),
          headless_(platformOptions()),
          display_(headless_),
          platform_{display_, headless_, headless_, files_, headless_} {
        headless_.attach(display_);
        if (!options.scriptOut.empty()) scriptOut_.open(options.scriptOut, std::ios::binary);
    }

    SoakResult run() {
        // The shipped font sets, so that lettering has glyphs to stamp.
        std::error_code noFonts;
        fs::copy(fs::path(QUENVARD_SOURCE_DIR) / "char", "char", fs::copy_options::recursive,
                 noFonts);
        for (const auto& [name, bytes] : startFiles()) {
            std::ofstream out(name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        feed();
        if (!start()) return result_;
        descriptors_ = openDescriptors();
        while (result_.ok) {
            if (!pass()) break;
            check();
            feed();
        }
        result_.keys = fed_;
        return result_;
    }

  private:
    static HeadlessPlatform::Options platformOptions() {
        HeadlessPlatform::Options o;
        o.startMs = startOfDayMs;
        return o;
    }

    void fail(const std::string& what) {
        if (!result_.ok) return;
        result_.ok = false;
        // The lines of the script still ahead are dropped; the last line shown is the one
        // that was running.
        size_t ahead = headless_.itemsLeft();
        size_t end = history_.size();
        long long keysAhead = 0;
        while (end > 0 && ahead >= history_[end - 1].items) {
            ahead -= history_[end - 1].items;
            keysAhead += history_[end - 1].keys;
            --end;
        }
        std::string recent;
        for (size_t i = end > recentLines ? end - recentLines : 0; i < end; ++i)
            recent += history_[i].text + "\n";
        result_.failure = what + " in pass " + std::to_string(result_.passes) + ", within key " +
                          std::to_string(fed_ - keysAhead) + " of seed " +
                          std::to_string(options_.seed) + "; the keys before it:\n" + recent;
    }

    bool start() {
        app_ = std::make_unique<App>(platform_);
        StartOptions startOptions;
        takeProcessSurroundings(startOptions);
        startOptions.seed = options_.seed;
        startOptions.row0 = options_.rowZero;
        if (!startUp(*app_, startOptions)) {
            fail("start-up failed");
            return false;
        }
        return true;
    }

    // Gives the editor the next piece of the script while it has keys to run.
    void feed() {
        if (headless_.itemsLeft() >= lowWater || fed_ >= options_.keys) return;
        removeStrayFiles();
        long long made = 0;
        std::string text = generator_.chunk(std::min(chunkKeys, options_.keys - fed_), made);
        if (scriptOut_) scriptOut_ << text;
        std::vector<ScriptItem> items;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::vector<ScriptItem> part = parseKeyScript(line);
            long long keys = 0;
            for (size_t i = 0; i < part.size(); ++i)
                if (part[i].kind == ScriptItem::Kind::key && part[i].key != keys::extended) ++keys;
            history_.push_back({line, part.size(), keys});
            items.insert(items.end(), part.begin(), part.end());
        }
        if (history_.size() > historyLines)
            history_.erase(history_.begin(),
                           history_.begin() + static_cast<std::ptrdiff_t>(historyLines / 2));
        fed_ += made;
        headless_.append(items);
    }

    // One pass of the main loop; false when the script is used up.
    bool pass() {
        ++result_.passes;
        try {
            mainLoopPass(*app_);
        } catch (const ScriptEnded&) {
            return false;
        } catch (const QuitRequested&) {
            fail("the program was asked to end");
            return false;
        } catch (const FileError& error) {
            return restartAfter(error);
        }
        if (app_->quitConfirmed) {
            fail("a quit was confirmed");
            return false;
        }
        return true;
    }

    // A file error ends the run with the backup written, unless the store is still as the
    // run started and a backup is there; the soak checks that and goes on with a fresh editor
    // in the same folder.
    bool restartAfter(const FileError& error) {
        PictureStore store = app_->editor.model.store;
        bool keepsOldBackup = !app_->sessionHistory.changedSinceStart() && fs::exists("BACKUP.LGO");
        auto expected = keepsOldBackup ? readFile("BACKUP.LGO") : packedStore(store);
        reportFileError(*app_, error, false);
        ++result_.restarts;
        ++reports_[std::to_string(error.code) + " at " + error.where];
        if (readFile("BACKUP.LGO") != expected) {
            fail("BACKUP.LGO does not hold the store after \"Runtime error " +
                 std::to_string(error.code) + " at " + error.where + ".\"");
            return false;
        }
        result_.restartReports.clear();
        for (const auto& [report, n] : reports_)
            result_.restartReports += "  " + std::to_string(n) + " x " + report + "\n";
        return start();
    }

    void check() {
        std::string broken = test::brokenInvariant(app_->editor);
        if (!broken.empty()) return fail("broken rule: " + broken);
        if (openDescriptors() != descriptors_) return fail("a file stayed open after a key");
        if (!display_.isOpen()) return fail("the display was closed");
    }

    // Names typed at random go, and so would a temporary file a failed create left behind.
    void removeStrayFiles() {
        for (const auto& entry : fs::directory_iterator(fs::current_path())) {
            std::string name = entry.path().filename().string();
            if (name.rfind(".quenvard-", 0) == 0) return fail("a temporary file was left: " + name);
            if (!keptNames.count(name)) fs::remove_all(entry.path());
        }
    }

    SoakOptions options_;
    KeyGenerator generator_;
    HeadlessPlatform headless_;
    Display display_;
    FileSystem files_;
    Platform platform_;
    std::unique_ptr<App> app_;
    SoakResult result_;
    long long fed_ = 0;
    int descriptors_ = 0;
    std::vector<ScriptLine> history_;
    std::map<std::string, int> reports_;
    std::ofstream scriptOut_;
};

}  // namespace

SoakResult runSoak(const SoakOptions& options) {
    SoakFolder folder;
    Soak soak(options);
    return soak.run();
}

}  // namespace qv::soak
