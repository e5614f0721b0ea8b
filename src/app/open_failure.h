#pragma once
#include <string>

#include "picture/editor.h"

namespace qv {

// How long a load's "cannot open" message stands on the message line.
constexpr int openFailureMs = 2000;

// Says on the message line, for a while, why a load could not open the named file: not
// found, not a file, no access. The picker's end entry is no file and says nothing.
void reportOpenFailure(Editor& editor, const std::string& name, int error);
// The text of that message.
std::string openFailureText(const Editor& editor, const std::string& name, int error);

// Says on the message line, for as long, that the named file could not be written.
void reportWriteFailure(Editor& editor, const std::string& name);

}  // namespace qv
