#include "skin-editor/core/run_values.h"

namespace skin_editor::core {

void SkinPaths::setSkinPath(std::string_view path) {
    m_skinPath = std::string(path);
    if (!m_skinPath.empty() && m_skinPath.back() == '\\')
        m_skinPath.back() = '/';
    // An empty folder stays empty: "/" would make the file system's root the skins folder.
    if (!m_skinPath.empty() && m_skinPath.back() != '/')
        m_skinPath += '/';
    recompute();
}

void SkinPaths::setCurrentSkinName(std::string_view name) {
    m_skinName = std::string(name);
    recompute();
}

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
