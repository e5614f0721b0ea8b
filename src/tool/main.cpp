/*
 * Prepares the process, then hands over to runTool, whose result is the exit status; translation
 * starts first so that its messages can use it.
 */
#include "platform/executable_path.h"
#include "platform/history_place.h"
#include "platform/quit_signals.h"
#include "platform/tool_text.h"
#include "platform/translation.h"
#include "tool/cli.h"

int main(int argc, char** argv) {
    qv::filterWriteSignals();
    const std::string folder = qv::executableFolder();
    qv::startToolTranslation(qv::catalogueFolder(folder));
    return qv::tool::runTool(argc, argv, qv::statePlacesOfProcess(), folder);
}
