#pragma once
#include <string>

#include "app/file_names.h"
#include "picture/editor.h"

namespace qv {

// Which names a list holds and which file object the result is bound to: bmp lists the BMP
// and the other pictures "L" reads and "S" writes.
enum class FileKind { logoFilm, bmp };

// nameOrList: typing, Enter on an untouched line opens the list; logoList / filmList: the
// list at once, without typing; nameOnly: typing, never a list.
enum class PickerMode { nameOrList = 0, logoList = 1, filmList = 2, nameOnly = 3 };

// The entry shown after the last qualifying file.
extern const char* const endEntry;

// The name line below the message line.
namespace nameLine {
constexpr int left = 314, top = 190, right = 591, bottom = 211;
constexpr int textX = 330, textY = 190;
constexpr int maxTyped = 15;
}  // namespace nameLine

// Whether a name from the folder listing belongs in the list of that kind and mode.
bool qualifies(const std::string& name, FileKind kind, PickerMode mode);
// The n-th (from 1) qualifying file of the current folder, in the listing's order, or the end
// entry when fewer qualify. Searches the whole folder afresh every time.
std::string fileEntry(const FileSystem& files, FileKind kind, PickerMode mode, int n);

// Reads a file name on the name line until Enter or Esc. Typed umlauts and sharp s go into
// the name as UTF-8, as the file system spells them; listed names are shown by their PC
// characters. Leaves the result (empty after Esc
// or when nothing was chosen) in names.current, binds the kind's file name to it when it is
// not empty, and takes the main loop's key so the ending key runs no command. A typing mode
// may start with an `offered` name on the line: Enter keeps it, the first typed character
// replaces it, Backspace edits it. Returns false when Esc ended it.
bool pickFile(Editor& editor, FileNames& names, FileKind kind, PickerMode mode,
              const std::string& offered = "");

}  // namespace qv
