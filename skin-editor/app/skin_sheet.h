#pragma once
// A sheet of every standard section of a loaded skin in its states, for designers; the
// elements themselves come from the skin format's element painter.

#include <string>
#include <vector>

#include "skin-format/element_painter.h"
#include "skin-format/imaging.h"

namespace skin_editor::app {

// The sheet: a row per standard section the skin defines (in `doc`) and rows of the
// skin-wide glyphs, each state on a plate of the skin's main colour. `rowNames` receives
// the row labels in order. Empty when the skin has none of them.
skin_format::Bitmap32 drawSkinSheet(const skin_format::SkinPicture& skin, const skin_format::SkinDocument& doc,
                                    std::vector<std::string>& rowNames);

// A checkerboard of light squares `square` pixels wide, to show transparency.
void checkerboard(skin_format::Bitmap32& image, int square);

} // namespace skin_editor::app
