/*
 * Lists a folder's skins of the wanted kinds and tracks which listed skin is selected. "OK" is
 * enabled exactly while a row is selected.
 */
#include "skin-editor/settings/skin_selection.h"

namespace skin_editor::settings {

std::vector<std::string> listFolderSkins(const std::string& folder, skin_format::TkvSkinTypes kinds) {
    skin_format::TsSkinManager lister;
    lister.allowInternal = false;
    lister.setSkinDirectory(folder);
    lister.completeSkinList();
    std::vector<std::string> names;
    for (const skin_format::TkvSkinListData& entry : lister.skinList()) {
        const bool packed = entry.skSkinMode == skin_format::smExtPacked;
        const bool unpacked = entry.skSkinMode == skin_format::smExtUnpacked;
        // With stAllSkins, both packed and unpacked entries pass; with stPacked, only packed ones
        // pass; any other kind passes only unpacked entries. Entries of any other mode are never
        // listed.
        if (kinds == skin_format::stAllSkins ? (packed || unpacked)
                                             : (kinds == skin_format::stPacked ? packed : unpacked))
            names.push_back(entry.skName);
    }
    return names;
}

void SkinSelection::setSkins(std::vector<std::string> names) {
    m_skins = std::move(names);
    m_selected = -1;
    if (!m_okEnabled)
        for (std::size_t i = 0; i < m_skins.size(); ++i)
            if (m_skins[i] == m_wanted) {
                m_selected = static_cast<int>(i);
                break;
            }
    m_okEnabled = m_selected >= 0;
}

void SkinSelection::select(int row) {
    // Any out-of-range row, such as 7 in a list of 5, clears the selection and disables "OK".
    m_selected = row >= 0 && row < static_cast<int>(m_skins.size()) ? row : -1;
    m_okEnabled = m_selected >= 0;
}

} // namespace skin_editor::settings
