#pragma once
// The rules of the skin-wide pages that are not plain property rows: the image file
// name fields, the sources of the two common outer effects, which sub-page a tab opens
// on and the caption of the content offset.

#include <string>
#include <string_view>

#include "skin-format/skin_document.h"

namespace skin_editor::core {

// A chosen image file as the skin names it: the file name alone, upper-cased (the file is
// expected in the skin folder).
std::string imageFileName(std::string_view text);

// MASTERBITMAP from the main image field: the file name rule, the key deleted when the
// name is empty. Returns the name written.
std::string storeMasterImageName(skin_format::SkinDocument& doc, std::string_view text);

// A text of several lines kept in one INI line: line breaks become spaces.
std::string oneLine(std::string_view text);

// The "Used mode" buttons of the common shadow (SH_SOURCE) and lowered (LO_SOURCE) effects.
enum class EffectSource { DoNotUse = 0, Image = 1, Calculated = 2 };
// The button a read value selects: 1 "Image", 2 "Calculated", anything else "Do not use".
EffectSource effectSourceOf(int value);

struct EffectSourceControls {
    bool sizeEnabled = false;        // the "Shadow size" group and its spinners
    bool imagePageEnabled = false;   // the inner sub-page "Predefined image"
    bool calculatedPageEnabled = false;
    int shownPage = -1;              // 0 "Predefined image", 1 "Calculated shadow", -1 unchanged
};
EffectSourceControls effectSourceControls(EffectSource source);
// The inner sub-page opened when the "Outer effects" tab is shown; -1 leaves it.
int effectPageOnOpening(EffectSource source);

// The sub-page of "Ext. borders" shown when the tab opens: 0 "Predefined image" while an
// image is set (its clear button enabled), else 1 "Calculated form shadow".
int extBorderPageOnOpening(bool imageSet);

// The caption of FORMOFFSET for the selected "Border mode" item.
std::string_view formOffsetCaption(int borderModeItem);

} // namespace skin_editor::core
