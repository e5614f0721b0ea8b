#include "platform/executable_path.h"
#include "platform/history_place.h"
#include "platform/quit_signals.h"
#include "tool/cli.h"

int main(int argc, char** argv) {
    qv::filterWriteSignals();
    return qv::tool::runTool(argc, argv, qv::statePlacesOfProcess(), qv::executableFolder());
}
