#pragma once
// The picture of the skin selection dialog's preview window: a window of the skin with its
// sample controls, painted by the skin format's painters. Texts are the caller's to draw.

#include <cstdint>
#include <string>
#include <vector>

#include "skin-format/element_painter.h"
#include "skin-format/imaging.h"
#include "skin-format/masks.h"

namespace skin_editor::settings {

struct PreviewText {
    skin_format::MaskRect area;
    std::string text;
    std::int32_t colour = 0; // 0x00BBGGRR, system colours resolved
    bool centred = false;    // else left-aligned, vertically centred
};

struct SkinPreviewPicture {
    skin_format::Bitmap32 image;
    std::vector<PreviewText> texts;
};

// The preview window over the whole `width` x `height`: the window (section "FORM") with
// its title, a text field "Text", a lowered panel (PANEL_LOW) holding a group box with
// "CheckBox 1" (checked) and "CheckBox 2", a bottom panel with "Button 1" and "Button 2",
// and a status bar.
SkinPreviewPicture drawSkinPreview(const skin_format::SkinPicture& skin, int width, int height);

} // namespace skin_editor::settings
