#pragma once
// The screen magnifier: a small always-on-top window showing the screen around the mouse.

#include <QImage>
#include <QPoint>
#include <QWidget>

class QAction;
class QMenu;
class QTimer;

namespace font_editor::accessories {

// A frameless topmost tool window magnifying the screen around the mouse x2, x3 or x4.
class ScreenMagnifier : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 261;
    static constexpr int kHeight = 264;
    static constexpr int kIntervalMs = 40;

    explicit ScreenMagnifier(QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    void setZoom(int zoom); // 2, 3 or 4; other values are ignored
    // Places the window with its top-left corner at `topLeft` and shows it.
    void showAt(const QPoint& topLeft);
    QMenu* menu() const { return m_menu; }
    // The last picture taken (null until a grab succeeds).
    const QImage& picture() const { return m_picture; }

signals:
    // The user chose Close in the context menu; the window is already hidden.
    void closed();

public slots:
    // Takes the screen around the mouse once (the timer calls it while shown).
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_zoom = 2;
    QImage m_picture;
    QTimer* m_timer;
    QMenu* m_menu;
    QAction* m_zoomActions[3];
    QPoint m_dragOffset;
};

} // namespace font_editor::accessories
