#pragma once
#include <string>

#include "files/bmp.h"
#include "picture/editor.h"

namespace qv {

// How long a load's "cannot open" message stands on the message line.
constexpr int openFailureMs = 2000;

// Says on the message line, for a while, why a load could not open the named file: not
// found, not a file, no access. The picker's end entry is no file and says nothing.
void reportOpenFailure(Editor& editor, const std::string& name, int error);
// The text of that message.
std::string openFailureText(const Editor& editor, const std::string& name, int error);

// A reason (PC text) and a file's name, the name shortened to the room the reason leaves on
// the message line.
std::string namedMessage(const std::string& reason, const std::string& name);
// Says that message on the message line, for as long as a failed open.
void reportRefusal(Editor& editor, const std::string& reason, const std::string& name);

// Why a BMP import left the store as it was, as a reason for namedMessage.
std::string bmpRefusalReason(BmpImport refusal);

// Says on the message line, for as long, that the named file could not be written.
void reportWriteFailure(Editor& editor, const std::string& name);

}  // namespace qv
