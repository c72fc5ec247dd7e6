#include "font-editor/accessories/theme.h"

namespace font_editor::accessories {

// Symbols sit on the window in its own text colour, whatever the theme's skin paints.
QColor symbolInk(bool dark) { return themePalette(dark).color(QPalette::Active, QPalette::WindowText); }
QColor symbolPaper(bool dark) { return themePalette(dark).color(QPalette::Active, QPalette::Window); }

} // namespace font_editor::accessories
