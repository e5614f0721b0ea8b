#pragma once
#include "app/app.h"

namespace qv {

// Start-up's calls into the EPROM builder's section files and the lettering.
void fillStartSections(App& app);
// The font name and the font preview of the font panel.
void drawStartFont(App& app);
// The file named on the command line, loaded as "l" or imported as "L" would; its folder
// becomes the current folder. Failed when it could not be opened (the message line says why);
// an EPROM image's section leaves its "Abschnitt 3/4" on the message line.
enum class StartFileOpen { opened, openedWithMessage, failed };
StartFileOpen openStartFile(App& app, const std::string& path);

}  // namespace qv
