/*
 * A window frame widget that keeps its contents margins matched to the frame painted around them
 * and paints that frame itself. When its style is a SkinStyle with a loaded skin, the margins come
 * from frameMargins at the widget's device pixel ratio and painting goes through PE_SkinnedFrame.
 * Otherwise it draws a plain border and title line from the palette. Margins are recomputed on
 * style, palette, font, screen, polish and show events; activation changes only repaint.
 */
#include "skin-controls/skinned_frame.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionTitleBar>

#include "skin-controls/skin_style.h"

namespace skin_controls {

namespace {

// Without a skinned style: a one-pixel frame under a title line in the palette's colours.
QMargins plainMargins(const QWidget& widget) { return {1, widget.fontMetrics().height() + 8, 1, 1}; }

} // namespace

SkinnedFrame::SkinnedFrame(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
    setAttribute(Qt::WA_TranslucentBackground); // the shadow lies over what is behind
    // Sets the margins at construction, so a layout placed inside already sees the frame's insets
    // before the first show.
    updateMargins();
}

void SkinnedFrame::setTitle(const QString& title) {
    m_title = title;
    update();
}

void SkinnedFrame::setDialog(bool dialog) {
    m_dialog = dialog;
    update();
}

void SkinnedFrame::setShownActive(std::optional<bool> active) {
    m_shownActive = active;
    update();
}

// A value given to setShownActive wins; std::nullopt falls back to the real activation state.
bool SkinnedFrame::looksActive() const { return m_shownActive ? *m_shownActive : isActiveWindow(); }

QSize SkinnedFrame::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    // QWidget::minimumSizeHint can be negative when there is no layout; expanding to zero clamps
    // that. With plain margins and a font height of 15 (top 23), the result is at least 122 by 48.
    const QSize inner = QWidget::minimumSizeHint().expandedTo(QSize(0, 0));
    return inner.expandedTo(QSize(m.left() + m.right() + 120, m.top() + m.bottom() + 24));
}

void SkinnedFrame::updateMargins() {
    const auto* skinned = qobject_cast<const SkinStyle*>(style());
    const QMargins margins =
        skinned && skinned->hasSkin() ? skinned->frameMargins(devicePixelRatioF()) : plainMargins(*this);
    // Margins are set only when they differ, so repeated events cause no needless relayout.
    if (margins != contentsMargins())
        setContentsMargins(margins);
}

bool SkinnedFrame::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    // The skinned margins depend on the device pixel ratio, which can change with the screen.
    case QEvent::ScreenChangeInternal:
    case QEvent::Polish:
    case QEvent::Show: updateMargins(); break;
    // Activation changes only the look, not the margins.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: update(); break;
    default: break;
    }
    return QWidget::event(event);
}

void SkinnedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.text = m_title;
    option.titleBarFlags = m_dialog ? Qt::Dialog : Qt::Window;
    option.state.setFlag(QStyle::State_Active, looksActive());
    const auto* skinned = qobject_cast<const SkinStyle*>(style());
    if (skinned && skinned->hasSkin()) {
        style()->drawPrimitive(SkinStyle::PE_SkinnedFrame, &option, &painter, this);
        return;
    }
    const QMargins m = contentsMargins();
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    // The title sits in a band as tall as the top margin, inset 8 pixels on each side.
    painter.drawText(QRect(8, 0, width() - 16, m.top()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

} // namespace skin_controls
