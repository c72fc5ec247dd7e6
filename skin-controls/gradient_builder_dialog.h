#pragma once
// The gradient builder dialog: edits the points of a section's gradient over a live preview.

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstddef>
#include <functional>
#include <string>

#include "skin-format/gradients.h"

namespace skin_controls {

// The gradient drawn left to right with a marker under each point: click selects, drag
// moves, double-click adds a point.
class GradientStrip : public QWidget {
    Q_OBJECT
public:
    GradientStrip(skin_format::TGradBuilder& builder, QWidget* parent = nullptr);

    std::size_t selected() const { return m_selected; }
    void setSelected(std::size_t i);
    // Widget coordinates of a position along the gradient and of a point's marker.
    int xOfPercent(int percent) const;
    QPoint markerCentre(std::size_t i) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectedChanged();
    void pointsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect barRect() const;
    int percentAtX(int x) const;
    int markerPercent(std::size_t i) const;
    std::size_t markerAt(const QPoint& pos) const;

    skin_format::TGradBuilder& m_builder;
    std::size_t m_selected = 0;
    bool m_dragging = false;
};

class TFormGradBuilder : public QDialog {
    Q_OBJECT
public:
    // Results of exec().
    enum Result { ResultClear = 0, ResultOK = 1, ResultCancel = 2 };

    // Asks a yes/no question in a titled message box; true for yes.
    using Question = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;
    // Picks a colour with opacity starting from `initial`; invalid when cancelled.
    using ColorChooser = std::function<QColor(QWidget* parent, const QColor& initial)>;

    // An empty gradient starts as the two default points.
    explicit TFormGradBuilder(const skin_format::TsGradArray& gradient, QWidget* parent = nullptr);

    const skin_format::TGradBuilder& builder() const { return m_builder; }
    std::string gradientText() const { return m_builder.AsString(); }
    QImage previewImage() const { return m_preview; }

    void setQuestion(Question question) { m_question = std::move(question); }
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }

    // Escape and the close box cancel; only "Clear" may end with result 0.
    void reject() override;

    QLabel* ImagePreview;
    QRadioButton* RadioVertical;
    QRadioButton* RadioHorizontal;
    QRadioButton* RadioDiagonal;
    GradientStrip* Strip;
    QLabel* LabelPoint;
    QPushButton* BtnAdd;
    QPushButton* BtnDelete;
    QPushButton* BtnColor;
    QSpinBox* SpinOpacity;
    QSpinBox* SpinPosition;
    QCheckBox* CheckBlend;
    QPushButton* BtnOK;
    QPushButton* BtnClear;
    QPushButton* BtnCancel;

private:
    void showPoints();
    void chooseColor();
    void addPoint();
    void deletePoint();
    void clearClick();

    skin_format::TGradBuilder m_builder;
    QImage m_preview;
    Question m_question;
    ColorChooser m_chooseColor;
    bool m_showing = false; // controls being filled: their change signals edit nothing
};

// Runs the builder on `gradient`. 1 OK (text holds the new gradient text), 0 Clear
// confirmed, 2 Cancel; text is changed only by OK.
int EditGradient(QWidget* parent, const skin_format::TsGradArray& gradient, std::string& text);

} // namespace skin_controls
