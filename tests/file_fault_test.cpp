// Every place where the program creates, writes, opens or reads a file, made to fail through the
// real driver: the report and status, the backup where the backup itself can still be written,
// and every file that was there before left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "files/store_file.h"
#include "support/headless_run.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int shortFileSize = 100;
// Records 0 and 1 of a font file and a part of record 2.
constexpr int shortFontSize = 600;
const char* const fontFiles[] = {"char/FIXRUND.FN1", "char/FIXRUND.FN2", "char/FIXRUND.FN3"};
constexpr int bmpRowBytes = 128;
constexpr int bmpRows = 31;

// A store file whose row 0 is empty everywhere, so that the strip redraw after loading it
// changes nothing and the backup must equal it byte for byte.
Bytes storeFile(int salt) {
    PictureStore store;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 1; y < PictureStore::rows; ++y)
                store.setCell(x, y, z, static_cast<uint8_t>((x / 3 + y + z + salt) & 3));
    StoreBytes bytes = packStore(store);
    return {bytes.begin(), bytes.end()};
}

void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 4-bit 256 x 31 BMP of black pixels with a grey palette; `size` cuts it short.
Bytes bmpFile(size_t size) {
    Bytes b(54 + 64 + bmpRows * bmpRowBytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 10, 118);
    put32(b, 14, 40);
    put32(b, 18, 256);
    put32(b, 22, bmpRows);
    b[26] = 1;
    b[28] = 4;
    for (int t = 0; t < 16; ++t)
        b[54 + 4 * t] = b[55 + 4 * t] = b[56 + 4 * t] = static_cast<uint8_t>(17 * t);
    b.resize(size);
    return b;
}

// The files of the folder before every run; none of them may change except BACKUP.LGO.
std::map<std::string, Bytes> startFiles() {
    return {
        {"PIC.LGO", storeFile(0)},
        {"OTHER.LGO", storeFile(1)},
        {"SHORT.LGO", Bytes(shortFileSize, 0x5A)},
        {"A.LGO", storeFile(2)},
        {"A.FLM", storeFile(3)},
        {"B.FLM", Bytes(shortFileSize, 0xA5)},
        {"PIC.BMP", bmpFile(54 + 64 + bmpRows * bmpRowBytes)},
        {"SHORT.BMP", bmpFile(54 + 64 + 10 * bmpRowBytes)},
        {"OUT.BMP", Bytes(300, 0x11)},
        {"OUT.BIN", Bytes(300, 0x22)},
        {"BACKUP.LGO", Bytes(storeFileSize, 0x99)},
        {fontFiles[0], Bytes(storeFileSize, 0x1B)},
        {fontFiles[1], Bytes(storeFileSize, 0x6C)},
        {fontFiles[2], Bytes(storeFileSize, 0xE4)},
    };
}

// Loads PIC.LGO first, so that the store holds a picture the backup must keep.
const std::string loadPicture = "lPIC.LGO<Enter>";
const std::string quit = "<Esc>j";
// A one-section EPROM image of the first logo and film of the lists (A.LGO, A.FLM).
const std::string eprom = "e27c128<Enter><Enter><Enter>OUT.BIN<Enter>";

struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> options;
    int status;                 // 0: the run goes on and ends with a quit
    bool backupWritten;         // BACKUP.LGO then holds PIC.LGO; else it keeps its old bytes
    const char* cut = nullptr;  // a start file cut to shortFontSize bytes for this case
};

const Case cases[] = {
    // Save "s".
    {.what = "save, create fails",
     .keys = "sA.LGO<Enter>j",
     .options = {"--fail-create", "A.LGO"},
     .status = 5,
     .backupWritten = true},
    {.what = "save, disk full",
     .keys = "sA.LGO<Enter>j",
     .options = {"--fail-write-after", "3000"},
     .status = 101,
     .backupWritten = false},
    {.what = "save, folder missing",
     .keys = "sNODIR/A.LGO<Enter>",
     .options = {},
     .status = 3,
     .backupWritten = true},
    // The backup on quitting.
    {.what = "backup, create fails",
     .keys = quit,
     .options = {"--fail-create", "BACKUP.LGO"},
     .status = 5,
     .backupWritten = false},
    {.what = "backup, disk full",
     .keys = quit,
     .options = {"--fail-write-after", "3000"},
     .status = 101,
     .backupWritten = false},
    // Load "l": a failed open and a short file are said on the message line; the run goes on.
    {.what = "load, open fails",
     .keys = "lOTHER.LGO<Enter>" + quit,
     .options = {"--fail-open", "OTHER.LGO"},
     .status = 0,
     .backupWritten = true},
    {.what = "load, no such file",
     .keys = "lNONE.LGO<Enter>" + quit,
     .options = {},
     .status = 0,
     .backupWritten = true},
    {.what = "load, short file",
     .keys = "lSHORT.LGO<Enter>" + quit,
     .options = {},
     .status = 0,
     .backupWritten = true},
    // BMP export "S".
    {.what = "BMP export, create fails",
     .keys = "SOUT.BMP<Enter>",
     .options = {"--fail-create", "OUT.BMP"},
     .status = 5,
     .backupWritten = true},
    {.what = "BMP export, disk full",
     .keys = "SOUT.BMP<Enter>",
     .options = {"--fail-write-after", "1000"},
     .status = 101,
     .backupWritten = false},
    // BMP import "L".
    {.what = "BMP import, open fails",
     .keys = "LPIC.BMP<Enter>" + quit,
     .options = {"--fail-open", "PIC.BMP"},
     .status = 0,
     .backupWritten = true},
    // A short BMP is a message ("Kein lesbares Bild"); the editor runs on.
    {.what = "BMP import, short file",
     .keys = "LSHORT.BMP<Enter>" + quit,
     .options = {},
     .status = 0,
     .backupWritten = true},
    // EPROM image "e": its output; the section files (the list's end entry as a name, the
    // short B.FLM) are said on the message line and nothing is written.
    {.what = "EPROM, create fails",
     .keys = eprom,
     .options = {"--fail-create", "OUT.BIN"},
     .status = 5,
     .backupWritten = true},
    {.what = "EPROM, section file missing",
     .keys = "e27c128<Enter>+++++++++<Enter><Enter>OUT.BIN<Enter>" + quit,
     .options = {},
     .status = 0,
     .backupWritten = true},
    {.what = "EPROM, section open fails",
     .keys = eprom + quit,
     .options = {"--fail-open", "A.LGO"},
     .status = 0,
     .backupWritten = true},
    {.what = "EPROM, section file short",
     .keys = "e27c128<Enter><Enter>+<Enter>OUT.BIN<Enter>" + quit,
     .options = {},
     .status = 0,
     .backupWritten = true},
    {.what = "EPROM, disk full",
     .keys = eprom,
     .options = {"--fail-write-after", "10000"},
     .status = 101,
     .backupWritten = false},
    // Glyph files, lettering "B" (record 2 of .FN2). A failed open is skipped: the start-up
    // preview, which cleared the glyph buffer, found nothing either, so nothing is stamped.
    {.what = "glyph, open fails",
     .keys = "aB<Enter>" + quit,
     .options = {"--fail-open", "char/FIXRUND.FN2"},
     .status = 0,
     .backupWritten = true},
    {.what = "glyph, short file",
     .keys = "aB<Enter>",
     .options = {},
     .status = 100,
     .backupWritten = true,
     .cut = fontFiles[1]},
};

std::set<std::string> folderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileFault, EveryFileOperation) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        std::map<std::string, Bytes> before = startFiles();
        if (c.cut) before[c.cut].resize(shortFontSize);
        std::filesystem::create_directory(folder.path() / "char");
        for (const auto& [name, bytes] : before) folder.write(name, bytes);

        test::DriverResult result = test::runDriver(loadPicture + c.keys, c.options);

        EXPECT_EQ(result.status, c.status);
        if (c.status != 0) {
            // Where BACKUP.LGO could not take the picture, the line before the report names
            // the history file that holds it.
            std::string line = "Runtime error " + std::to_string(c.status) + " at [^\n]+\\.\n";
            std::regex report(c.backupWritten ? line : "([^\n]+)\n" + line);
            std::smatch match;
            EXPECT_TRUE(std::regex_match(result.out, match, report)) << result.out;
            if (!c.backupWritten && match.size() == 2) {
                EXPECT_EQ(folder.read(match[1].str()), before.at("PIC.LGO")) << match[1].str();
            }
        } else {
            EXPECT_EQ(result.out.find("Runtime error"), std::string::npos) << result.out;
            EXPECT_NE(result.out.find("Q U E N V A R D"), std::string::npos);
        }
        for (const auto& [name, bytes] : before) {
            if (name == "BACKUP.LGO" && c.backupWritten)
                EXPECT_EQ(folder.read(name), before.at("PIC.LGO")) << "backup";
            else
                EXPECT_EQ(folder.read(name), bytes) << name << " changed";
        }
        // Nothing new and no temporary file is left behind.
        std::set<std::string> names, fonts;
        for (const auto& entry : before) names.insert(entry.first.substr(0, entry.first.find('/')));
        for (const char* font : fontFiles) fonts.insert(std::filesystem::path(font).filename());
        EXPECT_EQ(folderEntries(folder.path()), names);
        EXPECT_EQ(folderEntries(folder.path() / "char"), fonts);
    }
}

}  // namespace
}  // namespace qv
