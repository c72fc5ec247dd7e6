/*
 * Builds the editors of the property rows and places them on the window's pages, and defines the
 * colour box, preview panel and check group those editors use. buildPropertyEditors walks the rows
 * in order and makes one editor per row with makeEditor. It lays each editor into a grid on the
 * row's page: a per-page rows holder, a titled group, or a numbered grid cell. Holders and groups
 * are found again by property or title, so a later call for the same page adds to the existing
 * grids. The colour helpers convert between the skin's packed colour, with red in the low byte,
 * and QColor.
 */
#include "skin-editor/core/ui/property_editors.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <limits>

namespace skin_editor::ui {

using core::PropertyRow;

namespace {

// Takes the length from the view, so the text needs no terminating zero.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Paints 5-pixel grey squares on white, shifting every second 5-pixel band by 5 pixels, so a
// see-through colour shows over a checkerboard.
void drawChecker(QPainter& painter, const QRect& area) {
    painter.fillRect(area, Qt::white);
    for (int y = area.top(); y < area.bottom(); y += 5)
        for (int x = area.left() + ((y - area.top()) / 5 % 2) * 5; x < area.right(); x += 10)
            painter.fillRect(QRect(x, y, 5, 5).intersected(area), QColor(204, 204, 204));
}

// A number with a fraction written as short as it is ("10", "10.5").
class VersionSpinBox : public QDoubleSpinBox {
public:
    // QString::number gives the shortest form, so 10.50 shows as 10.5 instead of the fixed two
    // decimals the spin box would show.
    QString textFromValue(double value) const override { return QString::number(value); }
};

// Before a trailing stretch, so pages keep their rows at the top.
void addToPage(QWidget* page, QWidget* widget) {
    // When the page has no box layout, a vertical one is made on it.
    auto* box = qobject_cast<QBoxLayout*>(page->layout());
    if (!box)
        box = new QVBoxLayout(page);
    // When the last item is a spacer, the widget goes at the spacer's index and pushes it down.
    // For example, two rows followed by a stretch put the new widget at index 2.
    int at = box->count();
    if (at > 0 && box->itemAt(at - 1)->spacerItem())
        --at;
    box->insertWidget(at, widget);
}

// Reuses the holder's grid when it has one. A new grid stretches column 1, the editor column, so
// the captions in column 0 keep their natural width.
QGridLayout* gridOf(QWidget* holder) {
    if (auto* grid = qobject_cast<QGridLayout*>(holder->layout()))
        return grid;
    auto* grid = new QGridLayout(holder);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
}

// The holder of a page's ungrouped rows is found by its propertyRows property matching the page
// name, so rows of one page added in several calls share one grid. A new holder has zero margins
// and sits above the page's stretch.
QWidget* rowsHolder(QWidget* page, std::string_view pageName) {
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->property("propertyRows").toString() == qs(pageName))
            return child;
    auto* holder = new QWidget;
    holder->setProperty("propertyRows", qs(pageName));
    gridOf(holder)->setContentsMargins(0, 0, 0, 0);
    addToPage(page, holder);
    return holder;
}

// Groups are matched by title. CheckGroupBox editors are skipped, so grouped rows do not land
// inside a check-group editor that has the same caption.
QGroupBox* groupOf(QWidget* page, std::string_view title) {
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        if (box->title() == qs(title) && !qobject_cast<CheckGroupBox*>(box))
            return box;
    auto* box = new QGroupBox(qs(title));
    addToPage(page, box);
    return box;
}

QToolButton* smallButton(const QString& text, const QString& name, const QString& tip) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// An empty string gives no items. Otherwise the text is split at '|' with empty parts kept, so
// "A||B" gives three items, the middle one empty.
QStringList itemsOf(std::string_view items) {
    return items.empty() ? QStringList() : qs(items).split('|');
}

// The widget placed in the grid and the editor inside it.
struct Made {
    // What goes into the grid: a holder with the editor and its choose button, or the editor
    // itself.
    QWidget* placed = nullptr;
    RowWidgets w;
    bool ownCaption = false; // the editor shows the caption itself
};

// Each row kind gets its own control. The holder-based kinds set placed themselves; for the other
// kinds the code after the switch sets placed to the editor.
Made makeEditor(const PropertyRow& row) {
    Made m;
    const QString name = qs(row.control);
    switch (row.kind) {
    // Both kinds are a line edit with a "..." choose button. The glow edit is read-only, so its
    // text cannot be typed.
    case core::etComboEdit:
    case core::etGlowEdit: {
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        auto* edit = new QLineEdit;
        edit->setReadOnly(row.kind == core::etGlowEdit);
        line->addWidget(edit, 1);
        m.w.choose = smallButton("...", name + "Button", "Choose");
        line->addWidget(m.w.choose);
        m.w.editor = edit;
        m.placed = holder;
        break;
    }
    // The box shows and edits an alpha byte only when the row asks for alpha.
    case core::etColorBox: m.w.editor = new ColorBox(row.extras.alpha); break;
    case core::etSpinEdit:
        // Decimal rows get two places and a 0.1 step, and the range 0 to 99.99 when the row gives
        // no range.
        if (row.extras.decimal) {
            auto* spin = new VersionSpinBox;
            // At most five characters: 99.99 is the widest.
            spin->setDecimals(2);
            spin->setSingleStep(0.1);
            spin->setRange(row.range.any() ? row.range.min : 0, row.range.any() ? row.range.max : 99.99);
            spin->setLocale(QLocale::c()); // "." as decimal separator
            m.w.editor = spin;
        } else {
            auto* spin = new QSpinBox;
            // Without a row range, the integer spin box spans the whole int range.
            spin->setRange(row.range.any() ? row.range.min : std::numeric_limits<int>::min(),
                           row.range.any() ? row.range.max : std::numeric_limits<int>::max());
            m.w.editor = spin;
        }
        break;
    case core::etSpin: {
        auto* spin = new QSpinBox;
        // etSpin uses the row's range as given, with no fallback.
        spin->setRange(row.range.min, row.range.max);
        m.w.editor = spin;
        break;
    }
    case core::etCheckBox: {
        // CRLF breaks in the caption become Qt line breaks.
        auto* box = new QCheckBox(qs(row.caption).replace("\r\n", "\n"));
        // The check box is tristate when the row allows a grey state.
        box->setTristate(row.extras.greyState);
        m.w.editor = box;
        m.ownCaption = true;
        break;
    }
    case core::etEdit:
        if (row.extras.memo) {
            auto* memo = new QPlainTextEdit;
            memo->setFixedHeight(100);
            memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // the page's space stays below
            m.w.editor = memo;
        } else if (row.extras.chooser == core::Chooser::FileName) {
            auto* holder = new QWidget;
            auto* line = new QHBoxLayout(holder);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(2);
            auto* edit = new QLineEdit;
            line->addWidget(edit, 1);
            m.w.choose = smallButton("...", name + "Button", "Choose");
            line->addWidget(m.w.choose);
            m.w.editor = edit;
            m.placed = holder;
        } else {
            m.w.editor = new QLineEdit;
        }
        break;
    case core::etRadioGroupBox: {
        auto* box = new QGroupBox(qs(row.caption));
        auto* column = new QVBoxLayout(box);
        // Button ids follow the item order from 0, so a checked id is that item's index in the
        // row's list.
        auto* buttons = new QButtonGroup(box);
        buttons->setObjectName(name + "Items");
        int id = 0;
        for (const QString& item : itemsOf(row.extras.items)) {
            auto* radio = new QRadioButton(item);
            buttons->addButton(radio, id++);
            column->addWidget(radio);
        }
        m.w.editor = box;
        m.ownCaption = true;
        break;
    }
    case core::etGlyph: {
        auto* button = new QToolButton;
        button->setMinimumSize(56, 40);
        button->setIconSize(QSize(40, 30));
        m.w.editor = button;
        break;
    }
    case core::etTrackBar: {
        auto* slider = new QSlider(Qt::Horizontal);
        // The slider uses the row's range as given.
        slider->setRange(row.range.min, row.range.max);
        slider->setMinimumWidth(120);
        m.w.editor = slider;
        break;
    }
    case core::etPanel: m.w.editor = new PreviewPanel; break;
    case core::etGroupBox: {
        m.w.editor = new CheckGroupBox(qs(row.caption));
        m.ownCaption = true;
        break;
    }
    case core::etComboBox: {
        auto* combo = new QComboBox;
        combo->addItems(itemsOf(row.extras.items));
        m.w.editor = combo;
        break;
    }
    }
    // Every widget is named from the row's control name, and the choose, caption, label, clear and
    // item-group widgets add a suffix to it, so each can be found by name.
    m.w.editor->setObjectName(name);
    if (!row.extras.hint.empty())
        m.w.editor->setToolTip(qs(row.extras.hint).replace("\r\n", "\n"));
    if (!m.placed)
        m.placed = m.w.editor;
    // The value label is wide enough for "100%" plus 6 pixels, and its text is right-aligned.
    if (row.extras.label) {
        m.w.label = new QLabel;
        m.w.label->setObjectName(name + "Label");
        m.w.label->setMinimumWidth(m.w.label->fontMetrics().horizontalAdvance("100%") + 6);
        m.w.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A small clear button follows the editor only when the row can be cleared.
    if (row.clear)
        m.w.clear = smallButton(QString(QChar(0x00D7)), name + "Clear", "Clear");
    return m;
}

} // namespace

// ---------------------------------------------------------------------------- colours

QColor qColour(std::uint32_t colour) {
    // Red is the low byte, green the next and blue the third; the top byte is ignored. For
    // example, 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The reverse packing. Alpha goes to the top byte only when asked for; otherwise the top byte is
// 0.
std::uint32_t skinColour(const QColor& colour, bool alpha) {
    const std::uint32_t rgb =
        std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) | (std::uint32_t(colour.blue()) << 16);
    return alpha ? rgb | (std::uint32_t(colour.alpha()) << 24) : rgb;
}

QImage toQImage(const skin_format::Bitmap32& bitmap) {
    // An empty bitmap gives a null image.
    if (bitmap.empty())
        return {};
    // The QImage wraps the bitmap's pixels at 4 bytes per pixel with no row padding. copy()
    // detaches it, so the result stays valid after the bitmap is gone.
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  bitmap.width * 4, QImage::Format_ARGB32)
        .copy();
}

// ---------------------------------------------------------------------------- ColorBox

ColorBox::ColorBox(bool alpha, QWidget* parent) : QPushButton(parent), m_alpha(alpha) {
    setMinimumSize(132, 24);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, &ColorBox::pick);
}

// Sets the colour without emitting any signal; only a repaint follows.
void ColorBox::setColour(std::uint32_t colour) {
    m_colour = colour;
    update();
}

// Remembers the colour at the start of a pick, so the tries and a cancel can refer back to it.
void ColorBox::startPick() {
    m_start = m_colour;
    emit pickStarted(m_start);
}

// Each colour the dialog moves through is sent as a try. When the dialog closes, the pick finishes
// with the dialog's selected colour, which is dropped if the dialog was cancelled.
void ColorBox::pick() {
    startPick();
    QColorDialog dialog(this);
    dialog.setOption(QColorDialog::ShowAlphaChannel, m_alpha);
    QColor start = qColour(m_colour);
    // The alpha comes from the top byte, because qColour always gives an opaque colour.
    if (m_alpha)
        start.setAlpha(int(m_colour >> 24));
    dialog.setCurrentColor(start);
    connect(&dialog, &QColorDialog::currentColorChanged, this,
            [this](const QColor& colour) { tryColour(skinColour(colour, m_alpha)); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    finishPick(accepted, skinColour(dialog.selectedColor(), m_alpha));
}

// Carries the start colour along, so a receiver can restore it.
void ColorBox::tryColour(std::uint32_t colour) { emit colourTried(colour, m_start); }

void ColorBox::finishPick(bool accepted, std::uint32_t colour) {
    // A cancel keeps the box's colour and reports the start colour.
    if (!accepted) {
        emit pickCancelled(m_start);
        return;
    }
    setColour(colour);
    emit colourChosen();
}

void ColorBox::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // The swatch is 26 pixels wide, 6 pixels in from the left and 4 pixels in from the top and the
    // bottom.
    const QRect swatch(6, 4, 26, height() - 8);
    QColor colour = qColour(m_colour);
    if (m_alpha) {
        colour.setAlpha(int(m_colour >> 24));
        drawChecker(painter, swatch);
    }
    painter.fillRect(swatch, colour);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    // With alpha the text is #AARRGGBB: two hex digits of alpha, then QColor's name without its
    // '#'. For example, alpha 128 on pure red gives #80FF0000.
    const QString text = m_alpha ? QString("#%1").arg(qulonglong(skinColour(colour, true) >> 24), 2, 16, QChar('0')) +
                                       colour.name().mid(1)
                                 : colour.name();
    painter.drawText(rect().adjusted(swatch.right() + 6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     text.toUpper());
}

// ---------------------------------------------------------------------------- PreviewPanel

PreviewPanel::PreviewPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(120, 56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

// Clearing the remembered size makes the next paint render again.
void PreviewPanel::invalidate() {
    m_renderedFor = QSize();
    update();
}

void PreviewPanel::paintEvent(QPaintEvent* event) {
    const QRect inside = contentsRect();
    // The render callback runs only when the content size differs from the size of the last
    // render, so plain repaints reuse the result. It receives the panel and the size.
    if (render && m_renderedFor != inside.size()) {
        m_renderedFor = inside.size();
        render(*this, inside.size());
    }
    QPainter painter(this);
    // An image takes precedence over text.
    if (!m_image.isNull())
        painter.drawImage(inside.topLeft(), m_image);
    else if (!m_text.isEmpty())
        painter.drawText(inside.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, m_text);
    // The painter is ended before the base class draws the frame over the content.
    painter.end();
    QFrame::paintEvent(event);
}

void PreviewPanel::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A click counts only when the left button is released inside the panel while it is enabled,
    // so releasing elsewhere after a drag does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        emit clicked();
}

// ---------------------------------------------------------------------------- CheckGroupBox

CheckGroupBox::CheckGroupBox(const QString& caption, QWidget* parent) : QGroupBox(parent) {
    // The check box sits inside the group, and its caption serves as the group's title.
    auto* column = new QVBoxLayout(this);
    m_check = new QCheckBox(caption);
    column->addWidget(m_check);
}

// ---------------------------------------------------------------------------- the factory

std::vector<RowWidgets> buildPropertyEditors(std::span<const PropertyRow> rows, const PageContainers& pages) {
    // Returns one RowWidgets per row, in row order, including rows whose page is not shown.
    std::vector<RowWidgets> built;
    built.reserve(rows.size());
    for (const PropertyRow& row : rows) {
        const auto page = pages.find(row.page);
        Made m = makeEditor(row);
        // setParent(nullptr) leaves the editor without a parent, so no page deletes it.
        if (page == pages.end()) {
            // A page the window does not show yet: the editor exists, unplaced.
            m.placed->setParent(nullptr);
            built.push_back(m.w);
            continue;
        }
        // A check group with no group of its own becomes a block of its own on the page, outside
        // any grid.
        if (row.kind == core::etGroupBox && row.group.empty()) {
            addToPage(page->second, m.placed);
            built.push_back(m.w);
            continue;
        }
        // Rows without a group share the page's rows holder; grouped rows go into the group box of
        // that title.
        QWidget* holder = row.group.empty() ? rowsHolder(page->second, row.page) : groupOf(page->second, row.group);
        QGridLayout* grid = gridOf(holder);
        if (row.extras.cellLine > 0) {
            // A grid cell: its own caption (if any), the editor and the clear button; the
            // group's first line and column hold the headers.
            const int line = row.extras.cellLine;
            // Each cell column takes three grid columns (caption, editor, clear) after header
            // column 0. For example, cell column 2 puts its caption at column 4, the editor at 5
            // and the clear button at 6.
            const int at = 1 + (row.extras.cellColumn - 1) * 3;
            if (!row.caption.empty()) {
                m.w.caption = new QLabel(qs(row.caption));
                m.w.caption->setObjectName(qs(row.control) + "Caption");
                grid->addWidget(m.w.caption, line, at, Qt::AlignRight | Qt::AlignVCenter);
            }
            // The editor goes one column right of its caption's place, whether or not a caption
            // was made.
            grid->addWidget(m.placed, line, at + 1);
            if (m.w.clear)
                grid->addWidget(m.w.clear, line, at + 2);
            built.push_back(m.w);
            continue;
        }
        const int line = grid->rowCount() == 1 && !grid->itemAtPosition(0, 1) && !grid->itemAtPosition(0, 0)
                             ? 0
                             : grid->rowCount();
        // Editors that show their own caption, and rows without a caption, span columns 0 and 1.
        if (m.ownCaption || row.caption.empty()) {
            grid->addWidget(m.placed, line, 0, 1, 2);
        } else {
            m.w.caption = new QLabel(qs(row.caption));
            m.w.caption->setObjectName(qs(row.control) + "Caption");
            // The buddy lets the caption's mnemonic move focus to the editor.
            m.w.caption->setBuddy(m.w.editor);
            grid->addWidget(m.w.caption, line, 0, Qt::AlignRight | Qt::AlignVCenter);
            // Numbers and colours keep their own width; texts and sliders take the line.
            const bool compact = row.kind == core::etSpinEdit || row.kind == core::etSpin ||
                                 row.kind == core::etColorBox || row.kind == core::etGlyph ||
                                 row.kind == core::etComboBox;
            if (compact)
                grid->addWidget(m.placed, line, 1, Qt::AlignLeft | Qt::AlignVCenter);
            else
                grid->addWidget(m.placed, line, 1);
        }
        // The value label goes in column 2 and the clear button in column 3, leaving column 1 as
        // the only stretched column.
        if (m.w.label)
            grid->addWidget(m.w.label, line, 2);
        if (m.w.clear)
            grid->addWidget(m.w.clear, line, 3);
        built.push_back(m.w);
    }
    return built;
}

} // namespace skin_editor::ui
