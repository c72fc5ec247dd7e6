// ferrow-cli: converts and inspects font files for build scripts.

#include <iostream>

#include "common/data_files.h"
#include "font-editor/app/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Read only when a command needs the texts: --version and most imports start without.
    const auto loadTexts = [] {
        font_editor::model::LanguageTexts texts;
        if (auto file = common::findDataFile("Language.lng", "ferrow"))
            texts = font_editor::model::LanguageTexts::load(*file);
        return texts;
    };
    return font_editor::app::runCli(args, loadTexts, std::cout, std::cerr);
}
