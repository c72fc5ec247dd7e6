/*
 * A modal dialog for editing a gradient's points. It is built around a TGradBuilder that holds the
 * points and decides which of them can be added, moved or deleted. GradientStrip draws the
 * gradient as a horizontal bar with one marker per point, turns clicks, drags and double-clicks
 * into builder calls, and emits selectedChanged or pointsChanged. TFormGradBuilder lays out the
 * preview, the direction choice and the per-point fields, applies field edits to the builder and
 * calls showPoints to refresh every control from it. The m_showing flag stops the change signals
 * that the fields fire while showPoints sets them from being applied back to the builder.
 * EditGradient runs the dialog and fills in the text only on OK.
 */
#include "skin-controls/gradient_builder_dialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "skin-format/imaging.h"
#include "skin-format/mask_painter.h"

namespace skin_controls {

namespace sf = skin_format;

namespace {

constexpr int kMarkerWidth = 11;
constexpr int kMarkerHeight = 14;
constexpr int kBarHeight = 24;

// A point's colour keeps its RGB in the low 24 bits and its opacity in the top byte.
QColor pointColor(std::uint32_t color) {
    return QColor::fromRgba(sf::pixelFromColour(color & 0xFFFFFFu, std::uint8_t(color >> 24)));
}

std::uint32_t colorOfPoint(const QColor& color) {
    // The reverse of pointColor: the alpha is put back into the top byte.
    return sf::colourFromPixel(color.rgba()) | (std::uint32_t(color.alpha()) << 24);
}

QImage imageOf(const sf::Bitmap32& bitmap) {
    // Pixels are copied unchanged, so the bitmap's 0xAARRGGBB layout has to match Format_ARGB32.
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(bitmap.row(y), bitmap.width, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

// The points drawn left to right whatever their direction, for the strip.
QImage stripImage(const sf::TsGradArray& points, QSize size) {
    sf::TsGradArray horizontal = points;
    for (sf::TsGradPoint& p : horizontal)
        p.Mode = (p.Mode & ~sf::kGradDirectionMask) | 1;
    return imageOf(sf::gradientPreview(size.width(), size.height(), horizontal));
}

// Indexed by point order and used only for diagonal gradients, whose first five points are these
// places.
const char* const kCornerNames[] = {"Top left corner", "Top right corner", "Bottom right corner",
                                    "Bottom left corner", "Centre"};

} // namespace

GradientStrip::GradientStrip(sf::TGradBuilder& builder, QWidget* parent) : QWidget(parent), m_builder(builder) {
    setObjectName("Strip");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setToolTip("Click a marker to select a point, drag it to move it, double-click to add a point");
}

QSize GradientStrip::sizeHint() const {
    // Tall enough for the bar, the markers below it and a few pixels of margin.
    return {360, kBarHeight + kMarkerHeight + 6};
}

QSize GradientStrip::minimumSizeHint() const {
    return {200, kBarHeight + kMarkerHeight + 6};
}

QRect GradientStrip::barRect() const {
    // The bar is inset by half a marker on each side, so markers at 0 % and 100 % still fit inside
    // the widget. Example: a width of 360 gives a bar from x 6 that is 347 wide.
    return {kMarkerWidth / 2 + 1, 2, width() - kMarkerWidth - 2, kBarHeight};
}

int GradientStrip::xOfPercent(int percent) const {
    const QRect bar = barRect();
    // Rounds to the nearest pixel over width - 1 steps, so 100 % lands on the last column.
    // Example: left 6, width 347 and 50 % give 6 + (17300 + 50) / 100 = 179.
    return bar.left() + (percent * (bar.width() - 1) + 50) / 100;
}

int GradientStrip::percentAtX(int x) const {
    const QRect bar = barRect();
    const int span = std::max(1, bar.width() - 1);
    // The inverse of xOfPercent, rounded. Example: x 179 gives (17300 + 173) / 346 = 50. The span
    // of at least 1 avoids dividing by zero on a very narrow strip, and the clamp pins drags past
    // the ends to 0 or 100.
    return std::clamp(((x - bar.left()) * 100 + span / 2) / span, 0, 100);
}

QPoint GradientStrip::markerCentre(std::size_t i) const {
    return {xOfPercent(markerPercent(i)), barRect().bottom() + 1 + kMarkerHeight / 2};
}

int GradientStrip::markerPercent(std::size_t i) const {
    // Diagonal points are corners: a loaded one may hold any position, so its place is its order.
    if (m_builder.Direction() == sf::kGradDiagonal)
        return int(std::min<std::size_t>(i, 4) * 25);
    return m_builder.points()[i].Percent;
}

void GradientStrip::setSelected(std::size_t i) {
    // Clamped to the last point, which relies on the builder holding at least one point.
    i = std::min(i, m_builder.points().size() - 1);
    // No signal is sent for an unchanged selection, so showPoints does not run again for nothing.
    if (i == m_selected)
        return;
    m_selected = i;
    update();
    emit selectedChanged();
}

std::size_t GradientStrip::markerAt(const QPoint& pos) const {
    auto hit = [&](std::size_t i) {
        const QPoint c = markerCentre(i);
        // The hit box reaches one pixel past each side of the marker.
        return std::abs(pos.x() - c.x()) <= kMarkerWidth / 2 + 1 && std::abs(pos.y() - c.y()) <= kMarkerHeight / 2 + 1;
    };
    // The selected marker is drawn on top, so it wins where markers overlap.
    if (hit(m_selected))
        return m_selected;
    const std::size_t n = m_builder.points().size();
    // Later points are painted over earlier ones, so searching backwards finds the marker the user
    // sees.
    for (std::size_t i = n; i-- > 0;)
        if (hit(i))
            return i;
    return sf::TGradBuilder::NoPoint;
}

void GradientStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect bar = barRect();
    // The strip image is rebuilt from the current points on every paint.
    painter.drawImage(bar.topLeft(), stripImage(m_builder.points(), bar.size()));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(bar.adjusted(0, 0, -1, -1));

    painter.setRenderHint(QPainter::Antialiasing);
    auto drawMarker = [&](std::size_t i) {
        const QPoint c = markerCentre(i);
        const double half = kMarkerWidth / 2.0;
        const double top = bar.bottom() + 1.5;
        QPainterPath path;
        path.moveTo(c.x() + 0.5, top);
        path.lineTo(c.x() + 0.5 + half, top + 5);
        path.lineTo(c.x() + 0.5 + half, top + kMarkerHeight - 1);
        path.lineTo(c.x() + 0.5 - half, top + kMarkerHeight - 1);
        path.lineTo(c.x() + 0.5 - half, top + 5);
        path.closeSubpath();
        // The marker shows the colour itself; its opacity is what the preview is for.
        QColor fill = pointColor(m_builder.points()[i].Color);
        // Forced opaque so that even a fully transparent point keeps a visible marker.
        fill.setAlpha(255);
        painter.setBrush(fill);
        const bool selected = i == m_selected;
        painter.setPen(QPen(palette().color(selected ? QPalette::Highlight : QPalette::WindowText), selected ? 2.0 : 1.0));
        painter.drawPath(path);
    };
    // The selected marker is skipped here and drawn last, so it stays on top.
    for (std::size_t i = 0; i < m_builder.points().size(); ++i)
        if (i != m_selected)
            drawMarker(i);
    // A hairline through the bar shows where the selected point sits exactly.
    const int x = xOfPercent(markerPercent(m_selected));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Dark beside light stays visible over any colour.
    painter.setPen(QColor(0, 0, 0, 190));
    // Drawn one pixel in from the bar's edges so the line stays inside the frame.
    painter.drawLine(x, bar.top() + 1, x, bar.bottom() - 1);
    painter.setPen(QColor(255, 255, 255, 190));
    painter.drawLine(x + 1, bar.top() + 1, x + 1, bar.bottom() - 1);
    painter.setRenderHint(QPainter::Antialiasing);
    drawMarker(m_selected);
}

void GradientStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const std::size_t i = markerAt(event->position().toPoint());
    if (i == sf::TGradBuilder::NoPoint)
        return;
    setSelected(i);
    // A drag starts only for a point the builder allows to move; others can still be selected.
    m_dragging = m_builder.CanMovePoint(i);
}

void GradientStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    const int percent = percentAtX(int(event->position().x()));
    // Moves within the same percent are ignored, so no signals fire while the mouse stays in one
    // step.
    if (percent == m_builder.points()[m_selected].Percent)
        return;
    // The selection takes the index MovePoint returns, which is where the point now sits.
    m_selected = m_builder.MovePoint(m_selected, percent);
    update();
    emit pointsChanged();
}

void GradientStrip::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

void GradientStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click on a marker adds nothing; only empty places along the strip add a point.
    if (event->button() != Qt::LeftButton || markerAt(event->position().toPoint()) != sf::TGradBuilder::NoPoint)
        return;
    const std::size_t added = m_builder.AddPoint(percentAtX(int(event->position().x())));
    // The builder may refuse the new point, and then nothing changes.
    if (added == sf::TGradBuilder::NoPoint)
        return;
    m_selected = added;
    update();
    emit pointsChanged();
}

TFormGradBuilder::TFormGradBuilder(const sf::TsGradArray& gradient, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_builder(gradient) {
    setObjectName("FormGradBuilder");
    setWindowTitle("Gradient builder");
    // No is the default button, so pressing Enter does not clear the gradient.
    m_question = [](QWidget* owner, const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    m_chooseColor = [](QWidget* owner, const QColor& initial) {
        // ShowAlphaChannel lets the chosen opacity come back in the colour; QColorDialog returns
        // an invalid colour when the user cancels.
        return QColorDialog::getColor(initial, owner, "Point color", QColorDialog::ShowAlphaChannel);
    };

    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };

    ImagePreview = named(new QLabel(this), "ImagePreview");
    ImagePreview->setFixedSize(240, 150);
    ImagePreview->setFrameShape(QFrame::Box);
    ImagePreview->setLineWidth(1);
    ImagePreview->setAlignment(Qt::AlignCenter);

    auto* directionBox = new QGroupBox("Direction", this);
    RadioVertical = named(new QRadioButton("Vertical", directionBox), "RadioVertical");
    RadioHorizontal = named(new QRadioButton("Horizontal", directionBox), "RadioHorizontal");
    RadioDiagonal = named(new QRadioButton("Diagonal", directionBox), "RadioDiagonal");
    RadioDiagonal->setToolTip("Four corners and a centre point");
    // The button ids are passed straight to SetDirection, so they must match the builder's
    // direction values.
    auto* directions = new QButtonGroup(this);
    directions->addButton(RadioVertical, 0);
    directions->addButton(RadioHorizontal, 1);
    directions->addButton(RadioDiagonal, 2);
    auto* directionLayout = new QVBoxLayout(directionBox);
    directionLayout->addWidget(RadioVertical);
    directionLayout->addWidget(RadioHorizontal);
    directionLayout->addWidget(RadioDiagonal);
    directionLayout->addStretch(1);

    auto* pointsBox = new QGroupBox("Points", this);
    Strip = new GradientStrip(m_builder, pointsBox);
    LabelPoint = named(new QLabel(pointsBox), "LabelPoint");
    BtnAdd = named(new QPushButton("Add", pointsBox), "BtnAdd");
    BtnDelete = named(new QPushButton("Delete", pointsBox), "BtnDelete");
    BtnColor = named(new QPushButton(pointsBox), "BtnColor");
    BtnColor->setIconSize(QSize(40, 14));
    BtnColor->setToolTip("Choose the point's color and opacity");
    SpinOpacity = named(new QSpinBox(pointsBox), "SpinOpacity");
    SpinOpacity->setRange(0, 255);
    SpinOpacity->setToolTip("0 transparent, 255 opaque; used where the point blends opacity");
    SpinPosition = named(new QSpinBox(pointsBox), "SpinPosition");
    SpinPosition->setRange(0, 100);
    SpinPosition->setSuffix(" %");
    // Typing "75" must not move the point to 7 % on the way.
    SpinPosition->setKeyboardTracking(false);
    CheckBlend = named(new QCheckBox("Blend opacity", pointsBox), "CheckBlend");
    CheckBlend->setToolTip("Draw the bands on both sides of this point with the points' opacity");
    // These are not auto-default, so Enter in a field triggers OK instead of one of them.
    for (QPushButton* b : {BtnAdd, BtnDelete, BtnColor})
        b->setAutoDefault(false);

    auto* pointRow = new QHBoxLayout;
    pointRow->addWidget(LabelPoint, 1);
    pointRow->addWidget(BtnAdd);
    pointRow->addWidget(BtnDelete);
    auto* fields = new QGridLayout;
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, pointsBox);
        l->setBuddy(buddy);
        return l;
    };
    fields->addWidget(label("&Color:", BtnColor), 0, 0);
    fields->addWidget(BtnColor, 0, 1);
    fields->addWidget(label("&Opacity:", SpinOpacity), 0, 2);
    fields->addWidget(SpinOpacity, 0, 3);
    fields->addWidget(label("&Position:", SpinPosition), 1, 0);
    fields->addWidget(SpinPosition, 1, 1);
    fields->addWidget(CheckBlend, 1, 2, 1, 2);
    fields->setColumnStretch(4, 1);
    fields->setHorizontalSpacing(8);
    auto* pointsLayout = new QVBoxLayout(pointsBox);
    pointsLayout->addWidget(Strip);
    pointsLayout->addLayout(pointRow);
    pointsLayout->addLayout(fields);

    BtnOK = named(new QPushButton("OK", this), "BtnOK");
    BtnClear = named(new QPushButton("Clear", this), "BtnClear");
    BtnCancel = named(new QPushButton("Cancel", this), "BtnCancel");
    BtnOK->setDefault(true);
    BtnClear->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    BtnClear->setToolTip("Remove the gradient from the section");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnClear);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* top = new QHBoxLayout;
    top->addWidget(ImagePreview);
    top->addWidget(directionBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pointsBox);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // The dialog takes exactly the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(directions, &QButtonGroup::idClicked, this, [this](int id) {
        // Ignores the checked state that showPoints sets and any click on the current direction,
        // so the points are not rebuilt needlessly.
        if (m_showing || std::uint32_t(id) == m_builder.Direction())
            return;
        m_builder.SetDirection(std::uint32_t(id));
        showPoints();
    });
    connect(Strip, &GradientStrip::selectedChanged, this, &TFormGradBuilder::showPoints);
    connect(Strip, &GradientStrip::pointsChanged, this, &TFormGradBuilder::showPoints);
    connect(BtnAdd, &QPushButton::clicked, this, &TFormGradBuilder::addPoint);
    connect(BtnDelete, &QPushButton::clicked, this, &TFormGradBuilder::deletePoint);
    connect(BtnColor, &QPushButton::clicked, this, &TFormGradBuilder::chooseColor);
    connect(SpinOpacity, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_showing)
            return;
        m_builder.SetOpacity(Strip->selected(), std::uint8_t(value));
        showPoints();
    });
    connect(SpinPosition, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_showing)
            return;
        const std::size_t moved = m_builder.MovePoint(Strip->selected(), value);
        m_showing = true; // the strip's selection signal would show the points twice
        Strip->setSelected(moved);
        m_showing = false;
        showPoints();
    });
    connect(CheckBlend, &QCheckBox::toggled, this, [this](bool on) {
        if (m_showing)
            return;
        m_builder.SetBlendOpacity(Strip->selected(), on);
        showPoints();
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(ResultOK); });
    connect(BtnClear, &QPushButton::clicked, this, &TFormGradBuilder::clearClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(ResultCancel); });
    // Fills every control from the builder before the dialog is first shown.
    showPoints();
}

void TFormGradBuilder::reject() {
    // Escape and the close button give ResultCancel instead of QDialog's Rejected code, so callers
    // see one cancel value.
    done(ResultCancel);
}

void TFormGradBuilder::showPoints() {
    // A re-entrancy guard: signals fired by the controls set below come back here and return at
    // once.
    if (m_showing)
        return;
    m_showing = true;
    const sf::TsGradArray& points = m_builder.points();
    // Clamped in case the selection points past the end after the points changed.
    const std::size_t i = std::min(Strip->selected(), points.size() - 1);
    const sf::TsGradPoint& p = points[i];
    const std::uint32_t direction = m_builder.Direction();

    RadioVertical->setChecked(direction == 0);
    RadioHorizontal->setChecked(direction == 1);
    RadioDiagonal->setChecked(direction == sf::kGradDiagonal);
    LabelPoint->setText(direction == sf::kGradDiagonal && i < std::size(kCornerNames)
                            ? QString(kCornerNames[i])
                            : QString("Point %1 of %2").arg(i + 1).arg(points.size()));

    QPixmap swatch(BtnColor->iconSize());
    swatch.fill(Qt::white);
    {
        QPainter painter(&swatch);
        // A checkerboard of 5-pixel squares whose rows alternate their offset; the colour painted
        // over it with its own alpha lets the opacity show.
        for (int y = 0; y < swatch.height(); y += 5)
            for (int x = (y / 5) % 2 * 5; x < swatch.width(); x += 10)
                painter.fillRect(x, y, 5, 5, QColor(204, 204, 204));
        painter.fillRect(swatch.rect(), pointColor(p.Color));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    BtnColor->setIcon(QIcon(swatch));
    // The opacity is the top byte of the point's colour.
    SpinOpacity->setValue(int(p.Color >> 24));
    SpinPosition->setValue(p.Percent);
    SpinPosition->setEnabled(m_builder.CanMovePoint(i));
    // The tooltip explains why the position is locked: diagonal points are fixed, and otherwise
    // the only reason given is the last point at 100 %.
    SpinPosition->setToolTip(m_builder.CanMovePoint(i) ? QString()
                             : direction == sf::kGradDiagonal ? "Diagonal points sit at the corners and the centre"
                                                              : "The last point stays at 100 %");
    CheckBlend->setChecked((p.Mode & sf::kGradBlendOpacity) != 0);
    BtnAdd->setEnabled(m_builder.CanAddPoint());
    BtnDelete->setEnabled(m_builder.CanDeletePoint());

    // The preview is 2 pixels smaller in each direction, leaving room for the label's 1-pixel box
    // frame.
    m_preview = imageOf(sf::gradientPreview(ImagePreview->width() - 2, ImagePreview->height() - 2, points));
    ImagePreview->setPixmap(QPixmap::fromImage(m_preview));
    Strip->update();
    m_showing = false;
}

void TFormGradBuilder::chooseColor() {
    const std::size_t i = Strip->selected();
    const QColor chosen = m_chooseColor(this, pointColor(m_builder.points()[i].Color));
    // A cancelled colour dialog leaves the point unchanged.
    if (!chosen.isValid())
        return;
    m_builder.SetColor(i, colorOfPoint(chosen));
    showPoints();
}

void TFormGradBuilder::addPoint() {
    // Halfway between the selected point and the next, or the one before for the end.
    const sf::TsGradArray& points = m_builder.points();
    const std::size_t i = Strip->selected();
    // Example: with points at 0, 50 and 100 and the last one selected, j is 1 and the new point
    // goes to (50 + 100 + 1) / 2 = 75.
    const std::size_t j = i + 1 < points.size() ? i + 1 : i - 1;
    const std::size_t added = m_builder.AddPoint((points[i].Percent + points[j].Percent + 1) / 2);
    if (added == sf::TGradBuilder::NoPoint)
        return;
    // The guard makes the selection signal's showPoints return at once, so the points are shown
    // only once, by the call below.
    m_showing = true;
    Strip->setSelected(added);
    m_showing = false;
    showPoints();
}

void TFormGradBuilder::deletePoint() {
    if (!m_builder.DeletePoint(Strip->selected()))
        return;
    m_showing = true;
    // After a delete, the selection is clamped to the new last index.
    Strip->setSelected(std::min(Strip->selected(), m_builder.points().size() - 1));
    m_showing = false;
    showPoints();
}

void TFormGradBuilder::clearClick() {
    // ResultClear tells the caller to remove the gradient; a No answer leaves the dialog open.
    if (m_question(this, "Confirmation", "Do you really wanna clear a current gradient information?"))
        done(ResultClear);
}

int EditGradient(QWidget* parent, const sf::TsGradArray& gradient, std::string& text) {
    TFormGradBuilder dialog(gradient, parent);
    const int result = dialog.exec();
    // The text changes only on OK; after Clear or Cancel it is left as it was, and the caller
    // tells the cases apart by the returned result.
    if (result == TFormGradBuilder::ResultOK)
        text = dialog.gradientText();
    return result;
}

} // namespace skin_controls
