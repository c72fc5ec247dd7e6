#pragma once
// A 16 x 22 box showing the code symbol of one code, beside the range edits of the dialogs.

#include <QColor>
#include <QLabel>
#include <cstdint>

#include "font-editor/model/classic_font_table.h"

namespace font_editor::accessories {

class CodePreviewBox : public QLabel {
    Q_OBJECT
public:
    explicit CodePreviewBox(QWidget* parent = nullptr);

    // Redraws the box: paper filled, the symbol's top-left dot at (3, 3) in ink.
    void showCode(std::uint8_t code, const model::ClassicTable& table, QColor ink, QColor paper);
    std::uint8_t code() const { return m_code; }

private:
    std::uint8_t m_code = 0;
};

// The code symbol box as an image (also used by the main window's glyph panel).
QImage codeSymbolImage(std::uint8_t code, const model::ClassicTable& table, QColor ink, QColor paper);

} // namespace font_editor::accessories
