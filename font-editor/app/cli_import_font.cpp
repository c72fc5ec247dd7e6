#include "font-editor/app/cli_commands.h"

namespace font_editor::app {

int runImportFont(const Args&, const model::LanguageTexts&, std::ostream&, std::ostream& err) {
    return usage(err, "import-font is not available yet");
}

int runImportFamily(const Args&, const model::LanguageTexts&, std::ostream&, std::ostream& err) {
    return usage(err, "import-family is not available yet");
}

} // namespace font_editor::app
