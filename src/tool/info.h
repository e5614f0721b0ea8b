#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "batch/index_picture.h"
#include "model/picture_store.h"
#include "tool/json_writer.h"

namespace qv::tool {

struct InfoOptions {
    std::vector<std::string> files;
    bool film = false;          // frames instead of logos (a .FLM file shows frames anyway)
    bool show = false;          // each picture as text, one character a cell
    bool json = false;          // one JSON document (docs/info-schema.json) instead of text
    std::string programFolder;  // the running program's folder: the installed font sets
};

// What info says of one logo or frame.
struct PictureFacts {
    Selection picture;
    std::vector<int> shades;        // the shades it uses, 0 among them unless every cell is set
    std::vector<std::string> rows;  // with --show: one character a cell
    bool empty() const {
        for (int s : shades)
            if (s != 0) return false;
        return true;
    }
};
PictureFacts describePicture(const PictureStore& store, Selection picture, bool show);
// "  logo 0: shades 0 3" and the rows; an entry of "pictures" in the JSON document.
void printPicture(const PictureFacts& facts, std::ostream& out);
void writePictureJson(const PictureFacts& facts, JsonWriter& json);

// The JSON document's format name and version; the version grows by one with every change
// that a reader of an earlier version could misread (a field added is no such change).
constexpr const char* infoFormat = "quenvard-info";
constexpr int infoVersion = 1;

// A logo or film file: its size and, for each logo or frame, the shades it uses. A font set
// (char/NAME, or one of its files): which of the 64 codes have glyphs in each size. An EPROM
// image (.BIN, .HEX, .S19, .SREC, .MOT): its layout map. The JSON
// document is written only once every file has been read, so that a failure leaves nothing
// half written on standard output.
void runInfo(const InfoOptions& options, std::ostream& out);

}  // namespace qv::tool
