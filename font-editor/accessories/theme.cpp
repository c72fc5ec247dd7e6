#include "font-editor/accessories/theme.h"

#include "font-editor/model/symbol_colours.h"

namespace font_editor::accessories {

QColor symbolInk(bool dark) { return QColor(QRgb(model::symbolInkRgb(dark))); }
QColor symbolPaper(bool dark) { return QColor(QRgb(model::symbolPaperRgb(dark))); }

} // namespace font_editor::accessories
