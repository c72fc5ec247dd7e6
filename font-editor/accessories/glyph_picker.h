#pragma once
// The glyph picker: all 256 codes as a 16 x 16 grid of code symbols; returns the code clicked.

#include <QColor>
#include <QDialog>

#include "font-editor/import/import_session.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

namespace font_editor::accessories {

// The modal picker (frmSelect). It reads the picker mode and the bounds (first and last of
// the dialog font record) from the session at every showing and painting, writes the
// picked code into it, and never changes the bounds.
class TfrmSelect : public QDialog {
    Q_OBJECT
public:
    TfrmSelect(const model::LanguageTexts& texts, const model::ClassicTable& table, import::ImportSession& session,
               QWidget* parent = nullptr);

    // The theme's symbol ink, for the codes that may be picked.
    void setSymbolInk(const QColor& ink);
    // A font whose glyphs the cells show in place of the code symbols (empty glyphs keep
    // their symbol), with a frame around the cell under the mouse and its code in a line
    // below the grid; nullptr (the dialogs' range buttons) shows the symbols alone.
    void setFont(const model::FontStore* font);
    // The code under the mouse, or -1.
    int hoveredCode() const { return m_hovered; }
    // Shows the picker modally; true when a code was picked (session.pickedCode).
    bool pick();

    // The grid with its symbols as painted, on a transparent background.
    QImage gridImage() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool mayPick(int code) const;

    const model::LanguageTexts& m_texts;
    const model::ClassicTable& m_table;
    import::ImportSession& m_session;
    QColor m_ink;
    const model::FontStore* m_font = nullptr;
    int m_hovered = -1;
};

} // namespace font_editor::accessories
