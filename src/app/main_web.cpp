// quenvard in a browser page: the editor on the web platform. The page mounts its persistent
// folder before this runs and fills it from the browser's storage while the start-up screen is
// drawn; the editor works in its "files" folder.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/web/page_batch.h"
#include "app/web/page_clipboard.h"
#include "app/web/page_pictures.h"
#include "app/web/page_status.h"
#include "platform/translation.h"
#include "platform/web/web_platform.h"

namespace {

// Kept in the browser (IndexedDB) across reloads.
const char* const persistentFolder = "/quenvard";
const char* const filesFolder = "/quenvard/files";
const char* const homeFolder = "/quenvard/home";
const char* const stateFolder = "/quenvard/state";
// The program's folder: the font sets are embedded in its "char".
const char* const programFolder = "/opt/quenvard";
const mode_t folderMode = 0755;
const mode_t creationMask = 022;

// The page's catalogue, in the language the page chose from the browser's (page_language.js).
// clang-format off
EM_JS(char*, pageText, (const char* id), {
    const text = Module.qvLanguage.translation(UTF8ToString(id));
    return text ? allocateUTF8(text) : 0;
});
// clang-format on

std::optional<uint32_t> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return static_cast<uint32_t>(std::stoull(text));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qv;
    // The page passes "--seed N" for repeatable screens; the rest are the editor's arguments.
    std::optional<uint32_t> seed;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc)
            seed = parseSeed(argv[++i]);
        else
            arguments.push_back(arg);
    }
    umask(creationMask);
    for (const char* folder : {persistentFolder, filesFolder, homeFolder, stateFolder})
        mkdir(folder, folderMode);
    if (chdir(filesFolder) != 0) return 1;

    // The page speaks the browser's language, as a desktop program speaks the locale's.
    startTranslation(pageText);

    auto web = std::make_unique<WebPlatform>();
    auto display = std::make_unique<Display>(*web);
    web->attach(*display);
    FileSystem files;
    Platform platform{*display, *web, *web, files, *web};
    auto app = std::make_unique<App>(platform);
    // The session history lives in the page's persistent folder, as it would in the user's.
    app->keepHistory = true;
    // The start-up screen is drawn while the folder still comes from the browser's storage.
    app->awaitFiles = awaitPageFolder;
    // A save the browser's storage refuses is a message; the page offers the file instead.
    app->writeFailuresAreMessages = true;
    // The page's import, export and EPROM work on this editor's store.
    attachPageBatch(*app);
    // "L" and "S" on pictures go through the page's batch module too.
    PagePictureFiles pictures;
    app->pictureFiles = &pictures;
    // What the page's live region reads out.
    attachPageStatus(*app);
    // Ctrl+C and Ctrl+V share the browser's clipboard.
    PageClipboard clipboard;
    app->systemClipboard = &clipboard;
    // The page passes at most the switches "/0" and --recover; the browser has no files to
    // name.
    StartOptions options;
    options.row0 = !arguments.empty() && arguments[0] == "/0";
    for (const std::string& arg : arguments)
        if (arg == "--recover") options.recover = true;
    options.seed = seed ? *seed : seedFromClock();
    options.statePlaces.stateHome = stateFolder;
    options.statePlaces.home = homeFolder;
    options.statePlaces.tempFolder = "/tmp";
    options.programFolder = programFolder;
    int status = runEditor(*app, options);
    pageEnded(status);
    return status;
}
