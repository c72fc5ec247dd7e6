#pragma once
// The template picture from which a new skin's master image is coloured: check boxes,
// radio buttons, title-button glyphs, arrows, track bar parts, the size grip and frame
// samples, at the places the new skin's mask values name.

#include <cstdint>

#include "skin-editor/settings/main_colours.h"
#include "skin-format/imaging.h"

namespace skin_editor::files {

using settings::MainColours;

inline constexpr int kTemplateWidth = 51;
inline constexpr int kTemplateHeight = 38;

// The five grey levels the template is drawn in (skin colours).
inline constexpr std::int32_t kTemplateBlack = 0;
inline constexpr std::int32_t kTemplateDark = 4210752;
inline constexpr std::int32_t kTemplateMiddle = 8421504;
inline constexpr std::int32_t kTemplateLight = 12632256;
inline constexpr std::int32_t kTemplateWhite = 16777215;

// The template; magenta where nothing is drawn.
const skin_format::Bitmap32& templatePicture();

// Colours the template into the top-left corner of `master`; pixels the template does
// not draw, and pixels outside `master`, are left as they are.
void colourFromTemplate(skin_format::Bitmap32& master, const MainColours& colours);

} // namespace skin_editor::files
