#pragma once
// The "Fonts" tab without widgets: the installed families with the favourites ticked,
// the fonts the skin carries, the fonts offered as its main font, and their keys in
// GLOBALINFO (FontCount, FontName<i>, FontFile<i>, MainFont).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_editor::core {

// Every installed font family (fontconfig), names starting with "@" left out, sorted.
std::vector<std::string> installedFontFamilies();
// The family a font file declares (fontconfig reads the file); empty when it has none.
std::string fontFileFaceName(const std::filesystem::path& file);
// The size text of a font file: kilobytes (rounded down) followed by " Kb"; empty when
// the file cannot be read.
std::string fontSizeText(const std::filesystem::path& file);

struct EmbeddedFont {
    std::string name; // face name
    std::string file; // full path as listed
    std::string size; // size text
    bool operator==(const EmbeddedFont&) const = default;
};

// Writes the embedded fonts: FontName<i> and FontFile<i> for each, FontCount, and deletes
// the keys of the entries beyond the new count. One change of the document as a whole.
void storeEmbeddedFonts(skin_format::SkinDocument& doc, const std::vector<EmbeddedFont>& fonts);
// MainFont, written also when empty; true when the document changed (an absent key
// stays absent for an empty name).
bool storeMainFont(skin_format::SkinDocument& doc, const std::string& name);

class SkinFonts {
public:
    // The favourites list: installed families in order, ticked when in `favourites`.
    void setFamilies(std::vector<std::string> families, const std::vector<std::string>& favourites);
    const std::vector<std::string>& families() const { return m_families; }
    bool ticked(int family) const { return m_ticked[std::size_t(family)]; }
    // Ticking or unticking changes the lists only.
    void setTicked(int family, bool on);
    int tickedCount() const;
    int familyIndex(const std::string& family) const;

    const std::vector<EmbeddedFont>& embedded() const { return m_embedded; }
    int selected() const { return m_selected; }
    void select(int row) { m_selected = row >= 0 && row < int(m_embedded.size()) ? row : -1; }

    // RefreshFontLists: AllowedFonts (ticked families, then embedded names, sorted); an
    // invalid selection of the embedded list moves to the first row.
    void refresh();
    const std::vector<std::string>& allowedFonts() const { return m_allowed; }
    // The main font list's items: AllowedFonts, or a main font that is in none of them.
    const std::vector<std::string>& mainFontItems() const { return m_items; }
    std::string favouritesCaption() const;
    std::string embeddedCaption() const;
    bool deleteEnabled() const { return m_selected >= 0; }
    bool clearEnabled() const { return !m_embedded.empty(); }
    bool mainListEnabled() const { return !m_embedded.empty() || tickedCount() > 0; }

    // LoadSkinFonts. `makeAvailable`(name, file) loads a font for the program; entries it
    // refuses are left out. Returns MainFont (no inheritance), added to the items and
    // ticked as an installed family when it is in none of them.
    using Loader = std::function<bool(const std::string& name, const std::string& file)>;
    std::string load(const skin_format::SkinDocument& doc, const Loader& makeAvailable);

    // "Add": each file whose face name is not listed yet; the number added. The caller
    // then stores the embedded fonts.
    using FaceNamer = std::function<std::string(const std::string& file)>;
    int add(const std::vector<std::string>& files, const FaceNamer& faceName);
    // "Delete": the selected row; the one at its place (or the new last) is selected.
    bool removeSelected();
    // "Clear": every row.
    void clear();

private:
    std::vector<std::string> m_families;
    std::vector<bool> m_ticked;
    std::vector<EmbeddedFont> m_embedded;
    std::vector<std::string> m_allowed;
    std::vector<std::string> m_items;
    int m_selected = -1;
};

} // namespace skin_editor::core
