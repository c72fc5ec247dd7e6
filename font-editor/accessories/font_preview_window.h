#pragma once
// The font preview window: every glyph of the font at its real size, in rows on a common baseline.

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QStatusBar;

namespace font_editor::accessories {

// The non-modal preview (frmView), kept above the main window (its parent). It draws the
// store when it becomes visible and, while open, again whenever it is told the font
// changed; it changes nothing.
class TfrmView : public QWidget {
    Q_OBJECT
public:
    // While open, drawings follow each other at least this far apart (at most 20 a second).
    static constexpr int kRedrawIntervalMs = 50;

    TfrmView(const model::FontStore& store, const model::LanguageTexts& texts, QWidget* parent = nullptr);

    // The theme's symbol colours: paper for the background, ink for the glyphs. An open
    // window draws again in them.
    void setSymbolColours(const QColor& ink, const QColor& paper);
    // Shows the window, or only brings it to the front when it is already open.
    void showPreview();
    // The font changed (an edit, another font): an open window draws it again, once per
    // turn of the event loop however many changes came, and not sooner than
    // kRedrawIntervalMs after its last drawing. A hidden window draws when it is shown.
    void fontChanged();
    // How many times the picture shown was replaced (drawings that changed nothing do not count).
    int pictureChanges() const { return m_pictureChanges; }

    // The sample text line: the typed text as the device draws it, at a text size and in
    // the theme's or a display's colours, above the glyph sheet; hidden while empty.
    QLineEdit* edText;
    QSpinBox* seTextSize;
    QComboBox* cmbColours; // the theme's colours, white on black (OLED), black on white (e-paper)
    QScrollArea* stbText;
    QLabel* iTextView;

    QScrollArea* stbBox;
    QLabel* iFontView;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void drawFont();
    void drawText();
    void placeImage();
    void clearImage();

    const model::FontStore& m_store;
    QColor m_ink;
    QColor m_paper;
    bool m_sized = false;
    QTimer m_redraw;          // single shot: changes wait for it together
    QElapsedTimer m_lastDrawn;
    QImage m_shown;           // the picture on show, to skip drawings that change nothing
    QImage m_textShown;
    int m_pictureChanges = 0;
};

// Where the image starts along one side of the scroll box: centred when the box is at
// least as large, else 2 pixels in.
int previewImageOffset(int box, int image);

} // namespace font_editor::accessories
