#pragma once
// The 67 standard sections of a skin (fixed names, indexes and fallbacks) and where a
// document holds each of them.

#include <array>
#include <optional>
#include <string_view>

#include "skin-format/skin_document.h"

namespace skin_format {

enum TkvSection : int {
    ssMenuItem,
    ssCheckBox,
    ssSpeedButton,
    ssSpeedButtonSmall,
    ssToolButton,
    ssTransparent,
    ssGroupBox,
    ssDivider,
    ssWebButton,
    ssButton,
    ssComboNoEdit,
    ssButtonHuge,
    ssToolBar,
    ssEdit,
    ssGauge,
    ssSelection,
    ssStatusBar,
    ssPanel,
    ssPanelLow,
    ssTrackBar,
    ssProgressV,
    ssDragBar,
    ssGripH,
    ssGripV,
    ssProgressH,
    ssTabSheet,
    ssComboBox,
    ssCaption,
    ssMainMenu,
    ssSplitter,
    ssComboBtn,
    ssFormTitle,
    ssHint,
    ssDividerV,
    ssPageControl,
    ssTabTop,
    ssBarPanel,
    ssBarTitle,
    ssDialog,
    ssForm,
    ssScrollBtnLeft,
    ssScrollBtnTop,
    ssScrollBtnRight,
    ssScrollBtnBottom,
    ssScrollBar1H,
    ssScrollBar1V,
    ssScrollBar2H,
    ssScrollBar2V,
    ssScrollSliderH,
    ssScrollSliderV,
    ssSliderOff,
    ssSliderOn,
    ssThumbOn,
    ssThumbOff,
    ssMenuCaption,
    ssDialogTitle,
    ssMenuBtn,
    ssMenuLine,
    ssFormHeader,
    ssTbBtn,
    ssTbMenuBtn,
    ssTbTab,
    ssColHeader,
    ssColHeaderA,
    ssColHeaderL,
    ssColHeaderR,
    ssUpDown,
};

inline constexpr int kStandardSectionCount = ssUpDown + 1;

// One standard section: its name as written in the file and the section that stands in for it.
struct StandardSection {
    std::string_view name;
    std::optional<TkvSection> fallback;
};

const std::array<StandardSection, kStandardSectionCount>& standardSections();
std::string_view standardSectionName(TkvSection section);
// Exact comparison, as the loader looks up loaded sections.
std::optional<TkvSection> findStandardSection(std::string_view name);

// Position of the first section named exactly `name` among all sections (GLOBALINFO
// counted); -1 when there is none.
int findSectionIndex(const SkinDocument& doc, std::string_view name);

// The section index of each standard section, -1 when absent.
using TkvIntSections = std::array<int, kStandardSectionCount>;

// Absent sections with a fallback take their fallback's index, in section order, so a
// fallback that itself fell back (COLHEADERA -> COLHEADER -> BUTTON) is already resolved.
TkvIntSections standardSectionIndexes(const SkinDocument& doc);

} // namespace skin_format
