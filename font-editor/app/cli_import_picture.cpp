#include "font-editor/app/cli_commands.h"

namespace font_editor::app {

int runImportPicture(const Args&, const model::LanguageTexts&, std::ostream&, std::ostream& err) {
    return usage(err, "import-picture is not available yet");
}

} // namespace font_editor::app
