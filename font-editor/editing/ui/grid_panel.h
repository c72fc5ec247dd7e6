#pragma once
// The magnified grid (`pnMainImg`): editing area, glyph box, markers and the floating
// selection, painted from the editing session's images in one widget.

#include <QWidget>

#include "font-editor/editing/glyph_editor.h"

class QScrollArea;

namespace font_editor::editing {

class GridPanel : public QWidget {
    Q_OBJECT
public:
    GridPanel(GlyphEditor& editor, QScrollArea& box, QWidget* parent = nullptr);

    // Size from the geometry; the caller centres the panel.
    void relayout();
    void setToolCursor(const QCursor& cursor) { m_toolCursor = cursor; }
    void setSelectionCursor(const QCursor& cursor) { m_selectionCursor = cursor; }

signals:
    void coordinatesChanged(const QString& text);
    void edited(); // a stroke or selection change: the window refreshes its buttons

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint toBox(QPointF panelPoint) const;
    bool overBox(QPoint panelPoint) const;
    bool overSelection(QPoint panelPoint) const;
    void updateCursor(QPoint panelPoint);
    void edgeScroll(QPointF globalPoint);

    GlyphEditor& m_editor;
    QScrollArea& m_box;
    Throttle m_throttle;
    QCursor m_toolCursor;
    QCursor m_selectionCursor;
    bool m_draggingSelection = false;
    bool m_insideBox = false;
};

} // namespace font_editor::editing
