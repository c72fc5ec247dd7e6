/*
 * Renders one code's classic-table symbol into a 16 x 22 plain image and copies it into an opaque
 * Qt image. The preview box shows that picture and keeps the code it shows.
 */
#include "font-editor/accessories/code_preview_box.h"

#include <QImage>
#include <QPixmap>

#include "font-editor/model/classic_font_file.h"

namespace font_editor::accessories {

QImage codeSymbolImage(std::uint8_t code, const model::ClassicTable& table, QColor ink, QColor paper) {
    model::PlainImage symbol(16, 22);
    // Alpha is dropped here because the plain image holds 0x00RRGGBB, and each pixel is made fully
    // opaque again when copied.
    model::drawCodeSymbolBox(symbol, table, code, ink.rgb() & 0xFFFFFFu, paper.rgb() & 0xFFFFFFu);
    QImage image(symbol.width, symbol.height, QImage::Format_RGB32);
    for (int y = 0; y < symbol.height; ++y)
        for (int x = 0; x < symbol.width; ++x)
            image.setPixel(x, y, 0xFF000000u | symbol.pixel(x, y));
    return image;
}

CodePreviewBox::CodePreviewBox(QWidget* parent) : QLabel(parent) { setFixedSize(16, 22); }

void CodePreviewBox::showCode(std::uint8_t code, const model::ClassicTable& table, QColor ink, QColor paper) {
    m_code = code;
    setPixmap(QPixmap::fromImage(codeSymbolImage(code, table, ink, paper)));
}

} // namespace font_editor::accessories
