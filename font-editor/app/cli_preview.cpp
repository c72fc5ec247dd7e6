#include "font-editor/app/cli_commands.h"

namespace font_editor::app {

int runPreview(const Args&, const model::LanguageTexts&, std::ostream&, std::ostream& err) {
    return usage(err, "preview is not available yet");
}

} // namespace font_editor::app
