/*
 * Builds the caption strip text and keeps one process-wide RunFlags, created on its first use.
 */
#include "skin-editor/core/run_values.h"

namespace skin_editor::core {

std::string captionStripText(std::string_view skinName, std::string_view section) {
    std::string text = " / " + std::string(skinName);
    if (!section.empty())
        text += " / " + std::string(section);
    return text;
}

RunFlags& runFlags() {
    static RunFlags flags;
    return flags;
}

} // namespace skin_editor::core
