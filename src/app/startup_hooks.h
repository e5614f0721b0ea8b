#pragma once
#include "app/app.h"

namespace qv {

// Start-up's calls into the EPROM builder's section files and the lettering.
void fillStartSections(App& app);
// The font name and the font preview of the font panel.
void drawStartFont(App& app);
// The file named on the command line, loaded as "l" or imported as "L" would; its folder
// becomes the current folder. False when it could not be opened (the message line says why).
bool openStartFile(App& app, const std::string& path);

}  // namespace qv
