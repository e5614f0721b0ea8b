#include "tool/cli.h"

int main(int argc, char** argv) {
    return qv::tool::runTool(argc, argv);
}
