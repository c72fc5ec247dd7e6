#pragma once
// The light and dark themes both editors' windows share: the built-in skins Daylight and
// Nightfall, worn through the skinned style.

#include <QPalette>

class QApplication;

namespace desktop {

inline constexpr const char* kLightSkin = "Daylight";
inline constexpr const char* kDarkSkin = "Nightfall";

// The palette of a theme's skin (its main colour, label text, fields and selection).
QPalette themePalette(bool dark);

// Dresses the whole application in the theme's skin: the skinned style (kept when it is
// already installed) and its palette, every open window repainted once.
void applyTheme(QApplication& app, bool dark);

} // namespace desktop
