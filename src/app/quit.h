#pragma once
#include <string>

#include "app/app.h"

namespace qv {

extern const char* const backupFileName;

// Writes the whole store to BACKUP.LGO.
void writeBackup(App& app);
// After a confirmed quit: backup, fade-out, display closed, exit text.
void quitEditor(App& app);
// The text printed after quitting, in the PC character set.
std::string exitText();

}  // namespace qv
