// tessarine-cli: packs, unpacks and lists packed skin files for build scripts.

#include <iostream>

#include "skin-editor/app/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return skin_editor::app::runCli(args, std::cout, std::cerr);
}
