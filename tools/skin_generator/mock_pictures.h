#pragma once
// Pictures painted from a generated skin: the preview of a mock window, and a contact
// sheet of every section in its states for checking the skin by eye.

#include "skin-format/imaging.h"
#include "tools/skin_generator/skin_model.h"

namespace skin_generator {

inline constexpr int kPreviewWidth = 200;
inline constexpr int kPreviewHeight = 140;

// A small window with a title, menu, tool bar, tabs, controls, a list and a status bar.
skin_format::Bitmap32 drawPreview(const SkinModel& model, int scale);

// Every standard section in its three states, then the skin-wide glyphs.
skin_format::Bitmap32 drawContactSheet(const SkinModel& model, int scale);

} // namespace skin_generator
