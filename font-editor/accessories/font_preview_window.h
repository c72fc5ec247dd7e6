#pragma once
// The font preview window: every glyph of the font at its real size, in rows on a common baseline.

#include <QColor>
#include <QWidget>

#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

class QLabel;
class QScrollArea;
class QStatusBar;

namespace font_editor::accessories {

// The non-modal preview (frmView), kept above the main window (its parent). It draws a
// snapshot of the store each time it becomes visible and changes nothing.
class TfrmView : public QWidget {
    Q_OBJECT
public:
    TfrmView(const model::FontStore& store, const model::LanguageTexts& texts, QWidget* parent = nullptr);

    // The theme's symbol colours: paper for the background, ink for the glyphs.
    void setSymbolColours(const QColor& ink, const QColor& paper);
    // Shows the window, or only brings it to the front when it is already open.
    void showPreview();

    QScrollArea* stbBox;
    QLabel* iFontView;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawFont();
    void placeImage();

    const model::FontStore& m_store;
    QColor m_ink;
    QColor m_paper;
    bool m_sized = false;
};

// Where the image starts along one side of the scroll box: centred when the box is at
// least as large, else 2 pixels in.
int previewImageOffset(int box, int image);

} // namespace font_editor::accessories
