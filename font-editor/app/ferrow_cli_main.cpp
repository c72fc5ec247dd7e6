// ferrow-cli: converts and inspects font files for build scripts.

#include <iostream>

#include "common/data_files.h"
#include "font-editor/app/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    font_editor::model::LanguageTexts texts;
    if (auto file = common::findDataFile("Language.lng", "ferrow"))
        texts = font_editor::model::LanguageTexts::load(*file);
    return font_editor::app::runCli(args, texts, std::cout, std::cerr);
}
