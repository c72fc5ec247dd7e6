#pragma once
// The font editor's light and dark themes: the shared palettes and its symbol colours.

#include <QColor>

#include "desktop/theme.h"

namespace font_editor::accessories {

// The main window sets its scroll box background itself.
using desktop::applyTheme;
using desktop::themePalette;

// The ink and paper of code symbols and the font preview in a theme.
QColor symbolInk(bool dark);
QColor symbolPaper(bool dark);

} // namespace font_editor::accessories
