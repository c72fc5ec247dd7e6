#pragma once
// The font editor's light and dark themes: the Fusion style with a palette of each.

#include <QColor>
#include <QPalette>

class QApplication;

namespace font_editor::accessories {

// The palette of a theme (light: greys around #EFECE9 with text #403F3E; dark: greys
// around #403F3E with text #EFECE9).
QPalette themePalette(bool dark);

// Sets the Fusion style and the theme's palette on the whole application. The main
// window sets its scroll box background itself.
void applyTheme(QApplication& app, bool dark);

// The ink and paper of code symbols and the font preview in a theme.
QColor symbolInk(bool dark);
QColor symbolPaper(bool dark);

} // namespace font_editor::accessories
