/*
 * Builds the skin-wide pages of the editor's main tab widget and ties their controls to the open
 * skin document and its workspace. `layout` fills tabs that already exist, found by caption, with
 * sub-tab widgets, group boxes and row holders, and returns the holders by page name for the row
 * factory. `connectEditors` runs once those rows exist: it adds the main image line, the
 * save-default button and the version check box, hooks up the arrow-style painting, and connects
 * every signal. `LoadGlobalData` and `LoadSkinFonts` fill the controls while bit 1 of the form's
 * State is set, and handlers that see that bit do not write back. Font state lives in `m_fonts`,
 * and the font widgets are rebuilt from it with their signals blocked.
 */
#include "skin-editor/core/ui/global_pages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "skin-editor/core/property_table.h"
#include "skin-editor/core/run_values.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_dialogs.h"
#include "skin-editor/core/ui/section_pages.h"

namespace skin_editor::ui {

namespace g = core::global_pages;

namespace {

// Passes the length explicitly, so the view does not need to end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Returns the same widget, so a name can be set where the widget is passed along.
QWidget* named(QWidget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A container of rows: the grid the factory fills, placed in `into`.
QWidget* rowsHolder(QBoxLayout* into, std::string_view page) {
    // The "propertyRows" property tags the holder with its page name. Column 1, where row editors
    // sit beside their captions in column 0, takes all spare width. Zero margins keep the rows
    // flush with the page's other content.
    auto* holder = new QWidget;
    holder->setProperty("propertyRows", qs(page));
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    into->addWidget(holder);
    return holder;
}

QGroupBox* groupIn(QBoxLayout* into, const QString& title) {
    // The group keeps its grid as its own layout, so callers reach it later through
    // `box->layout()`. Column 1 stretches as in a row holder.
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    into->addWidget(box);
    return box;
}

// A group whose rows are cells of a grid under column headers, beside line headers.
QGroupBox* gridGroup(QBoxLayout* into, const QString& title, const QStringList& lines, const QStringList& columns) {
    QGroupBox* box = groupIn(into, title);
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Column headers go on row 0 at grid column 2 + 3·c, leaving each header a block of three
    // columns. Line captions go on rows 1 and onward in column 0.
    grid->setColumnStretch(1, 0);
    for (int c = 0; c < columns.size(); ++c) {
        auto* header = new QLabel(columns[c]);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, 2 + c * 3);
    }
    for (int l = 0; l < lines.size(); ++l)
        grid->addWidget(new QLabel(lines[l]), l + 1, 0);
    // Spare width moves to the column after the last block. Four headers land in columns 2, 5, 8
    // and 11, so column 13 stretches. With fewer than three headers, or none, column 10 stretches,
    // so short grids still reserve three blocks.
    grid->setColumnStretch(1 + int(std::max(columns.size(), qsizetype(3))) * 3, 1);
    return box;
}

QVBoxLayout* columnOf(QWidget* widget) {
    // The layout is installed on the widget itself. A Qt widget takes only one layout, so each
    // page gets either this or `twoColumns`, never both.
    auto* box = new QVBoxLayout(widget);
    return box;
}

// Two columns side by side inside `page`.
std::pair<QVBoxLayout*, QVBoxLayout*> twoColumns(QWidget* page) {
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Both columns have stretch factor 1, so they split the page width equally whatever they hold.
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    return {left, right};
}

QWidget* subPage(QTabWidget* tabs, std::string_view caption, const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    // Tabs are appended, so their indices follow the call order. The font and effect code later
    // addresses sub-pages by those indices.
    tabs->addTab(page, qs(caption));
    return page;
}

// Four small arrows of one style, pointing left, up, right and down.
void paintArrows(QPainter& painter, const QRect& item, int style, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Each arrow gets a 12-pixel cell, and cells are 14 pixels apart, so the four arrows span 54
    // pixels. Cells are centred vertically: in an 18-pixel row the top offset is (18 − 12) / 2 =
    // 3.
    const int side = item.height();
    for (int d = 0; d < 4; ++d) {
        const QRectF cell(item.left() + d * 14, item.top() + (side - 12) / 2.0, 12, 12);
        painter.save();
        painter.translate(cell.center());
        // Every shape is drawn pointing left and turned 90 degrees per arrow about its cell
        // centre. With Qt's downward y axis the turns are clockwise, giving left, up, right and
        // down.
        painter.rotate(90.0 * d);
        QPainterPath path;
        switch (style) {
        case 0: path.addPolygon(QPolygonF({{1.5, -3}, {1.5, 3}, {-1.5, 0}})); break;      // small triangle
        case 1: path.addPolygon(QPolygonF({{3, -5}, {3, 5}, {-3, 0}})); break;            // large triangle
        case 2: path.moveTo(2, -4); path.lineTo(-2, 0); path.lineTo(2, 4); break;         // chevron
        case 3: path.moveTo(5, 0); path.lineTo(-4, 0); path.moveTo(0, -4); path.lineTo(-4, 0); path.lineTo(0, 4); break;
        // A style number above 3, or a negative one, falls through to the double chevron.
        default: path.moveTo(4, -4); path.lineTo(0, 0); path.lineTo(4, 4); path.moveTo(0, -4); path.lineTo(-4, 0); path.lineTo(0, 4); break;
        }
        // Styles 0 and 1 are closed triangles and are filled. The open shapes are stroked with a
        // 1.6-pixel round-capped pen.
        if (style <= 1)
            painter.fillPath(path, colour);
        else
            painter.strokePath(path, QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.restore();
    }
    painter.restore();
}

class ArrowStyleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style paint background, focus and selection with the text removed, then draws the
    // arrows. The row number is the arrow style, and the colour follows the selection so the
    // arrows stay visible on the highlight.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, index);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        paintArrows(*painter, option.rect.adjusted(4, 0, 0, 0), index.row(), colour);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A width of 64 holds the 4-pixel indent plus the 54-pixel arrow strip.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(64, 18));
    }
};

// The closed combo shows its arrows too.
class ArrowStyleCombo : public QObject {
public:
    // The filter object is a child of the combo, so it is deleted with it.
    explicit ArrowStyleCombo(QComboBox* combo) : QObject(combo), m_combo(combo) { combo->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only this combo's paint events are taken over; every other event passes on untouched.
        if (event->type() != QEvent::Paint || watched != m_combo)
            return false;
        QPainter painter(m_combo);
        QStyleOptionComboBox option;
        option.initFrom(m_combo);
        // The frame and drop-down button are drawn with an empty text. Returning true keeps
        // QComboBox's own painting from drawing its text over the arrows.
        option.currentText.clear();
        m_combo->style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, m_combo);
        const QRect field = m_combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_combo);
        // With no current item the field stays empty.
        if (m_combo->currentIndex() >= 0)
            paintArrows(painter, field.adjusted(4, 0, 0, 0), m_combo->currentIndex(), m_combo->palette().color(QPalette::ButtonText));
        return true;
    }

private:
    QComboBox* m_combo;
};

class SideTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Swaps the width and height of the base hint and adds 8 by 4 pixels, so each tab on the side
    // is sized for a label lying across the bar.
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.transpose();
        return size + QSize(8, 4);
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // The label is drawn for an upright tab, turned back to lie across.
            painter.save();
            // A rect with the tab's size turned round, centred on the tab, maps back onto the tab
            // once the painter is rotated 90 degrees about that centre.
            QSize upright = option.rect.size();
            upright.transpose();
            QRect label(QPoint(), upright);
            label.moveCenter(option.rect.center());
            option.rect = label;
            const QPoint centre = tabRect(i).center();
            painter.translate(centre);
            painter.rotate(90);
            painter.translate(-centre);
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
            painter.restore();
        }
    }
};

} // namespace

SideTabWidget::SideTabWidget(QWidget* parent) : QTabWidget(parent) {
    // The custom bar has to be installed before the tab position is set. The tabs are then placed
    // on the west side.
    setTabBar(new SideTabBar);
    setTabPosition(QTabWidget::West);
}

// ---------------------------------------------------------------------------- font preview

FontPreviewPanel::FontPreviewPanel(QWidget* parent) : QWidget(parent) {
    // Six lines of growing size need room, so the panel asks for at least 160 pixels and takes any
    // spare space.
    setMinimumHeight(160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FontPreviewPanel::paintEvent(QPaintEvent*) {
    // With no font chosen, only the background shows.
    if (fontName.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Starting from a base size of 9, the six lines come out at 9, 14, 21, 32, 48 and 72 points. A
    // base below 1 is raised to 1.
    int size = std::max(1, baseSize);
    int y = 3;
    for (int line = 0; line < 6; ++line) {
        QFont font(fontName);
        font.setPointSize(size);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // Each line's baseline sits at its top plus the ascent, and the next line starts one full
        // font height lower.
        painter.drawText(3, y + metrics.ascent(), text);
        y += metrics.height();
        size = (size * 3 + 1) / 2; // times 3 / 2, rounded to the nearest
    }
}

// ---------------------------------------------------------------------------- building

GlobalPages::GlobalPages(TMainForm& form, PropertyDialogs& dialogs) : QObject(&form), m_form(form), m_dialogs(dialogs) {}

// Looks tabs up by exact caption and returns nullptr when none matches. `Tabs` must already be
// set.
QWidget* GlobalPages::tab(const char* caption) const {
    for (int i = 0; i < Tabs->count(); ++i)
        if (Tabs->tabText(i) == caption)
            return Tabs->widget(i);
    return nullptr;
}

PageContainers GlobalPages::layout(QTabWidget* tabs) {
    // Stored first, because every `tab()` lookup below goes through it.
    Tabs = tabs;
    PageContainers c;
    // Entries are keyed by page name, so a repeated name keeps the last page given.
    auto put = [&c](std::string_view name, QWidget* page) { c[std::string(name)] = page; };

    // General info.
    {
        QWidget* page = tab("General info");
        auto* box = columnOf(page);
        rowsHolder(box, g::GeneralInfo);
        box->addStretch();
        put(g::GeneralInfo, page);
    }
    // Palette.
    {
        auto* box = columnOf(tab("Palette"));
        PageControlPalette = new QTabWidget;
        PageControlPalette->setObjectName("PageControlPalette");
        box->addWidget(PageControlPalette);
        QWidget* common = subPage(PageControlPalette, "Common colors", "TabSheetCommonColors");
        auto* commonBox = columnOf(common);
        auto* commonRows = rowsHolder(commonBox, g::CommonColors);
        // In the common colours rows, column 1 no longer stretches and column 4 takes the spare
        // width instead.
        static_cast<QGridLayout*>(commonRows->layout())->setColumnStretch(1, 0);
        static_cast<QGridLayout*>(commonRows->layout())->setColumnStretch(4, 1);
        gridGroup(commonBox, "Color tones for buttons", {"Red", "Green", "Blue"},
                  {"Normal BG", "Active BG", "Normal text", "Active text"});
        commonBox->addStretch();
        put(g::CommonColors, common);
        QWidget* edit = subPage(PageControlPalette, "Special edit colors", "TabSheetEditColors");
        auto* editBox = columnOf(edit);
        gridGroup(editBox, "Special edit colors", {"Text", "BG", "Grid"}, {});
        editBox->addStretch();
        put(g::EditColors, edit);
        QWidget* buttons = subPage(PageControlPalette, "Common buttons colors", "TabSheetButtonColors");
        auto* buttonsBox = columnOf(buttons);
        gridGroup(buttonsBox, "Common buttons colors", {"Normal", "Active", "Pressed"},
                  {"Color1", "Color2", "Border", "Font"});
        buttonsBox->addStretch();
        put(g::ButtonColors, buttons);
    }
    // Form title bar.
    {
        auto* box = columnOf(tab("Form title bar"));
        PageControlTitle = new QTabWidget;
        PageControlTitle->setObjectName("PageControlTitle");
        box->addWidget(PageControlTitle);
        // On this page the page names double as the sub-tab captions.
        QWidget* icons = subPage(PageControlTitle, g::MainIcons, "TabSheetMainIcons");
        auto [left, right] = twoColumns(icons);
        gridGroup(left, "Title buttons", {}, {});
        rowsHolder(left, g::MainIcons);
        left->addStretch();
        groupIn(right, "Icons with glowing effect (PNG):");
        right->addStretch();
        put(g::MainIcons, icons);
        QWidget* options = subPage(PageControlTitle, g::TitleOptions, "TabSheetTitleOptions");
        auto [optionsLeft, optionsRight] = twoColumns(options);
        rowsHolder(optionsLeft, g::TitleOptions);
        optionsLeft->addStretch();
        groupIn(optionsRight, "Title content offset");
        optionsRight->addStretch();
        put(g::TitleOptions, options);
        QWidget* small = subPage(PageControlTitle, g::SmallIcons, "TabSheetSmallIcons");
        auto* smallBox = columnOf(small);
        gridGroup(smallBox, "Small title buttons", {}, {});
        smallBox->addStretch();
        put(g::SmallIcons, small);
    }
    // Glyphs.
    {
        QWidget* page = tab("Glyphs");
        auto [left, right] = twoColumns(page);
        groupIn(left, "CheckBox");
        groupIn(left, "RadioButton");
        left->addStretch();
        groupIn(right, "Small checkbox");
        groupIn(right, "Miscellaneous");
        right->addStretch();
        put(g::SkinGlyphs, page);
    }
    // Ext. borders: the sub-pages beside the title height.
    {
        // The title height group sits beside the sub-tabs rather than inside them. The page
        // registers three containers: the whole page and its two sub-pages.
        QWidget* page = tab("Ext. borders");
        auto* row = new QHBoxLayout(page);
        PageControlExt = new QTabWidget;
        PageControlExt->setObjectName("PageControlExt");
        row->addWidget(PageControlExt, 1);
        auto* side = new QVBoxLayout;
        row->addLayout(side);
        groupIn(side, "Title height");
        side->addStretch();
        QWidget* image = subPage(PageControlExt, "Predefined image", "TabSheetExtImage");
        auto* imageBox = columnOf(image);
        rowsHolder(imageBox, g::ExtImage);
        groupIn(imageBox, "Form aligning offset");
        imageBox->addStretch();
        QWidget* shadow = subPage(PageControlExt, "Calculated form shadow", "TabSheetExtShadow");
        auto* shadowBox = columnOf(shadow);
        rowsHolder(shadowBox, g::ExtShadow);
        groupIn(shadowBox, "Colors");
        shadowBox->addStretch();
        put(g::ExtBorders, page);
        put(g::ExtImage, image);
        put(g::ExtShadow, shadow);
    }
    // Outer effects: two effects, each with its source, sizes and inner sub-pages.
    {
        auto* box = columnOf(tab("Outer effects"));
        PageControlEffects = new QTabWidget;
        PageControlEffects->setObjectName("PageControlEffects");
        box->addWidget(PageControlEffects);
        const std::array<std::string_view, 2> effects = {g::Shadow, g::Low};
        const std::array<std::array<std::string_view, 2>, 2> inner = {{{g::ShadowImage, g::ShadowCalculated},
                                                                        {g::LowImage, g::LowCalculated}}};
        const std::array<const char*, 2> prefix = {"Shadow", "Low"};
        // Effect 0 is the shadow and effect 1 the lowered effect. That index is carried into every
        // per-effect array and into `chooseEffectSource`.
        for (int e = 0; e < 2; ++e) {
            QWidget* page = subPage(PageControlEffects, effects[std::size_t(e)], QString("TabSheet") + prefix[std::size_t(e)]);
            auto [left, right] = twoColumns(page);
            auto* modes = new QGroupBox("Used mode");
            modes->setObjectName(QString("GroupUsedMode") + prefix[std::size_t(e)]);
            auto* modeRow = new QHBoxLayout(modes);
            auto* group = new QButtonGroup(modes);
            const std::array<std::pair<const char*, core::EffectSource>, 3> buttons = {
                {{"Image", core::EffectSource::Image}, {"Calculated", core::EffectSource::Calculated},
                 {"Do not use", core::EffectSource::DoNotUse}}};
            for (std::size_t k = 0; k < 3; ++k) {
                auto* radio = new QRadioButton(buttons[k].first);
                // Object names drop the caption's spaces, e.g. "RadioShadowDonotuse" or
                // "RadioLowImage".
                radio->setObjectName(QString("Radio") + prefix[std::size_t(e)] + QString(buttons[k].first).remove(' '));
                // Each button's id is its source's enum value. The array keeps the order Image,
                // Calculated, Do not use, which `applyEffectSource` and `tabOpening` rely on.
                group->addButton(radio, int(buttons[k].second));
                modeRow->addWidget(radio);
                RadioEffectSource[std::size_t(e)][k] = radio;
            }
            // `idClicked` comes from user clicks, not from `setChecked`. Checking a radio in code
            // therefore never calls back into `chooseEffectSource`.
            connect(group, &QButtonGroup::idClicked, this,
                    [this, e](int id) { chooseEffectSource(e, core::EffectSource(id)); });
            left->addWidget(modes);
            rowsHolder(left, effects[std::size_t(e)]);
            GroupEffectSize[std::size_t(e)] = groupIn(left, "Shadow size");
            left->addStretch();
            PageControlEffect[std::size_t(e)] = new QTabWidget;
            PageControlEffect[std::size_t(e)]->setObjectName(QString("PageControl") + prefix[std::size_t(e)] + "Inner");
            right->addWidget(PageControlEffect[std::size_t(e)]);
            right->addStretch();
            // The inner tab order, image page 0 and calculated page 1, matches the indices
            // `applyEffectSource` enables.
            QWidget* image = subPage(PageControlEffect[std::size_t(e)], "Predefined image", QString("TabSheet") + prefix[std::size_t(e)] + "Image");
            (new QVBoxLayout(image))->addStretch();
            QWidget* calculated = subPage(PageControlEffect[std::size_t(e)], "Calculated shadow", QString("TabSheet") + prefix[std::size_t(e)] + "Calculated");
            (new QVBoxLayout(calculated))->addStretch();
            put(effects[std::size_t(e)], page);
            put(inner[std::size_t(e)][0], image);
            put(inner[std::size_t(e)][1], calculated);
        }
    }
    // Fonts: no rows.
    {
        auto* box = columnOf(tab("Fonts"));
        PageControlFonts = new QTabWidget;
        PageControlFonts->setObjectName("PageControlFonts");
        box->addWidget(PageControlFonts);
        // Sub-page indices 0, 1 and 2 (defining, favourites, embedded) are used by
        // `fillFontWidgets` and by the page-change handler. No container is registered, so no rows
        // are built here.
        QWidget* defining = subPage(PageControlFonts, "Font defining", "TabSheetFontDefining");
        auto* definingBox = new QVBoxLayout(defining);
        auto* mainRow = new QHBoxLayout;
        LabelMainFont = new QLabel("Main font:");
        ComboMainFont = new QComboBox;
        ComboMainFont->setObjectName("ComboMainFont");
        ComboMainFont->setPlaceholderText("Choose main font here");
        ComboMainFont->setToolTip("Choose main font here");
        ComboMainFont->setMinimumWidth(220);
        LabelMainFont->setBuddy(ComboMainFont);
        CheckComboMainFont = new QToolButton;
        CheckComboMainFont->setObjectName("CheckComboMainFont");
        CheckComboMainFont->setText(QString(QChar(0x00D7)));
        CheckComboMainFont->setToolTip("Clear");
        CheckComboMainFont->setAutoRaise(true);
        mainRow->addWidget(LabelMainFont);
        mainRow->addWidget(ComboMainFont);
        mainRow->addWidget(CheckComboMainFont);
        mainRow->addStretch();
        definingBox->addLayout(mainRow);
        sEdit1 = new QLineEdit;
        sEdit1->setObjectName("sEdit1");
        definingBox->addWidget(sEdit1);
        m_preview = new FontPreviewPanel;
        m_preview->setObjectName("PanelFontPreview");
        definingBox->addWidget(m_preview, 1);

        // The "(0)" counts in the captions are replaced by `fillFontWidgets`.
        QWidget* favourites = subPage(PageControlFonts, "Favorite fonts selecting (0)", "TabSheetFavouriteFonts");
        ListBoxSysFonts = new QListWidget;
        ListBoxSysFonts->setObjectName("ListBoxSysFonts");
        // Three columns of families, flowing top to bottom.
        ListBoxSysFonts->setFlow(QListView::TopToBottom);
        ListBoxSysFonts->setWrapping(true);
        ListBoxSysFonts->setResizeMode(QListView::Adjust);
        ListBoxSysFonts->setUniformItemSizes(true);
        (new QVBoxLayout(favourites))->addWidget(ListBoxSysFonts);

        QWidget* embedded = subPage(PageControlFonts, "Embedded in the skin (0)", "TabSheetEmbeddedFonts");
        auto* embeddedBox = new QVBoxLayout(embedded);
        ListEmbeddedFonts = new QTreeWidget;
        ListEmbeddedFonts->setObjectName("ListEmbeddedFonts");
        ListEmbeddedFonts->setHeaderLabels({"Font name", "File name", "Size"});
        ListEmbeddedFonts->setRootIsDecorated(false);
        // The file name column absorbs spare width; the size column keeps its own width.
        ListEmbeddedFonts->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        ListEmbeddedFonts->header()->setStretchLastSection(false);
        embeddedBox->addWidget(ListEmbeddedFonts, 1);
        auto* buttons = new QHBoxLayout;
        BtnAddFont = new QPushButton("Add");
        BtnAddFont->setObjectName("BtnAddFont");
        BtnDeleteFont = new QPushButton("Delete");
        BtnDeleteFont->setObjectName("BtnDeleteFont");
        BtnClearFonts = new QPushButton("Clear");
        BtnClearFonts->setObjectName("BtnClearFonts");
        buttons->addWidget(BtnAddFont);
        buttons->addWidget(BtnDeleteFont);
        buttons->addWidget(BtnClearFonts);
        buttons->addStretch();
        embeddedBox->addLayout(buttons);
    }
    // Additional.
    {
        QWidget* page = tab("Additional");
        auto [left, right] = twoColumns(page);
        groupIn(left, "LabelFX shadow");
        groupIn(left, "Brightness of skin");
        left->addStretch();
        groupIn(right, "Margins");
        rowsHolder(right, g::Additional);
        groupIn(right, "Scrolls");
        right->addStretch();
        put(g::Additional, page);
    }
    // A copy is kept for later use and another is returned.
    m_containers = c;
    return c;
}

// Needs `layout` to have run and the row editors to exist, since it looks editors up by name.
void GlobalPages::connectEditors(SectionPages& pages) {
    m_pages = &pages;
    // The main image field, after the preview image's line in the same grid.
    auto* preview = pages.editor("FilenamePreview");
    // The preview editor's grandparent is expected to hold the rows grid. The extra controls are
    // added only when that layout is a grid.
    auto* grid = preview ? qobject_cast<QGridLayout*>(preview->parentWidget()->parentWidget()->layout()) : nullptr;
    if (grid) {
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        FilenameMaster = new QLineEdit;
        FilenameMaster->setObjectName("FilenameMaster");
        line->addWidget(FilenameMaster, 1);
        auto* choose = new QToolButton;
        choose->setObjectName("FilenameMasterButton");
        choose->setText("...");
        choose->setAutoRaise(true);
        line->addWidget(choose);
        // `rowCount` is one past the last used row, so the main image becomes a new last line.
        const int at = grid->rowCount();
        auto* caption = new QLabel("Main image");
        caption->setBuddy(FilenameMaster);
        grid->addWidget(caption, at, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(holder, at, 1);
        connect(FilenameMaster, &QLineEdit::editingFinished, this, &GlobalPages::storeMasterImage);
        // `setText` does not emit `editingFinished`, so a chosen file is stored directly.
        // Cancelling leaves the field as it was.
        connect(choose, &QToolButton::clicked, this, [this] {
            const std::vector<std::string> files = m_dialogs.chooseFiles(
                &m_form, "Main image", m_form.SkinDir().string(), "Images (*.bmp, *.png)|*.bmp;*.png", false);
            if (files.empty())
                return;
            FilenameMaster->setText(qs(files.front()));
            storeMasterImage();
        });
        // Puts the widget on the same line as `beside`, spanning columns 2 and 3. If `beside` is
        // not in this grid, nothing is added.
        auto place = [&](QWidget* beside, QWidget* widget) {
            int index = grid->indexOf(beside), line = 0, column = 0, rows = 0, columns = 0;
            if (index < 0)
                return;
            grid->getItemPosition(index, &line, &column, &rows, &columns);
            grid->addWidget(widget, line, 2, 1, 2, Qt::AlignLeft);
        };
        BtnSaveDefault = new QPushButton("Save as default");
        BtnSaveDefault->setObjectName("BtnSaveDefault");
        place(pages.editor("EditAuthor"), BtnSaveDefault);
        CheckSetVersion = new QCheckBox("Set this version in all opened skins");
        CheckSetVersion->setObjectName("CheckSetVersion");
        place(pages.editor("EditVersion"), CheckSetVersion);
    }
    connect(BtnSaveDefault, &QPushButton::clicked, this, [this] {
        // Takes the author field's current text even when unchanged, and records it both in the
        // options and in the saved settings.
        const std::string author = static_cast<QLineEdit*>(m_pages->editor("EditAuthor"))->text().toStdString();
        m_form.workspace().options().defAuthor = author;
        m_form.saveSetting("Options", "DefAuthor", author);
    });
    // Unticking only clears the option. Ticking also saves the version in `QString::number`'s
    // default form, so 2.5 is saved as "2.5" and 3.0 as "3".
    connect(CheckSetVersion, &QCheckBox::clicked, this, [this](bool on) {
        files::WorkspaceOptions& options = m_form.workspace().options();
        options.setVersionInOpenedSkins = on;
        if (!on)
            return;
        const auto* version = static_cast<QDoubleSpinBox*>(m_pages->editor("EditVersion"));
        const std::string text = QString::number(version->value()).toStdString();
        options.defKVVersion = text;
        m_form.saveSetting("Options", "DefKVVersion", text);
    });

    // The border mode editor keeps its radio buttons in a QButtonGroup child. Any click there
    // relabels the form offset row.
    if (auto* mode = m_pages->editor("RadioBorderMode"))
        if (auto* buttons = mode->findChild<QButtonGroup*>())
            connect(buttons, &QButtonGroup::idClicked, this, [this] { updateFormOffsetCaption(); });
    // The delegate and the filter are both parented to the combo. The minimum width keeps the
    // 54-pixel arrow strip clear of the drop-down button.
    if (auto* arrows = qobject_cast<QComboBox*>(m_pages->editor("ComboArrowStyle"))) {
        arrows->setItemDelegate(new ArrowStyleDelegate(arrows));
        new ArrowStyleCombo(arrows);
        arrows->setMinimumWidth(96);
    }
    // `tabOpening` uses `m_pages`, which is set at the top of this method.
    connect(Tabs, &QTabWidget::currentChanged, this, &GlobalPages::tabOpening);

    // Fonts.
    m_preview->baseSize = m_form.font().pointSize() > 0 ? m_form.font().pointSize() : 9;
    connect(sEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_preview->text = text;
        m_preview->update();
    });
    connect(ComboMainFont, &QComboBox::currentIndexChanged, this, [this] { mainFontChanged(); });
    // The clear button is enabled only while a main font is selected (see `showMainFontState`).
    connect(CheckComboMainFont, &QToolButton::clicked, this, [this] {
        ComboMainFont->setCurrentIndex(-1); // runs the change
    });
    connect(ListBoxSysFonts, &QListWidget::itemClicked, this, [this] { favouriteClicked(); });
    // Check boxes are only changed in code with signals blocked, so this fires for user ticks. The
    // list row equals the family index in `m_fonts`.
    connect(ListBoxSysFonts, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_fonts.setTicked(ListBoxSysFonts->row(item), item->checkState() == Qt::Checked);
        RefreshFontLists();
    });
    // Passes the current row, or -1 once the list has no current item.
    connect(ListEmbeddedFonts, &QTreeWidget::currentItemChanged, this, [this] {
        m_fonts.select(ListEmbeddedFonts->currentItem() ? ListEmbeddedFonts->indexOfTopLevelItem(ListEmbeddedFonts->currentItem()) : -1);
        embeddedSelected();
    });
    // Switching font sub-pages previews that page's font. `writeMainFont` then writes only if the
    // main font really changed.
    connect(PageControlFonts, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            mainFontChanged();
        else if (page == 1)
            favouriteClicked();
        else
            embeddedSelected();
    });
    connect(BtnAddFont, &QPushButton::clicked, this, [this] {
        // Starts in the folder of the last added font, or the program folder on first use.
        const std::string start = m_fontFolder.empty() ? m_form.ProgramDir() : m_fontFolder;
        const std::vector<std::string> files =
            m_dialogs.chooseFiles(&m_form, "Add fonts", start, "TrueType fonts|*.ttf;*.otf", true);
        if (files.empty())
            return;
        // The folder of the first chosen file becomes the start folder for the next add.
        m_fontFolder = std::filesystem::path(files.front()).parent_path().string();
        addFonts(files);
    });
    connect(BtnDeleteFont, &QPushButton::clicked, this, &GlobalPages::deleteFont);
    connect(BtnClearFonts, &QPushButton::clicked, this, &GlobalPages::clearFonts);
}

// ---------------------------------------------------------------------------- loading

void GlobalPages::LoadGlobalData() {
    const skin_format::SkinDocument* doc = m_form.document();
    // Without a document, or before `connectEditors` has set `m_pages`, nothing is loaded.
    if (!doc || !m_pages)
        return;
    // Bit 1 marks filling. Its old value is restored afterwards, so a call made during an outer
    // fill leaves the bit set for that caller.
    const bool wasFilling = m_form.State() & 1;
    m_form.State() |= 1;
    FilenameMaster->setText(qs(m_form.workspace().masterImageName()));
    m_pages->loadGlobalRows();
    // Workspace sources are converted through int, so both enums must share their numbering.
    applyEffectSource(0, core::EffectSource(int(m_form.workspace().shadowSource())));
    applyEffectSource(1, core::EffectSource(int(m_form.workspace().loweredSource())));
    updateFormOffsetCaption();
    LoadSkinFonts();
    if (!wasFilling)
        m_form.State() &= ~1;
}

void GlobalPages::storePendingEdits() {
    if (!m_pages || !m_form.document())
        return;
    // Walks from the focused widget up to the form and commits the first edit it recognises. This
    // is how a spin box is found from its inner line edit.
    QWidget* focused = QApplication::focusWidget();
    // A spin box's focus is on its inner line edit.
    for (QWidget* w = focused; w && w != &m_form; w = w->parentWidget()) {
        if (w == FilenameMaster) {
            storeMasterImage();
            return;
        }
        // A widget without a "tag" property reads as 0 and is never taken for a row.
        const int i = w->property("tag").toInt();
        if (i > 0 && m_pages->table().valid(i) && m_pages->table()[i].IsGlobal && w == m_pages->widgets(i).editor) {
            m_pages->AChange(w);
            return;
        }
    }
}

void GlobalPages::updateFormOffsetCaption() {
    QWidget* mode = m_pages ? m_pages->editor("RadioBorderMode") : nullptr;
    // `indexOf` gives 0 when the row is missing, which is why 0 counts as absent here.
    const int i = m_pages ? m_pages->table().indexOf("EditFormOffset") : 0;
    if (!mode || !i)
        return;
    const auto* buttons = mode->findChild<QButtonGroup*>();
    if (QLabel* caption = m_pages->widgets(i).caption)
        caption->setText(qs(core::formOffsetCaption(buttons ? buttons->checkedId() : 0)));
}

void GlobalPages::storeMasterImage() {
    skin_format::SkinDocument* doc = m_form.document();
    // Nothing is stored while the form is filling, so loading the field does not count as an edit.
    if ((m_form.State() & 1) || !doc)
        return;
    const std::string before = doc->value("GLOBALINFO", "MASTERBITMAP").value_or("");
    // If the typed name reduces to the stored one, the field is reset to the stored text and the
    // skin is not marked changed.
    if (core::imageFileName(FilenameMaster->text().toStdString()) == before) {
        FilenameMaster->setText(qs(before));
        return; // left without a change
    }
    // The field shows the name as actually stored, which may differ from what was typed.
    const std::string name = core::storeMasterImageName(*doc, FilenameMaster->text().toStdString());
    FilenameMaster->setText(qs(name));
    m_form.SkinChanged(true);
    m_form.UpdateSection(true, false);
}

// ---------------------------------------------------------------------------- effect sources

void GlobalPages::applyEffectSource(int effect, core::EffectSource source) {
    const std::size_t e = std::size_t(effect);
    const core::EffectSourceControls c = core::effectSourceControls(source);
    for (QRadioButton* radio : RadioEffectSource[e]) {
        const QSignalBlocker block(radio);
        radio->setChecked(false);
    }
    // Image selects the first radio and Calculated the second. Any other source selects the third.
    const int button = source == core::EffectSource::Image ? 0 : source == core::EffectSource::Calculated ? 1 : 2;
    RadioEffectSource[e][std::size_t(button)]->setChecked(true);
    GroupEffectSize[e]->setEnabled(c.sizeEnabled);
    QTabWidget* inner = PageControlEffect[e];
    // For Do not use, the whole inner tab widget is disabled, and its tab states and current page
    // are left as they were.
    inner->setEnabled(source != core::EffectSource::DoNotUse);
    if (source != core::EffectSource::DoNotUse) {
        inner->setTabEnabled(0, c.imagePageEnabled);
        inner->setTabEnabled(1, c.calculatedPageEnabled);
        inner->setCurrentIndex(c.shownPage);
    }
}

void GlobalPages::chooseEffectSource(int effect, core::EffectSource source) {
    applyEffectSource(effect, source);
    const core::RunFlags& flags = core::runFlags();
    skin_format::SkinDocument* doc = m_form.document();
    // The controls always follow the choice, but the skin is written only outside opening and
    // updating, and only with a document.
    if (flags.Opening || flags.Updating || !doc)
        return;
    // Saving writes the buttons' values again: the workspace keeps them.
    files::SkinWorkspace& workspace = m_form.workspace();
    if (effect == 0)
        workspace.setShadowSource(files::OuterSource(int(source)));
    else
        workspace.setLoweredSource(files::OuterSource(int(source)));
    // The source is written as the decimal value of its enum.
    doc->setValue("GLOBALINFO", effect == 0 ? "SH_SOURCE" : "LO_SOURCE", std::to_string(int(source)));
    m_form.SkinChanged(true);
    m_form.UpdateSection(true, true);
}

void GlobalPages::tabOpening(int index) {
    QWidget* page = Tabs->widget(index);
    // On the border page, the sub-page shown depends on whether the ComboSectionExBorder row's
    // clear button is enabled.
    if (page == tab("Ext. borders")) {
        const int i = m_pages->table().indexOf("ComboSectionExBorder");
        const QToolButton* clear = i ? m_pages->widgets(i).clear : nullptr;
        PageControlExt->setCurrentIndex(core::extBorderPageOnOpening(clear && clear->isEnabled()));
    } else if (page == tab("Outer effects")) {
        for (std::size_t e = 0; e < 2; ++e) {
            // The checked radio becomes a number: 1 for the first, 2 for the second, 0 otherwise.
            // A negative page number from the core leaves the current page unchanged.
            const int id = RadioEffectSource[e][0]->isChecked() ? 1 : RadioEffectSource[e][1]->isChecked() ? 2 : 0;
            if (const int shown = core::effectPageOnOpening(core::EffectSource(id)); shown >= 0)
                PageControlEffect[e]->setCurrentIndex(shown);
        }
    }
}

// ---------------------------------------------------------------------------- fonts

void GlobalPages::fillFavourites(std::vector<std::string> families, const std::vector<std::string>& favourites) {
    // Setting the preview text also fires `sEdit1`'s `textChanged` handler, which updates the
    // panel as well.
    m_fonts.setFamilies(std::move(families), favourites);
    sEdit1->setText(m_form.previewText()); // set by then
    m_preview->text = sEdit1->text();
    // Blocked so that ticking each new item does not call `setTicked` and refresh the lists once
    // per family.
    const QSignalBlocker block(ListBoxSysFonts);
    ListBoxSysFonts->clear();
    for (int i = 0; i < int(m_fonts.families().size()); ++i) {
        auto* item = new QListWidgetItem(qs(m_fonts.families()[std::size_t(i)]), ListBoxSysFonts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_fonts.ticked(i) ? Qt::Checked : Qt::Unchecked);
    }
    RefreshFontLists();
}

void GlobalPages::fillFontWidgets() {
    PageControlFonts->setTabText(1, qs(m_fonts.favouritesCaption()));
    PageControlFonts->setTabText(2, qs(m_fonts.embeddedCaption()));
    {
        const QSignalBlocker block(ListBoxSysFonts);
        // Stops at whichever is shorter, the list or the family table.
        for (int i = 0; i < ListBoxSysFonts->count() && i < int(m_fonts.families().size()); ++i)
            ListBoxSysFonts->item(i)->setCheckState(m_fonts.ticked(i) ? Qt::Checked : Qt::Unchecked);
    }
    {
        const QSignalBlocker block(ComboMainFont);
        const QString current = ComboMainFont->currentText();
        ComboMainFont->clear();
        for (const std::string& name : m_fonts.mainFontItems())
            ComboMainFont->addItem(qs(name));
        // The previous choice is kept by its text. If it is no longer offered, `findText` gives -1
        // and the combo is left empty.
        ComboMainFont->setCurrentIndex(current.isEmpty() ? -1 : ComboMainFont->findText(current));
    }
    {
        // Signals are blocked, so restoring the selection does not call back into
        // `m_fonts.select`.
        const QSignalBlocker block(ListEmbeddedFonts);
        ListEmbeddedFonts->clear();
        for (const core::EmbeddedFont& font : m_fonts.embedded())
            new QTreeWidgetItem(ListEmbeddedFonts, {qs(font.name), qs(font.file), qs(font.size)});
        if (m_fonts.selected() >= 0)
            ListEmbeddedFonts->setCurrentItem(ListEmbeddedFonts->topLevelItem(m_fonts.selected()));
        ListEmbeddedFonts->resizeColumnToContents(0);
    }
    BtnDeleteFont->setEnabled(m_fonts.deleteEnabled());
    BtnClearFonts->setEnabled(m_fonts.clearEnabled());
    // `showMainFontState` below may turn the combo and label back on when a font is selected.
    ComboMainFont->setEnabled(m_fonts.mainListEnabled());
    LabelMainFont->setVisible(m_fonts.mainListEnabled());
    showMainFontState();
}

void GlobalPages::showMainFontState() {
    // A selected main font keeps the combo enabled and its label visible even when the main list
    // itself would be disabled.
    const bool selected = ComboMainFont->currentIndex() >= 0;
    CheckComboMainFont->setEnabled(selected);
    if (selected) {
        ComboMainFont->setEnabled(true);
        LabelMainFont->setVisible(true);
    }
}

// Passing the current selection as "before" means the preview moves only if the refresh changes
// the selection.
void GlobalPages::RefreshFontLists() { refreshAfter(m_fonts.selected()); }

void GlobalPages::refreshAfter(int before) {
    m_fonts.refresh();
    fillFontWidgets();
    // `embeddedSelected` runs only when the refresh leaves a valid row different from `before`.
    // Passing -1 forces it for any valid row.
    if (m_fonts.selected() != before && m_fonts.selected() >= 0)
        embeddedSelected();
}

void GlobalPages::LoadSkinFonts() {
    const skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    // The callback reports whether a font can be used. A name already registered counts as usable
    // without loading the file again. Otherwise the file must exist and Qt must accept it.
    const std::string main = m_fonts.load(*doc, [this](const std::string& name, const std::string& file) {
        if (!name.empty() && m_loadedFaces.count(name))
            return true;
        std::error_code error;
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing.
        if (!std::filesystem::is_regular_file(file, error))
            return false;
        if (QFontDatabase::addApplicationFont(qs(file)) < 0)
            return false;
        m_loadedFaces.insert(name);
        return true;
    });
    // The lists as loaded; a main font in none of them is offered all the same.
    const bool wasFilling = m_form.State() & 1;
    m_form.State() |= 1;
    fillFontWidgets();
    {
        const QSignalBlocker block(ComboMainFont);
        // Blocked, so selecting the skin's main font does not write it back.
        ComboMainFont->setCurrentIndex(main.empty() ? -1 : ComboMainFont->findText(qs(main)));
    }
    m_preview->fontName = ComboMainFont->currentText();
    m_preview->update();
    showMainFontState();
    if (!wasFilling)
        m_form.State() &= ~1;
}

void GlobalPages::StoreEmbeddedFonts() {
    skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    {
        // The step object lives only for the write, so it is destroyed before the skin is marked
        // changed.
        skin_format::EditStep step(*doc, "Embedded fonts");
        core::storeEmbeddedFonts(*doc, m_fonts.embedded());
    }
    m_form.SkinChanged(true);
}

std::string GlobalPages::FontFaceName(const std::string& file) {
    std::string name = core::fontFileFaceName(file);
    // The font is also made available to this program, so the preview can draw it.
    const int id = QFontDatabase::addApplicationFont(qs(file));
    if (name.empty() && id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            name = families.front().toStdString();
    }
    // Remembered names let `LoadSkinFonts` skip registering the same face again. An empty result
    // is returned when neither source yields a name.
    if (id >= 0 && !name.empty())
        m_loadedFaces.insert(name);
    return name;
}

// The selection the embedded list had before a change decides whether a new one runs.
void GlobalPages::addFonts(const std::vector<std::string>& files) {
    const int before = m_fonts.selected();
    // Each added file's face name comes from `FontFaceName`, which also makes the face available
    // to the preview.
    m_fonts.add(files, [this](const std::string& file) { return FontFaceName(file); });
    StoreEmbeddedFonts();
    refreshAfter(before);
}

void GlobalPages::deleteFont() {
    const int before = m_fonts.selected();
    // Nothing happens when there is no row to remove.
    if (!m_fonts.removeSelected())
        return;
    StoreEmbeddedFonts();
    // If row 1 of four is deleted and the selection stays at 1, "before" becomes -1, so the font
    // that moved into row 1 is previewed.
    refreshAfter(before == m_fonts.selected() ? -1 : before); // the row at its place is a new one
}

void GlobalPages::clearFonts() {
    const int before = m_fonts.selected();
    m_fonts.clear();
    StoreEmbeddedFonts();
    refreshAfter(before);
}

void GlobalPages::writeMainFont(const QString& name) {
    // Without a document nothing is written.
    skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    // Only a real change is written: looking at a font page leaves the skin as it was.
    if (core::storeMainFont(*doc, name.toStdString()))
        m_form.SkinChanged(true);
}

void GlobalPages::mainFontChanged() {
    // While filling, the combo's change is neither previewed nor written.
    if (m_form.State() & 1)
        return;
    m_preview->fontName = ComboMainFont->currentText();
    m_preview->update();
    writeMainFont(m_preview->fontName);
    showMainFontState();
}

void GlobalPages::favouriteClicked() {
    // With no current item the preview is cleared and nothing is written.
    QListWidgetItem* item = ListBoxSysFonts->currentItem();
    m_preview->fontName = item ? item->text() : QString();
    // Clicking a favourite also makes it the skin's main font, except while filling.
    if (item && !(m_form.State() & 1))
        writeMainFont(item->text());
    m_preview->update();
}

void GlobalPages::embeddedSelected() {
    const int row = m_fonts.selected();
    if (row >= 0) {
        // The embedded font is selected in the combo silently. If its name is not offered there,
        // the combo is left with no selection.
        const QString name = qs(m_fonts.embedded()[std::size_t(row)].name);
        m_preview->fontName = name;
        {
            const QSignalBlocker block(ComboMainFont);
            ComboMainFont->setCurrentIndex(ComboMainFont->findText(name));
        }
        // Unless the form is filling, `mainFontChanged` then previews and writes whatever the
        // combo now shows.
        mainFontChanged();
    } else {
        m_preview->fontName.clear();
    }
    m_preview->update();
    // The delete and clear buttons follow the new selection.
    BtnDeleteFont->setEnabled(m_fonts.deleteEnabled());
    BtnClearFonts->setEnabled(m_fonts.clearEnabled());
}

} // namespace skin_editor::ui
