#pragma once
// The skin checker: looks through a loaded skin and its description for images and
// backgrounds that cannot work or waste effort, lists them by section with the page that
// edits each, and mends the two kinds of fault it can mend in the description itself.

#include <string>
#include <string_view>
#include <vector>

#include "skin-format/skin_document.h"
#include "skin-format/skin_manager.h"

namespace skin_editor::checker {

inline constexpr std::string_view kGlobalGroup = "GLOBALINFO";

// Navigation codes: which page shows a problem.
inline constexpr int kCodeBorders = 0;      // section page "Borders"
inline constexpr int kCodeNormal = 1;       // "BG/Content", state pages 1-3
inline constexpr int kCodeActive = 2;
inline constexpr int kCodePressed = 3;
inline constexpr int kCodeOuter = 8;        // "Outer effect"
inline constexpr int kCodeAnywhere = 16;    // no particular page
inline constexpr int kCodeTrackBar = 32;    // "TrackBar data"
inline constexpr int kCodeSkinWide = 4096;  // added for GLOBALINFO items
// Skin-wide pages (added to kCodeSkinWide).
inline constexpr int kPageGeneralInfo = 0;
inline constexpr int kPageTitleBar = 2;
inline constexpr int kPageGlyphs = 3;
inline constexpr int kPageExtBorders = 4;

struct CheckItem {
    std::string group; // the section, or GLOBALINFO
    std::string text;
    int code = kCodeAnywhere;
    bool operator==(const CheckItem&) const = default;
};

// One change made to the description by a run.
struct CheckFix {
    std::string section;
    std::string key;
    std::string oldValue;
    std::string newValue; // empty: the key was removed
};

struct CheckResult {
    std::vector<CheckItem> items; // in the order found
    std::vector<CheckFix> fixes;
    bool fixed() const { return !fixes.empty(); }
};

struct CheckOptions {
    bool slow = false; // "Search for places which may be slow potentially"
};

// Checks `skin` as loaded from `doc` (its sections in the document's order); the two fixes
// are written into `doc`. Both must stay unchanged by others while a run lasts.
class SkinChecker {
public:
    SkinChecker(const skin_format::TkvSkinData& skin, skin_format::SkinDocument& doc) : m_skin(skin), m_doc(doc) {}

    CheckResult ListGenerate(const CheckOptions& options) const;

private:
    const skin_format::TkvSkinData& m_skin;
    skin_format::SkinDocument& m_doc;
};

// The groups in order of first use, each with its items in the order found: the order
// the list shows.
struct CheckGroup {
    std::string name;
    std::vector<CheckItem> items;
};
std::vector<CheckGroup> groupItems(const std::vector<CheckItem>& items);

// What the empty list shows.
std::string noWarningsText(std::string_view skinName);

// Where a click on an item leads.
struct Navigation {
    bool skinWide = false;
    std::string section; // section pages: the section to select
    int page = -1;       // the skin-wide or section page to show, -1 none
    int statePage = -1;  // "BG/Content"'s state page, -1 none
    bool operator==(const Navigation&) const = default;
};
Navigation navigationOf(const CheckItem& item);

// Section pages reached by a navigation code.
inline constexpr int kSectionPageBgContent = 1;
inline constexpr int kSectionPageOuter = 2;
inline constexpr int kSectionPageTrackBar = 4;

// Items as JSON: one array of {"group", "text", "code"} objects, UTF-8 kept.
std::string itemsAsJson(const std::vector<CheckItem>& items);

} // namespace skin_editor::checker
