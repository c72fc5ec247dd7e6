#pragma once
// A sheet of every standard section of a loaded skin in its states, for designers; the
// elements themselves come from the skin format's element painter.

#include <string>
#include <vector>

#include "skin-format/element_painter.h"
#include "skin-format/imaging.h"

namespace skin_editor::app {

// Where an element of the sheet lies: its row's label, its state and its rectangle.
struct SheetCell {
    std::string row;
    int state = 0;
    skin_format::MaskRect area;
};

// The sheet: a row per standard section the skin defines (in `doc`), a row per side of tabs
// (first, middle and last) and rows of the skin-wide glyphs, each state on a plate of the
// skin's main colour. Elements of controls that show text carry a sample in the state's font
// colour. `rowNames` receives the row labels in order, `cells` (when given) every element.
// Empty when the skin has none of them.
skin_format::Bitmap32 drawSkinSheet(const skin_format::SkinPicture& skin, const skin_format::SkinDocument& doc,
                                    std::vector<std::string>& rowNames, std::vector<SheetCell>* cells = nullptr);

// A checkerboard of light squares `square` pixels wide, to show transparency.
void checkerboard(skin_format::Bitmap32& image, int square);

} // namespace skin_editor::app
