#pragma once
// Pictures of a loaded skin for designers: one element of a section with the glyphs of its
// composite control, and a sheet of every standard section in its states.

#include <string>
#include <vector>

#include "skin-format/imaging.h"
#include "skin-format/masks.h"
#include "skin-format/skin_manager.h"

namespace skin_editor::app {

// What painting needs of a loaded skin.
struct SkinPicture {
    const skin_format::TkvSkinData& data;
    bool biVAlign = false; // title buttons aligned to the top of the title
};

// The size an element of section `section` (an index into data.gd) is shown at.
void elementSize(const SkinPicture& skin, int section, int& width, int& height);

// The room an element needs around it: `minimum`, or more for a window's shadow.
int elementMargin(const SkinPicture& skin, int section, int minimum);

// Paints the element of `section` in `state` over `area`: the section itself and, for
// composite controls (check boxes, scroll bars, combo boxes, up-down buttons, track bars,
// switches, titles, windows), their other parts and glyphs.
void paintElement(skin_format::Bitmap32& target, const skin_format::MaskRect& area,
                  const SkinPicture& skin, int section, int state);

// The sheet: a row per standard section the skin defines (in `doc`) and rows of the
// skin-wide glyphs, each state on a plate of the skin's main colour. `rowNames` receives
// the row labels in order. Empty when the skin has none of them.
skin_format::Bitmap32 drawSkinSheet(const SkinPicture& skin, const skin_format::SkinDocument& doc,
                                    std::vector<std::string>& rowNames);

// A checkerboard of light squares `square` pixels wide, to show transparency.
void checkerboard(skin_format::Bitmap32& image, int square);

} // namespace skin_editor::app
