/*
 * Builds and drives the section property pages. build lays out the scale bar, the three state
 * pages and the outer page, and records every page container by name. It then creates the row
 * editors with buildPropertyEditors and connects each row's widgets to the property table m_table.
 * m_widgets is indexed like m_table: slot 0 stays empty because index 0 means "no row", and each
 * widget's "tag" property holds its row index for tagOf. The PropertyView methods at the end
 * (content, show, showLabel, enableClear and others) are how m_table reads values from the widgets
 * and writes values back to them. history().seal() marks where one undo step ends and the next
 * begins.
 */
#include "skin-editor/core/ui/section_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "skin-editor/core/run_values.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_dialogs.h"
#include "skin-format/mask_painter.h"
#include "skin-format/scale_variants.h"
#include "skin-format/skin_values.h"
#include "skin-format/system_colours.h"

namespace skin_editor::ui {

using core::EditorContent;
using core::EditStep;
using core::TssProperty;

namespace {

// Builds the QString from an explicit length, so the view need not be null-terminated.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The backgrounds of the scaled editors at 125, 150 and 200 %.
const std::array<QColor, 4> kScaleTints = {QColor(), QColor(255, 238, 202), QColor(249, 255, 202),
                                           QColor(255, 223, 238)};

// Each column gets stretch factor 1, so two columns in one row share the width equally; top
// alignment keeps a short column from stretching down.
QWidget* column(QBoxLayout* into) {
    auto* widget = new QWidget;
    auto* box = new QVBoxLayout(widget);
    box->setContentsMargins(0, 0, 0, 0);
    into->addWidget(widget, 1, Qt::AlignTop);
    return widget;
}

// The group box is appended to the parent's box layout. Its title is what rows name as their
// group, so buildPropertyEditors places those rows in it.
QGroupBox* group(QWidget* parent, const QString& title, const QString& name) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    qobject_cast<QBoxLayout*>(parent->layout())->addWidget(box);
    return box;
}

// The "propertyRows" property carries the page name, which marks this holder as the place for that
// page's row grid. Column 1 of the grid takes the spare width.
QWidget* rowsHolder(const QString& page) {
    auto* holder = new QWidget;
    holder->setProperty("propertyRows", page);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    return holder;
}

} // namespace

// Only stores its references; build must run before any other method uses the tables.
SectionPages::SectionPages(TMainForm& form, PropertyDialogs& dialogs) : QObject(&form), m_form(form), m_dialogs(dialogs) {}

// ---------------------------------------------------------------------------- building

QWidget* SectionPages::layoutStatePage(QWidget* page, int state) {
    // Two columns: colours on the left, gradient and texture on the right.
    auto* columns = new QHBoxLayout(page);
    QWidget* left = column(columns);
    QWidget* right = column(columns);
    const QString n = QString::number(state);
    // State 0 maps to Normal and 1 to Active; any other value gives Pressed.
    const QString pageName = qs(state == 0 ? core::pages::Normal : state == 1 ? core::pages::Active : core::pages::Pressed);
    left->layout()->addWidget(rowsHolder(pageName));
    group(left, "Text contour:", "GroupTextContour" + n);
    // The glowing, gradient and texture groups are kept per state index; the contour group is only
    // found again by title.
    GroupTextGlowing[std::size_t(state)] = group(left, "Text glowing:", "GroupTextGlowing" + n);
    GroupGradient[std::size_t(state)] = group(right, "Gradient:", "GroupGradient" + n);
    GroupTexture[std::size_t(state)] = group(right, "Texture:", "GroupTexture" + n);
    // The trailing stretch keeps the groups at the top of each column.
    static_cast<QVBoxLayout*>(left->layout())->addStretch();
    static_cast<QVBoxLayout*>(right->layout())->addStretch();
    return page;
}

void SectionPages::layoutOuterPage() {
    QWidget* page = m_form.TabSheetOuter;
    auto* box = new QVBoxLayout(page);
    auto* modes = new QGroupBox("Mode");
    modes->setObjectName("GroupOuterMode");
    auto* modeRow = new QHBoxLayout(modes);
    const std::array<const char*, 4> captions = {"None", "Common lowered", "Common shadow", "Custom"};
    const std::array<const char*, 4> names = {"RadioOuterNone", "RadioOuterLowered", "RadioOuterShadow",
                                              "RadioOuterCustom"};
    auto* modeGroup = new QButtonGroup(modes);
    // Each radio button's id in the group is its index 0 to 3; outerModeValue turns that index
    // into the stored mode.
    for (int i = 0; i < 4; ++i) {
        RadioOuterMode[std::size_t(i)] = new QRadioButton(captions[std::size_t(i)]);
        RadioOuterMode[std::size_t(i)]->setObjectName(names[std::size_t(i)]);
        modeGroup->addButton(RadioOuterMode[std::size_t(i)], i);
        modeRow->addWidget(RadioOuterMode[std::size_t(i)]);
    }
    modeRow->addStretch();
    connect(modeGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // The 1/4-colour choice is passed along, so picking a mode does not lose the colour count.
        chooseOuterMode(core::outerModeValue(id, RadioOuter4Colors->isChecked()));
    });
    box->addWidget(modes);
    auto* rows = rowsHolder(qs(core::pages::Outer));
    box->addWidget(rows);
    auto* sizes = new QGroupBox("Size:");
    sizes->setObjectName("GroupOuterSize");
    box->addWidget(sizes);

    PageControlOuter = new QTabWidget;
    PageControlOuter->setObjectName("PageControlOuter");
    auto* predefined = new QWidget;
    predefined->setObjectName("TabSheetOuterImage");
    (new QVBoxLayout(predefined))->addStretch();
    auto* painting = new QWidget;
    painting->setObjectName("TabSheetOuterPainting");
    auto* paintingBox = new QVBoxLayout(painting);
    auto* colours = new QWidget;
    auto* colourRow = new QHBoxLayout(colours);
    colourRow->setContentsMargins(0, 0, 0, 0);
    RadioOuter1Color = new QRadioButton("1 Color");
    RadioOuter1Color->setObjectName("RadioOuter1Color");
    RadioOuter4Colors = new QRadioButton("4 Colors");
    RadioOuter4Colors->setObjectName("RadioOuter4Colors");
    RadioOuter1Color->setChecked(true);
    colourRow->addWidget(RadioOuter1Color);
    colourRow->addWidget(RadioOuter4Colors);
    colourRow->addStretch();
    paintingBox->addWidget(colours);
    paintingBox->addStretch();
    auto* countGroup = new QButtonGroup(colours);
    // The ids 3 and 4 are the OUTERMODE values themselves; chooseOuterMode stores them unchanged,
    // and loadOuterMode treats mode 4 as four colours.
    countGroup->addButton(RadioOuter1Color, 3);
    countGroup->addButton(RadioOuter4Colors, 4);
    connect(countGroup, &QButtonGroup::idClicked, this, [this](int mode) { chooseOuterMode(mode); });
    PageControlOuter->addTab(predefined, qs(core::pages::OuterImage));
    PageControlOuter->addTab(painting, qs(core::pages::OuterPainting));
    box->addWidget(PageControlOuter, 1);
    // The two sub-pages are registered under their page names so rows that name them are placed
    // there.
    m_pages[std::string(core::pages::OuterImage)] = predefined;
    m_pages[std::string(core::pages::OuterPainting)] = painting;
}

// Order matters: every page and group must exist and be listed in m_pages before
// buildPropertyEditors places the rows. The table and the editors are built from the same
// allRows(), so built[k] belongs to table row k + 1.
void SectionPages::build(QWidget* sectionList, QWidget* scaleBar, const PageContainers& skinWidePages) {
    auto* scaleRow = new QHBoxLayout(scaleBar);
    scaleRow->setContentsMargins(0, 0, 0, 0);
    scaleRow->setSpacing(2);
    scaleRow->addStretch();
    scaleRow->addWidget(new QLabel("Scale:"));
    const std::array<const char*, 4> percents = {"100", "125", "150", "200"};
    for (int k = 0; k < 4; ++k) {
        auto* button = new QToolButton;
        button->setText(percents[std::size_t(k)]);
        button->setObjectName(QString("BtnScale") + percents[std::size_t(k)]);
        button->setCheckable(true);
        // Only the 100 % button starts checked, matching the table's initial scale.
        button->setChecked(k == 0);
        BtnScale[std::size_t(k)] = button;
        scaleRow->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, k] { setScaleMode(k); });
    }

    // These pages start with a bare stretch layout; their rows' grids are added to it when the
    // rows are built.
    for (QWidget* page : {m_form.TabSheetBorders, m_form.TabSheetGlyphs, m_form.TabSheetTrackBar,
                          m_form.TabSheetCorners}) {
        auto* box = new QVBoxLayout(page);
        box->addStretch();
    }
    layoutStatePage(m_form.TabSheetNormal, 0);
    layoutStatePage(m_form.TabSheetActive, 1);
    layoutStatePage(m_form.TabSheetPressed, 2);
    layoutOuterPage();
    m_pages[std::string(core::pages::Borders)] = m_form.TabSheetBorders;
    m_pages[std::string(core::pages::Normal)] = m_form.TabSheetNormal;
    m_pages[std::string(core::pages::Active)] = m_form.TabSheetActive;
    m_pages[std::string(core::pages::Pressed)] = m_form.TabSheetPressed;
    m_pages[std::string(core::pages::Outer)] = m_form.TabSheetOuter;
    m_pages[std::string(core::pages::Glyphs)] = m_form.TabSheetGlyphs;
    m_pages[std::string(core::pages::TrackBar)] = m_form.TabSheetTrackBar;
    m_pages[std::string(core::pages::Corners)] = m_form.TabSheetCorners;
    m_pages[std::string(core::pages::SectionList)] = sectionList;

    // std::map::insert keeps existing keys, so a skin-wide page named like a section page is not
    // used.
    m_pages.insert(skinWidePages.begin(), skinWidePages.end());

    m_table.GeneratePropArray(core::allRows());
    const std::vector<RowWidgets> built = buildPropertyEditors(core::allRows(), m_pages);
    // Slot 0 stays empty so m_widgets[i] lines up with m_table[i], whose rows start at 1.
    m_widgets.assign(1, RowWidgets{});
    m_widgets.insert(m_widgets.end(), built.begin(), built.end());
    for (int i = 1; i < m_table.size(); ++i)
        connectRow(i);

    // "Set for all buttons sections" inside the shift-on-click group.
    if (auto* shift = qobject_cast<CheckGroupBox*>(editor("CheckGroupShiftClick"))) {
        BtnShiftAll = new QPushButton("Set for all buttons sections");
        BtnShiftAll->setObjectName("BtnShiftAll");
        shift->layout()->addWidget(BtnShiftAll);
        connect(BtnShiftAll, &QPushButton::clicked, this, &SectionPages::setShiftClickForAll);
    }
}

QWidget* SectionPages::editor(std::string_view control) const {
    const int i = m_table.indexOf(control);
    // indexOf gives 0 for an unknown control, which yields nullptr.
    return i ? m_widgets[std::size_t(i)].editor : nullptr;
}

int SectionPages::tagOf(QObject* sender) const {
    // A sender without a "tag" reads as 0, and an index the table rejects also becomes 0, which
    // callers treat as "no row".
    const int i = sender ? sender->property("tag").toInt() : 0;
    return m_table.valid(i) ? i : 0;
}

void SectionPages::connectRow(int i) {
    const RowWidgets& w = m_widgets[std::size_t(i)];
    const TssProperty& p = m_table[i];
    // Every widget of the row carries its row index, so any of them can be passed to AChange,
    // ClearClick or TrackBarMouseUp.
    for (QObject* tagged : std::initializer_list<QObject*>{w.editor, w.clear, w.label, w.choose})
        if (tagged)
            tagged->setProperty("tag", i);
    if (w.clear)
        connect(w.clear, &QToolButton::clicked, this, [this, clear = w.clear] { ClearClick(clear); });
    if (w.choose)
        connect(w.choose, &QToolButton::clicked, this, [this, i] { chooseFor(i); });
    QWidget* e = w.editor;
    auto change = [this, e] { AChange(e); };
    // Typing into a field, or moving a slider or counter by keys: the run of writes while
    // the editor keeps the focus is one step; coming back to it starts another.
    switch (p.EditorType) {
    case core::etComboEdit:
    case core::etEdit:
    case core::etSpinEdit:
    case core::etSpin:
    case core::etTrackBar: e->installEventFilter(this); break;
    default: break;
    }
    switch (p.EditorType) {
    case core::etComboEdit:
    case core::etEdit: {
        // A multi-line text has no editingFinished; the event filter stores it when it loses
        // focus.
        if (qobject_cast<QPlainTextEdit*>(e)) {
            e->installEventFilter(this); // a memo is stored when the user leaves it
            break;
        }
        auto* edit = static_cast<QLineEdit*>(e);
        // editingFinished fires on Enter or on focus loss, so each finished text is stored once,
        // not on every keystroke.
        connect(edit, &QLineEdit::editingFinished, this, change);
        if (p.Editor == "ComboOuterMask")
            connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
                const core::RunFlags& flags = core::runFlags();
                if ((m_form.State() & 1) || flags.Opening || flags.Updating)
                    return;
                const bool on = text != "N/A";
                for (const char* name : {"SpinOuterOpacity", "SpinOutOffsL", "SpinOutOffsT", "SpinOutOffsR", "SpinOutOffsB"})
                    if (QWidget* spin = editor(name))
                        spin->setEnabled(on);
            });
        break;
    }
    case core::etColorBox: {
        auto* box = static_cast<ColorBox*>(e);
        connect(box, &ColorBox::colourChosen, this, change);
        // Shared by the start and cancel handlers. It holds the row's value before the pick, or
        // nullopt when the value is unset or no document is open.
        auto before = std::make_shared<std::optional<std::string>>();
        connect(box, &ColorBox::pickStarted, this, [this, i, before](std::uint32_t) {
            // The colours tried in this pick are one step, apart from earlier picks.
            m_form.history().seal();
            const skin_format::SkinDocument* doc = document();
            *before = doc ? doc->value(m_table.sectionOf(m_table[i]), m_table[i].Name) : std::nullopt;
        });
        connect(box, &ColorBox::colourTried, this,
                [this, i](std::uint32_t colour, std::uint32_t start) { m_table.StoreColorProperty(i, colour, start); });
        connect(box, &ColorBox::pickCancelled, this, [this, i, before](std::uint32_t start) {
            // A cancelled pick writes back the value saved when the pick started.
            m_table.RestoreColorProperty(i, *before, start);
        });
        break;
    }
    case core::etSpinEdit:
        // Rows marked storeOnLeave are stored when editing finishes; other counters are stored on
        // every value change.
        if (p.Row->extras.storeOnLeave) {
            connect(static_cast<QAbstractSpinBox*>(e), &QAbstractSpinBox::editingFinished, this, change);
        } else if (auto* spin = qobject_cast<QSpinBox*>(e))
            connect(spin, &QSpinBox::valueChanged, this, change);
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(e))
            connect(real, &QDoubleSpinBox::valueChanged, this, change);
        break;
    case core::etSpin: connect(static_cast<QSpinBox*>(e), &QSpinBox::valueChanged, this, change); break;
    case core::etCheckBox:
        connect(static_cast<QCheckBox*>(e), &QCheckBox::clicked, this, [this, i, e](bool checked) {
            // USESTATE2 stores the check and copies the active state into the pressed one as a
            // single undo step; other check boxes store through AChange.
            if (m_table[i].Row->key != "USESTATE2") {
                AChange(e);
                return;
            }
            if (m_form.State() & 1)
                return;
            // The check and the copy of the active state into the pressed one: one step.
            EditStep step(document(), core::keyStepName(currentSection(), "USESTATE2"));
            m_table.StoreProperty(i, false);
            // The copy is skipped while Updating is set, so reloads do not overwrite the pressed
            // state.
            if (!core::runFlags().Updating)
                m_table.UpdateState2(checked);
        });
        break;
    case core::etRadioGroupBox:
        // The radio group's buttons live in a QButtonGroup child, whose ids are the stored
        // numbers.
        if (auto* buttons = e->findChild<QButtonGroup*>())
            connect(buttons, &QButtonGroup::idClicked, this, change);
        break;
    case core::etGlyph: connect(static_cast<QToolButton*>(e), &QToolButton::clicked, this, [this, i] { chooseFor(i); }); break;
    case core::etTrackBar: {
        auto* slider = static_cast<QSlider*>(e);
        connect(slider, &QSlider::valueChanged, this, [this, i, slider](int value) {
            // While dragging only the label follows; the value is stored on release.
            if (QLabel* label = m_widgets[std::size_t(i)].label)
                label->setText(QString::number(value) + (slider->maximum() == 100 ? "%" : ""));
            // isSliderDown is false for keyboard, wheel and programmatic moves, so those are
            // stored immediately; a drag is stored by TrackBarMouseUp.
            if (!slider->isSliderDown())
                AChange(slider);
        });
        connect(slider, &QSlider::sliderReleased, this, [this, slider] { TrackBarMouseUp(slider); });
        // Each drag is a step; the moves by keyboard after it join one another.
        connect(slider, &QSlider::sliderPressed, this, [this] { m_form.history().seal(); });
        break;
    }
    case core::etPanel: {
        auto* panel = static_cast<PreviewPanel*>(e);
        panel->render = [this, i](PreviewPanel& target, QSize size) { renderPanel(i, target, size); };
        connect(panel, &PreviewPanel::clicked, this, [this, i] { chooseFor(i); });
        break;
    }
    case core::etGlowEdit: break; // only through its "..." button
    case core::etGroupBox: {
        QCheckBox* check = static_cast<CheckGroupBox*>(e)->check();
        // The check box carries the row index as well as the group box.
        check->setProperty("tag", i);
        connect(check, &QCheckBox::clicked, this, change);
        break;
    }
    case core::etComboBox:
        connect(static_cast<QComboBox*>(e), &QComboBox::currentIndexChanged, this, change);
        break;
    }
}

// ---------------------------------------------------------------------------- events

bool SectionPages::eventFilter(QObject* watched, QEvent* event) {
    if (m_detached)
        return QObject::eventFilter(watched, event);
    // A multi-line text is stored when it loses focus.
    if (event->type() == QEvent::FocusOut && qobject_cast<QPlainTextEdit*>(watched))
        AChange(watched);
    // Gaining focus ends the previous undo step, so the edits made in this control become a new
    // one.
    if (event->type() == QEvent::FocusIn)
        m_form.history().seal();
    // A counter's arrow or a key held down makes a quick series of changes: once let go,
    // its last one reaches the preview at once.
    const bool released = event->type() == QEvent::MouseButtonRelease ||
                          (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
    // Auto-repeated key releases are ignored, so only the final release of a held key ends the
    // series.
    if (released && (qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QSlider*>(watched)))
        m_form.PreviewSeriesEnded();
    return QObject::eventFilter(watched, event);
}

void SectionPages::AChange(QObject* sender) {
    const int i = tagOf(sender);
    // Changes are ignored for an untagged sender, after detaching, and while the form's State()
    // has its lowest bit set.
    if (!i || m_detached || (m_form.State() & 1))
        return;
    if (m_table[i].EditorType != core::etSpin) {
        m_table.StoreProperty(i, true);
        return;
    }
    // The states counter re-reads the section so the state pages follow at once.
    const core::RunFlags& flags = core::runFlags();
    if (flags.Updating || flags.Opening || !document() || m_form.CurrentSection().isEmpty())
        return;
    m_table.StoreProperty(i, true);
    // Rereading the section after storing the count lets the state pages follow the new number of
    // states.
    m_form.ReadSection();
}

void SectionPages::ClearClick(QObject* sender) {
    const int i = tagOf(sender);
    if (!i)
        return;
    m_table.ClearProperty(i);
    // Clearing the border mask changes what the rest of the section shows, so the section is
    // reread.
    if (m_table[i].Row->key == "BORDERSMASK")
        m_form.ReadSection();
}

void SectionPages::TrackBarMouseUp(QObject* sender) {
    const int i = tagOf(sender);
    if (i)
        m_table.StoreProperty(i, true);
    // The value released is what the preview shows, not one held back by the spacing.
    m_form.PreviewSeriesEnded();
}

void SectionPages::chooseFor(int i) {
    if (!m_table.valid(i) || !document())
        return;
    // Sealing first keeps the choice from merging with the edits typed just before it.
    m_form.history().seal(); // a choice is a step of its own
    const TssProperty& p = m_table[i];
    const RowWidgets& w = m_widgets[std::size_t(i)];
    const std::string section = m_table.sectionOf(p);
    const core::Chooser chooser = p.Row->extras.chooser;
    switch (chooser) {
    case core::Chooser::Gradient: {
        // A gradient is edited only when its editor is enabled, no update is running and the row
        // has gradient data; the dialog's result code and text go to the table.
        if (!w.editor->isEnabled() || core::runFlags().Updating || !p.Data)
            return;
        std::string text;
        const int result = m_dialogs.editGradient(&m_form, *p.Data, text);
        m_table.applyGradientResult(i, result, text);
        return;
    }
    case core::Chooser::GlowList:
    case core::Chooser::TitleGlowList:
        m_table.applyGlowCount(i, m_dialogs.editGlowList(&m_form, section, p.Name, core::chooserImageKind(chooser)));
        return;
    case core::Chooser::FileName: {
        // Only the first chosen file is used. It is written into the line edit and then stored
        // like a typed value.
        const std::vector<std::string> files = m_dialogs.chooseFiles(&m_form, std::string(p.Row->caption),
                                                                      m_form.SkinDir().string(),
                                                                      std::string(p.Row->extras.fileFilter), false);
        if (files.empty())
            return;
        static_cast<QLineEdit*>(w.editor)->setText(qs(files.front()));
        m_table.StoreProperty(i, true);
        return;
    }
    case core::Chooser::None: return;
    default: break;
    }
    // The remaining choosers pick an image; a disabled preview panel does not open the dialog.
    if (p.EditorType == core::etPanel && !w.editor->isEnabled())
        return;
    const auto* edit = qobject_cast<QLineEdit*>(w.editor);
    // A line editor's current text is used when there is one, so an unsaved edit is offered to the
    // dialog; otherwise the stored value.
    const std::string current = edit ? edit->text().toStdString() : p.Value;
    const std::optional<std::string> result =
        m_dialogs.chooseImage(&m_form, current, section, p.Name, 0, core::chooserImageKind(chooser));
    // When applyChosenImage returns true for the border mask row, the section is reread, as in
    // ClearClick.
    if (m_table.applyChosenImage(i, result, current) && p.Row->key == "BORDERSMASK")
        m_form.ReadSection();
}

void SectionPages::setShiftClickForAll() {
    skin_format::SkinDocument* doc = document();
    auto* shift = qobject_cast<CheckGroupBox*>(editor("CheckGroupShiftClick"));
    if (!doc || !shift)
        return;
    {
        // Updating is held while every button section is changed, so handlers that check the flag
        // ignore those changes.
        core::FlagScope updating(core::runFlags().Updating);
        core::setShiftClickForButtons(*doc, shift->check()->isChecked());
    }
    m_form.SkinChanged(true);
    m_form.UpdateSection(true, true);
}

// ---------------------------------------------------------------------------- loading

void SectionPages::InitControls() {
    // Rows are loaded before the outer mode and the pressed page state, because both read the
    // editors' new values.
    m_table.loadSectionRows();
    loadOuterMode();
    // The pressed page is editable exactly while the section uses its own pressed state.
    if (auto* use = qobject_cast<QCheckBox*>(editor("CheckBoxUseState2")))
        enablePressedPage(use->isChecked());
}

std::string SectionPages::statesValue() const {
    const int i = m_table.indexOf("UpDownStates");
    // When there is no states row, "3" is returned.
    return i ? m_table[i].Value : std::string("3");
}

void SectionPages::loadOuterMode() {
    const skin_format::SkinDocument* doc = m_form.document();
    // A section that neither has nor inherits OUTERMODE is shown as mode 2.
    const int mode = doc ? core::ReadIntInherited(*doc, currentSection(), "OUTERMODE", 2) : 2;
    applyOuterControls(mode, mode == 4);
}

void SectionPages::applyOuterControls(int mode, bool fourColours) {
    core::OuterModeControls c = core::outerModeControls(mode);
    // The caller's colour count overrides what the mode alone would give.
    c.fourColours = c.sideColoursEnabled = fourColours;
    {
        // The buttons' signals are blocked while they are set from the document, so nothing reacts
        // to these checks.
        const QSignalBlocker a(RadioOuterMode[std::size_t(c.radio)]);
        RadioOuterMode[std::size_t(c.radio)]->setChecked(true);
        const QSignalBlocker b(RadioOuter4Colors), b1(RadioOuter1Color);
        (c.fourColours ? RadioOuter4Colors : RadioOuter1Color)->setChecked(true);
    }
    // Tab 0 is the predefined image page and tab 1 the painting page, in the order layoutOuterPage
    // added them.
    PageControlOuter->setCurrentIndex(c.predefinedPage ? 0 : 1);
    for (int page = 0; page < PageControlOuter->count(); ++page)
        PageControlOuter->widget(page)->setEnabled(c.subPagesEnabled);
    for (const char* name : {"SpinOuterOpacity", "SpinOutOffsL", "SpinOutOffsT", "SpinOutOffsR", "SpinOutOffsB"})
        if (QWidget* spin = editor(name))
            spin->setEnabled(c.opacityEnabled);
    for (const char* name : {"ColorOutT", "ColorOutR", "ColorOutB"})
        if (QWidget* box = editor(name))
            box->setEnabled(c.sideColoursEnabled);
}

void SectionPages::chooseOuterMode(int mode) {
    const core::RunFlags& flags = core::runFlags();
    skin_format::SkinDocument* doc = document();
    const std::string section = currentSection();
    // Nothing is written while opening or updating, or without a document and current section.
    if (flags.Opening || flags.Updating || !doc || section.empty())
        return;
    m_form.SkinChanged(true);
    doc->setValue(section, "OUTERMODE", std::to_string(mode));
    applyOuterControls(mode, RadioOuter4Colors->isChecked());
    m_form.UpdateSection(true, true);
}

// ---------------------------------------------------------------------------- scale

void SectionPages::setScaleMode(int mode) {
    if (mode < 0 || mode > 3)
        return;
    // The checks are reset even when the mode is unchanged, because clicking the checked button
    // would otherwise uncheck it.
    for (int k = 0; k < 4; ++k)
        BtnScale[std::size_t(k)]->setChecked(k == mode);
    if (mode == m_table.ScaleMode)
        return;
    // The skin is saved before the table is rebuilt for the new scale.
    if (document())
        m_form.workspace().saveCurrentSkin();
    m_table.rebuildForScale(mode, core::allRows());
    tintScaledEditors();
}

void SectionPages::tintScaledEditors() {
    // Scale 0 has an invalid QColor, which restores the default palette.
    const QColor tint = kScaleTints[std::size_t(m_table.ScaleMode)];
    for (int i = 1; i < m_table.size(); ++i) {
        if (!core::isScaledControl(m_table[i].Editor))
            continue;
        QWidget* e = m_widgets[std::size_t(i)].editor;
        if (!tint.isValid()) {
            e->setPalette(QPalette());
            e->setAutoFillBackground(false);
        } else {
            QPalette palette = e->palette();
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
                palette.setColor(role, tint);
            palette.setColor(QPalette::Text, Qt::black);
            palette.setColor(QPalette::WindowText, Qt::black);
            palette.setColor(QPalette::ButtonText, Qt::black);
            e->setPalette(palette);
            e->setAutoFillBackground(true);
        }
        // The tint is also kept as a widget property, so other code can read the scale colour from
        // the editor.
        e->setProperty("scaleTint", tint);
        e->update();
    }
}

// ---------------------------------------------------------------------------- painting

void SectionPages::renderPanel(int i, PreviewPanel& panel, QSize size) {
    const TssProperty& p = m_table[i];
    const skin_format::SkinDocument* doc = m_form.document();
    // With no size or no document the panel shows an empty text.
    if (size.isEmpty() || !doc) {
        panel.setText({});
        return;
    }
    if (p.Data) {
        // An empty gradient is shown as the GLOBALINFO COLOR of the skin, with the system
        // button-face colour as the default.
        if (p.Data->empty()) {
            // No gradient: the skin's main colour.
            QImage filled(size, QImage::Format_ARGB32);
            const std::int32_t colour = skin_format::resolveColour(skin_format::readColour(
                *doc, "GLOBALINFO", "COLOR", skin_format::systemColourValue(skin_format::scButtonFace)));
            filled.fill(qColour(std::uint32_t(colour)));
            panel.setPicture(filled);
        } else {
            panel.setPicture(toQImage(skin_format::gradientPreview(size.width(), size.height(), *p.Data)));
        }
        return;
    }
    // When texturePanelText gives a text, the panel shows it instead of a picture.
    if (const std::optional<std::string> text = core::texturePanelText(p.Value, m_form.SkinDir())) {
        panel.setText(qs(*text));
        return;
    }
    const std::string holding = core::sectionHoldingKey(*doc, currentSection(), p.Name);
    skin_format::TsMaskData mask;
    // A negative result from GetScaledMaskData means no mask was found, so the raw value is shown
    // as text.
    if (holding.empty() || m_form.PreviewManager.GetScaledMaskData(holding, std::string(p.Row->key), mask,
                                                                    core::scaleModePpi(m_table.ScaleMode)) < 0) {
        panel.setText(qs(p.Value));
        return;
    }
    // The texture is painted over opaque white.
    skin_format::Bitmap32 bitmap(size.width(), size.height(), 0xFFFFFFFFu);
    skin_format::paintTexture(bitmap, skin_format::MaskRect::ofSize(0, 0, size.width(), size.height()), &mask, 0);
    panel.setPicture(toQImage(bitmap));
}

void SectionPages::paintGlyph(int i) {
    // Image buttons show the loaded skin's picture of the key at the edited scale.
    const TssProperty& p = m_table[i];
    auto* button = static_cast<QToolButton*>(m_widgets[std::size_t(i)].editor);
    skin_format::TsMaskData mask;
    const int ppi = core::scaleModePpi(m_table.ScaleMode);
    // The result is the ppi of the picture found, or negative when there is none; without an
    // active preview manager, -1 is used.
    const int found = m_form.PreviewManager.Active()
                          ? m_form.PreviewManager.GetScaledMaskData(m_table.sectionOf(p), std::string(p.Row->key), mask, ppi)
                          : -1;
    // The entry is removed first, so a glyph without a picture leaves enableClear's value
    // unchanged.
    m_glyphFromScale.erase(p.ID);
    if (found < 0 || mask.Width <= 0 || mask.Height <= 0) {
        button->setIcon(QIcon());
        return;
    }
    // A picture of this scale can be cleared; one taken from another scale cannot.
    m_glyphFromScale[p.ID] = found == ppi;
    // Painting writes opaque pixels: painted once over black and once over white, the
    // difference gives back the glyph's own transparency.
    skin_format::Bitmap32 black(mask.Width, mask.Height, 0xFF000000u), white(mask.Width, mask.Height, 0xFFFFFFFFu);
    skin_format::paintGlyphMask(black, 0, 0, &mask, 0);
    skin_format::paintGlyphMask(white, 0, 0, &mask, 0);
    QImage image(mask.Width, mask.Height, QImage::Format_ARGB32);
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x) {
            const std::uint32_t b = black.pixels[std::size_t(y * mask.Width + x)];
            const std::uint32_t w = white.pixels[std::size_t(y * mask.Width + x)];
            // From the green channel: a pixel of colour c and alpha a gives b = c·a/255 over black
            // and w = b + 255 − a over white, so a = 255 − (w − b). Example: c = 200, a = 128
            // gives b = 100 and w = 227, so alpha is 128.
            const int alpha = std::clamp(255 - (int((w >> 8) & 0xFF) - int((b >> 8) & 0xFF)), 0, 255);
            // Divides out the alpha that the black background multiplied in. In the example,
            // 100·255/128 = 199; the result is capped at 255, and fully transparent pixels become
            // 0.
            auto channel = [&](int shift) { return alpha ? std::min(255, int((b >> shift) & 0xFF) * 255 / alpha) : 0; };
            image.setPixel(x, y, qRgba(channel(16), channel(8), channel(0), alpha));
        }
    // Over a light checkerboard, as colour swatches show opacity: a skin's dark glyphs stay
    // visible in the dark theme.
    QImage shown(image.size(), QImage::Format_ARGB32);
    {
        QPainter painter(&shown);
        painter.fillRect(shown.rect(), Qt::white);
        // Draws 4-pixel grey squares every 8 pixels, shifting odd rows of squares by 4, which
        // makes a checkerboard.
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = (y / 4 % 2) * 4; x < shown.width(); x += 8)
                painter.fillRect(x, y, 4, 4, QColor(224, 224, 224));
        painter.drawImage(0, 0, image);
    }
    button->setIcon(QIcon(QPixmap::fromImage(shown)));
    // The icon is shown at the glyph's own pixel size.
    button->setIconSize(QSize(mask.Width, mask.Height));
}

// ---------------------------------------------------------------------------- PropertyView

skin_format::SkinDocument* SectionPages::document() { return m_form.document(); }

std::string SectionPages::currentSection() { return m_form.CurrentSection().toStdString(); }

// Returns a reference, so the table can change the form's state in place.
int& SectionPages::state() { return m_form.State(); }

void SectionPages::setSkinChanged() { m_form.SkinChanged(true); }

void SectionPages::updateSection(bool checkErrors, bool touchPreviewManager) {
    m_form.UpdateSection(checkErrors, touchPreviewManager);
}

EditorContent SectionPages::content(const TssProperty& p) {
    EditorContent c;
    // The stored value is the default text; editor kinds below overwrite it where they hold text.
    c.text = p.Value;
    QWidget* e = m_widgets[std::size_t(p.ID)].editor;
    switch (p.EditorType) {
    case core::etComboEdit:
    case core::etEdit:
    case core::etGlowEdit:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(e))
            c.text = memo->toPlainText().toStdString();
        else
            c.text = static_cast<QLineEdit*>(e)->text().toStdString();
        break;
    case core::etColorBox: c.colour = static_cast<ColorBox*>(e)->colour(); break;
    case core::etSpinEdit:
        if (auto* spin = qobject_cast<QSpinBox*>(e)) {
            c.number = spin->value();
            c.text = std::to_string(c.number);
        } else if (auto* real = qobject_cast<QDoubleSpinBox*>(e)) {
            // QString::number writes the shortest form, so 10.0 becomes "10".
            c.text = QString::number(real->value()).toStdString(); // "10", "10.5": as written
        }
        break;
    case core::etSpin: c.number = static_cast<QSpinBox*>(e)->value(); break;
    case core::etCheckBox: {
        const Qt::CheckState s = static_cast<QCheckBox*>(e)->checkState();
        // A partially checked box gives no value; show maps nullopt back to the partial state.
        c.checked = s == Qt::PartiallyChecked ? std::nullopt : std::optional<bool>(s == Qt::Checked);
        break;
    }
    case core::etRadioGroupBox:
        if (auto* buttons = e->findChild<QButtonGroup*>())
            c.number = std::max(0, buttons->checkedId());
        break;
    case core::etGlyph: c.checked = static_cast<QToolButton*>(e)->isChecked(); break;
    case core::etTrackBar: c.number = static_cast<QSlider*>(e)->value(); break;
    case core::etPanel: break;
    case core::etGroupBox: c.checked = static_cast<CheckGroupBox*>(e)->check()->isChecked(); break;
    case core::etComboBox: c.number = static_cast<QComboBox*>(e)->currentIndex(); break;
    }
    return c;
}

void SectionPages::show(const TssProperty& p, const EditorContent& c) {
    QWidget* e = m_widgets[std::size_t(p.ID)].editor;
    // Signals are blocked while the editor is set, so showing a value does not reach AChange and
    // store it again.
    const QSignalBlocker block(e);
    switch (p.EditorType) {
    case core::etComboEdit:
    case core::etEdit:
    case core::etGlowEdit:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(e))
            memo->setPlainText(qs(c.text));
        else
            static_cast<QLineEdit*>(e)->setText(qs(c.text));
        break;
    case core::etColorBox: static_cast<ColorBox*>(e)->setColour(c.colour); break;
    case core::etSpinEdit:
        if (auto* spin = qobject_cast<QSpinBox*>(e))
            spin->setValue(c.number);
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(e))
            real->setValue(skin_format::parseVersionNumber(c.text).value_or(0));
        break;
    case core::etSpin: static_cast<QSpinBox*>(e)->setValue(c.number); break;
    case core::etCheckBox:
        static_cast<QCheckBox*>(e)->setCheckState(!c.checked ? Qt::PartiallyChecked
                                                  : *c.checked ? Qt::Checked
                                                               : Qt::Unchecked);
        break;
    case core::etRadioGroupBox:
        if (auto* buttons = e->findChild<QButtonGroup*>()) {
            const QSignalBlocker blockGroup(buttons);
            // A number with no matching button leaves the group unchanged.
            if (QAbstractButton* button = buttons->button(c.number))
                button->setChecked(true);
        }
        break;
    case core::etGlyph: {
        auto* button = static_cast<QToolButton*>(e);
        button->setCheckable(true);
        button->setChecked(c.checked.value_or(false));
        // The picture is repainted for the current scale, which also refreshes m_glyphFromScale
        // for enableClear.
        paintGlyph(p.ID);
        break;
    }
    case core::etTrackBar: static_cast<QSlider*>(e)->setValue(c.number); break;
    case core::etPanel: static_cast<PreviewPanel*>(e)->invalidate(); break;
    case core::etGroupBox: {
        QCheckBox* check = static_cast<CheckGroupBox*>(e)->check();
        const QSignalBlocker blockCheck(check);
        check->setChecked(c.checked.value_or(false));
        break;
    }
    case core::etComboBox: static_cast<QComboBox*>(e)->setCurrentIndex(c.number); break;
    }
}

void SectionPages::showLabel(const TssProperty& p, const std::string& text) {
    if (QLabel* label = m_widgets[std::size_t(p.ID)].label)
        label->setText(qs(text));
}

void SectionPages::enableClear(const TssProperty& p, bool enabled) {
    if (p.EditorType == core::etGlyph)
        if (const auto shown = m_glyphFromScale.find(p.ID); shown != m_glyphFromScale.end())
            enabled = shown->second;
    if (QToolButton* clear = m_widgets[std::size_t(p.ID)].clear)
        clear->setEnabled(enabled);
}

void SectionPages::panelChanged(const TssProperty& p, bool groupEnabled) {
    QWidget* e = m_widgets[std::size_t(p.ID)].editor;
    static_cast<PreviewPanel*>(e)->invalidate();
    if (!p.Data)
        return;
    // A gradient that blends its own opacity leaves no share to set.
    if (QWidget* group = e->parentWidget()) {
        for (QSlider* slider : group->findChildren<QSlider*>())
            slider->setEnabled(groupEnabled);
        for (QLabel* label : group->findChildren<QLabel*>())
            label->setEnabled(groupEnabled);
    }
}

void SectionPages::statesStored(int position) { m_form.showStatePages(position); }

void SectionPages::enablePressedPage(bool enabled) {
    for (int i = 1; i < m_table.size(); ++i) {
        const TssProperty& p = m_table[i];
        // The USESTATE2 row stays enabled, so the pressed page can be turned back on.
        if (p.Row->page != core::pages::Pressed || p.Row->key == "USESTATE2")
            continue;
        const RowWidgets& w = m_widgets[std::size_t(i)];
        for (QWidget* widget : std::initializer_list<QWidget*>{w.editor, w.caption, w.label, w.choose})
            if (widget)
                widget->setEnabled(enabled);
    }
}

} // namespace skin_editor::ui
