#pragma once
// A window frame worn from the skin where no window manager draws one: the skin's shadow,
// border and title bar with its buttons around whatever the widget's layout holds. Used
// for the sample form of the preview gallery, and as the root of any frameless window.

#include <QString>
#include <QWidget>
#include <optional>

namespace skin_controls {

class SkinnedFrame : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedFrame(const QString& title = {}, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // A dialog's frame (a close button alone) rather than a form's.
    bool isDialog() const { return m_dialog; }
    void setDialog(bool dialog);
    // The active look regardless of focus (a sample shown beside other windows); by default
    // the frame looks active when its window is.
    void setShownActive(std::optional<bool> active);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The layout's margins follow the skin's frame at the widget's density.
    void updateMargins();
    bool looksActive() const;

    QString m_title;
    bool m_dialog = false;
    std::optional<bool> m_shownActive;
};

} // namespace skin_controls
