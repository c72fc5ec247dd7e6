#pragma once
// The font command-line tool, callable from tests with its own streams.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "font-editor/model/language_texts.h"

namespace font_editor::app {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

// args excludes the program name.
int runCli(const std::vector<std::string>& args, const model::LanguageTexts& texts, std::ostream& out,
           std::ostream& err);

// The same, reading the language texts with `loadTexts` only when the command may need
// them: not for --help and --version, nor for an import without --name (the texts only
// word a refused name), so those start without reading the language file.
int runCli(const std::vector<std::string>& args, const std::function<model::LanguageTexts()>& loadTexts,
           std::ostream& out, std::ostream& err);

} // namespace font_editor::app
