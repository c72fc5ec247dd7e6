#pragma once
// The selector's zoomed view: paints only the visible part of the zoomed picture, straight
// from the picture, with the moving frame and the border guides on top.

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <QTimer>

#include "skin-editor/regions/region_picture.h"
#include "skin-editor/regions/region_selection.h"

namespace skin_editor::regions::ui {

class ZoomView : public QAbstractScrollArea {
    Q_OBJECT
public:
    ZoomView(RegionSelection& selection, const Bitmap32& picture, QWidget* parent = nullptr);

    enum class Mode { Select, Pan };
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    void setGuidesVisible(bool visible);
    bool guidesVisible() const { return m_guidesVisible; }

    // After the selection or its options changed elsewhere: repaints what moved.
    void selectionChanged(const MaskRect& oldRing);
    // After a zoom or a change of the scroll positions: repaints the whole view.
    void viewChanged();
    // The frame's one-pixel ring in view coordinates.
    QRegion ringRegion(const MaskRect& ring) const;
    // The frame pattern's phase; the timer advances it every 60 ms.
    int framePhase() const { return m_phase; }
    void advanceFrame();

signals:
    // The user drew a selection (the edge editors follow).
    void selectionEdited();
    // The user zoomed with the wheel (the slider follows).
    void scaleChanged(int scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void syncScrollBars();
    void ensureCache();

    RegionSelection& m_selection;
    const Bitmap32& m_picture;
    Mode m_mode = Mode::Select;
    bool m_guidesVisible = false;
    bool m_syncing = false;
    bool m_panning = false;
    int m_phase = 0;
    QImage m_pattern;
    QTimer m_frameTimer;
    // The visible part of the zoomed picture, valid for the scale and scroll positions it
    // was filled at; the frame is erased by copying from it.
    QImage m_cache;
    int m_cacheScale = 0, m_cacheX = -1, m_cacheY = -1;
};

} // namespace skin_editor::regions::ui
