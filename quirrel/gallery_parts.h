#pragma once
// The gallery's panel of skin parts: each control's section painted by the element painter
// in its states (normal, hot, pressed, disabled). The sample form's frame is the style's
// (skin_controls::SkinnedFrame).
// Texts are the caller's to draw.

#include <cstdint>
#include <string>
#include <vector>

#include "skin-format/element_painter.h"
#include "skin-format/imaging.h"

namespace quirrel {

struct PartText {
    skin_format::MaskRect area;
    std::string text;
    std::int32_t colour = 0; // 0x00BBGGRR
    bool centred = false;
};

// Where one part was painted: a section in one of the gallery's states.
struct PartCell {
    std::string section;
    int state = 0; // 0 normal, 1 hot, 2 pressed, 3 disabled
    skin_format::MaskRect area;
};

struct GalleryParts {
    skin_format::Bitmap32 image; // at the skin's density
    std::vector<PartText> texts;
    std::vector<PartCell> cells;
};

// The controls the panel shows: a row each, in this order; sections the skin lacks are
// left out.
const std::vector<std::string>& galleryPartSections();

inline constexpr int kGalleryStates = 4; // normal, hot, pressed, disabled

GalleryParts drawGalleryParts(const skin_format::SkinPicture& skin);

// The text shown for a density: "96 ppi (100 %)".
std::string densityText(int ppi);

} // namespace quirrel
