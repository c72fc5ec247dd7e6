#pragma once
// The section catalogue Sections.ini shipped beside the skin editor: which group of the
// section tree each standard section belongs to, its description for the info box, and
// how a new skin (or a created missing section) fills it.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skin_editor::core {

// The group nodes of the section tree, always in this order.
inline constexpr std::array<std::string_view, 8> kSectionGroups = {
    "Form elements",   "Containers", "Edit controls",      "Buttons",
    "Menu elements",   "Scrollbar elements", "Tabbed controls", "Misc. elements",
};

// One catalogue section. Numbers that are not numbers read as -1.
struct CatalogueEntry {
    std::string name;
    std::string area;    // a group caption, or empty: listed at the root after the groups
    std::string info;    // the description; the section name when the key is missing
    int stateCount = 3;  // STATES written into a created section
    bool mustExist = false; // MUSTEXISTS=1: created in every new skin
    int transparent = 0; // 0 opaque, 1 or 2 more transparent
    int editor = 0;      // non-zero: paints an edit control
    int inverted = 0;    // non-zero: painted in the active colours
    int borderMode = 0;  // 0 none, 1..3 a calculated one-pixel border, 4..6 a border image
};

class SectionCatalogue {
public:
    // Reads the file; nothing and the reason ("Can't find \"<path>\" file" when it is
    // missing) when it cannot be read.
    static std::optional<SectionCatalogue> load(const std::filesystem::path& file, std::string& error);
    static SectionCatalogue parse(std::string_view text);

    // In the file's order: the order in which missing sections are offered.
    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    // The entry of that section name (case ignored), or null.
    const CatalogueEntry* find(std::string_view section) const;
    // The description of a section, or the name itself when the catalogue lacks it.
    std::string info(std::string_view section) const;

private:
    std::vector<CatalogueEntry> m_entries;
};

} // namespace skin_editor::core
