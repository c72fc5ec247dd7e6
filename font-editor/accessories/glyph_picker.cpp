/*
 * A modal grid of all codes over the import session. Each paint draws the grid through
 * drawGlyphPicker with symbols from codeSymbolTable under the session's charset settings, and,
 * once a font is set, frames the hovered cell and writes its code line below. Mouse moves store
 * the code under the mouse in session.pickedCode and switch between the arrow and hand cursors by
 * mayPick; a left press on a code that may be picked accepts, which makes pick() return true. The
 * picker mode and the first and last bounds are read from the session on each use, never stored.
 */
#include "font-editor/accessories/glyph_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "font-editor/accessories/icons.h"
#include "font-editor/accessories/theme.h"
#include "font-editor/accessories/core/glyph_picker_geometry.h"
#include "font-editor/import/char_sets.h"
#include "font-editor/import/name_check.h"

namespace font_editor::accessories {

namespace {

// Numbers given to toolCursor: 10 is Qt's arrow and 11 its pointing hand.
constexpr int kArrowCursor = 10;
constexpr int kHandCursor = 11;
constexpr int kCodeLineHeight = 18; // the line below the grid that names the code under the mouse

} // namespace

// The size is fixed from the grid geometry, and mouse tracking delivers moves without a pressed
// button, which hovering needs.
TfrmSelect::TfrmSelect(const model::LanguageTexts& texts, const model::ClassicTable& table,
                       import::ImportSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_texts(texts), m_table(table), m_session(session), m_ink(symbolInk(false)) {
    setObjectName("frmSelect");
    setModal(true);
    setFixedSize(accessories::kPickerClientWidth, accessories::kPickerClientHeight);
    setMouseTracking(true);
    setCursor(toolCursor(kArrowCursor));
}

void TfrmSelect::setSymbolInk(const QColor& ink) {
    m_ink = ink;
    update();
}

bool TfrmSelect::pick() {
    // Cleared before exec so no frame from an earlier showing is painted; exec blocks until the
    // dialog closes.
    m_hovered = -1;
    return exec() == QDialog::Accepted;
}

void TfrmSelect::setFont(const model::FontStore* font) {
    m_font = font;
    // Example: with a font the dialog is kPickerClientHeight + 18 high, room for the code line;
    // nullptr gives the bare grid height.
    setFixedSize(accessories::kPickerClientWidth, accessories::kPickerClientHeight + (font ? kCodeLineHeight : 0));
    update();
}

bool TfrmSelect::mayPick(int code) const {
    // Decided by the session's current picker mode and its dialog font's first and last codes.
    return accessories::mayPick(m_session.pickerMode, code, m_session.dialogFont.first, m_session.dialogFont.last);
}

// Rebuilds the grid on each call from the current session. Each PlainImage value is copied as it
// stands as an ARGB32 pixel, so the 0 the PlainImage starts with gives a fully transparent pixel.
QImage TfrmSelect::gridImage() const {
    model::PlainImage plain(accessories::kPickerClientWidth, accessories::kPickerClientHeight, 0);
    const model::ClassicTable table =
        import::codeSymbolTable(m_table, m_session.settings.charset, m_session.settings.upper);
    accessories::drawGlyphPicker(plain, table, m_session.pickerMode, m_session.dialogFont.first,
                            m_session.dialogFont.last, m_ink.rgb() & 0xFFFFFFu, m_font);
    QImage image(plain.width, plain.height, QImage::Format_ARGB32);
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            image.setPixel(x, y, plain.pixel(x, y));
    return image;
}

void TfrmSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The title follows the picker mode: language text 19 plus the mode's number in the
    // "Component" section.
    setWindowTitle(QString::fromStdString(m_texts.text("Component", 19 + m_session.pickerMode)));
    setCursor(toolCursor(kArrowCursor));
}

void TfrmSelect::paintEvent(QPaintEvent*) {
    // The cells are not filled: the dialog's own background shows between the dots.
    QPainter painter(this);
    painter.drawImage(0, 0, gridImage());
    // Without a font there is no frame and no code line, and nothing more while no cell is
    // hovered.
    if (!m_font || m_hovered < 0)
        return;
    const PickerCell cell = pickerCell(static_cast<std::uint8_t>(m_hovered));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // One pixel less on each side keeps the frame inside the cell: a cell from 10 to 20 gives a
    // frame over pixels 10 to 19.
    painter.drawRect(cell.left, cell.top, cell.right - cell.left - 1, cell.bottom - cell.top - 1);
    const auto code = static_cast<std::uint8_t>(m_hovered);
    // The code as hexCodeText writes it, then in decimal in brackets; glyph sizes follow only for
    // codes inside the font's range.
    QString line = QString("%1  (%2)").arg(QString::fromStdString(import::hexCodeText(m_hovered))).arg(m_hovered);
    if (m_font->inRange(code)) {
        const model::GlyphRecord& g = m_font->glyph(code);
        line += QString("   %1 x %2, advance %3").arg(g.width).arg(g.height).arg(g.xAdvance);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, accessories::kPickerClientHeight, width(), kCodeLineHeight), Qt::AlignCenter, line);
}

void TfrmSelect::leaveEvent(QEvent* event) {
    QDialog::leaveEvent(event);
    m_hovered = -1;
    update();
}

// Any code under the mouse is stored as pickedCode, even one that may not be picked; leaving the
// grid keeps the last one. A repaint is asked only when the hovered code changes.
void TfrmSelect::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<std::uint8_t> code = accessories::pickerHitCode(at.x(), at.y());
    if (code)
        m_session.pickedCode = *code;
    const int hovered = code ? int(*code) : -1;
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
    setCursor(toolCursor(code && mayPick(*code) ? kHandCursor : kArrowCursor));
}

// Only left presses count. A press on a code that may not be picked still stores it but leaves the
// dialog open.
void TfrmSelect::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const std::optional<std::uint8_t> code = accessories::pickerHitCode(at.x(), at.y());
    if (!code)
        return;
    m_session.pickedCode = *code;
    if (mayPick(*code))
        accept();
}

} // namespace font_editor::accessories
