#pragma once
// The pictures and sections of a sample skin, drawn in the colours of a theme.

#include "tools/skin_generator/skin_model.h"
#include "tools/skin_generator/theme.h"

namespace skin_generator {

inline constexpr int kMasterWidth = 512;
inline constexpr const char* kMasterName = "MASTER.PNG";
inline constexpr const char* kPreviewName = "PREVIEW.PNG";

// Every picture and section of the skin; the master is not drawn yet.
SkinModel buildSampleSkin(const Theme& theme);

} // namespace skin_generator
