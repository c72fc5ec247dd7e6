#pragma once
// The calculated outer image of sections with OUTERMODE 3 or 4 and no OUTERMASK: a blurred
// rounded rectangle around the element, in one colour (mode 3) or one colour per side
// (mode 4), made once per density and registered like any other image of the skin.

#include <array>
#include <string_view>
#include <vector>

#include "skin-format/imaging.h"
#include "skin-format/masks.h"
#include "skin-format/section_data.h"

namespace skin_format {

// The key the calculated image is registered under (ClassName is its section).
inline constexpr std::string_view kCalculatedOuterKey = "OUTERMASK";

// The picture of a section's calculated outer effect, from its scaled OuterOffset (negative
// sides count as 0), OuterBlur, OuterRadius, OuterOpacity and OuterColor*: the element's
// rectangle lies OuterOffset inside the picture's edges, rounded with OuterRadius and
// blurred (a Gaussian of OuterBlur / 3), coloured OuterColorL in mode 3 and by the nearest
// side in mode 4, at OuterOpacity. `border` receives the nine-piece widths (left, top,
// right, bottom): the corners hold the whole rounding and fall-off, so stretching the
// one-pixel middle fits any element.
Bitmap32 calculatedOuterImage(const TsGeneralData& section, std::array<int, 4>& border);

// For every section with OUTERMODE 3 or 4 whose OuterMask is -1, appends the calculated
// image as a mask of the section (own alpha, stretched edges, centre left empty), registers
// it as a shared image with Ext set and sets OuterMask. Sections with equal effects share
// one picture. `ppi` is the density the sections were scaled to.
void AddCalculatedOuterImages(std::vector<TsGeneralData>& sections, std::vector<TsMaskData>& masks,
                              std::vector<TkvBmpData>& images, const MaskOwner* owner, int ppi);

} // namespace skin_format
