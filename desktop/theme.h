#pragma once
// The light and dark themes both editors' windows share: the Fusion style with a palette of each.

#include <QPalette>

class QApplication;

namespace desktop {

// The palette of a theme (light: greys around #EFECE9 with text #403F3E; dark: greys
// around #403F3E with text #EFECE9).
QPalette themePalette(bool dark);

// Sets the Fusion style and the theme's palette on the whole application.
void applyTheme(QApplication& app, bool dark);

} // namespace desktop
