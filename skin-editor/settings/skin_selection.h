#pragma once
// The choice in the skin selection dialog: the skins of a folder, the wanted name and the
// selected row, and when "OK" may be pressed.

#include <string>
#include <vector>

#include "skin-format/skin_manager.h"

namespace skin_editor::settings {

// The names of the skins of `folder` of the kinds asked for, as the skin library lists
// them; built-in skins are never offered.
std::vector<std::string> listFolderSkins(const std::string& folder, skin_format::TkvSkinTypes kinds);

class SkinSelection {
public:
    explicit SkinSelection(std::string wantedName) : m_wanted(std::move(wantedName)) {}

    // A new list for a changed folder: while "OK" is still disabled the wanted name is
    // selected when listed, otherwise the selection is cleared.
    void setSkins(std::vector<std::string> names);
    // A click on a row; -1 or a row outside the list clears the selection.
    void select(int row);

    const std::vector<std::string>& skins() const { return m_skins; }
    int selected() const { return m_selected; }
    bool okEnabled() const { return m_okEnabled; }
    std::string selectedName() const { return m_selected >= 0 ? m_skins[static_cast<std::size_t>(m_selected)] : ""; }

private:
    std::string m_wanted;
    std::vector<std::string> m_skins;
    int m_selected = -1;
    bool m_okEnabled = false;
};

} // namespace skin_editor::settings
