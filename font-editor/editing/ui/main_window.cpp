/*
 * Builds all the toolbars, the right-hand panel and the bottom metric fields in code, and routes
 * every button click through one QButtonGroup to sbClick by integer tag. The font lives in a
 * FontStore shared with a GlyphEditor. The window follows the editor's onChanged callback, reloads
 * its panels through showGlyph and refreshForFont, and keeps the file state (current path, file
 * known, modified, save enabled) consistent across open, import, new and save. Keys are caught by
 * an application-wide event filter before any control sees them. Any action that replaces the font
 * first passes mayDropFont, which packs the current glyph and may ask to save.
 */
#include "font-editor/editing/ui/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "common/data_files.h"
#include "font-editor/accessories/about_box.h"
#include "font-editor/accessories/code_preview_box.h"
#include "font-editor/accessories/font_preview_window.h"
#include "font-editor/accessories/glyph_picker.h"
#include "font-editor/accessories/help_file.h"
#include "font-editor/accessories/icons.h"
#include "font-editor/accessories/screen_magnifier.h"
#include "font-editor/accessories/theme.h"
#include "font-editor/dialogs/font_file_dialog.h"
#include "font-editor/dialogs/font_new_dialog.h"
#include "font-editor/dialogs/installed_font_dialog.h"
#include "font-editor/dialogs/picture_import_dialog.h"
#include "font-editor/editing/button_tags.h"
#include "font-editor/editing/font_files.h"
#include "font-editor/editing/ui/grid_panel.h"
#include "font-editor/editing/ui/metric_spin_box.h"
#include "font-editor/import/font_faces.h"
#include "font-editor/import/new_font.h"
#include "font-editor/model/classic_font_file.h"

namespace font_editor::editing {

namespace {

// The first entry stays the default; BDF fonts are a second choice.
// The keys of the tools and of the two buttons below them, as their hints show them.
const std::pair<int, const char*> kToolKeys[] = {
    {button::Select, "S"},          {button::Dot, "D"},     {button::Line, "L"},
    {button::Rectangle, "R"},       {button::FilledRectangle, "Shift+R"},
    {button::Ellipse, "E"},         {button::FilledEllipse, "Shift+E"},
    {button::Fill, "F"},            {button::Erase, "X"},   {button::Invert, "I"},
    {button::SwapColours, "C"},
};

// Qt file-dialog filter syntax: entries separated by ";;", each a label followed by its
// space-separated patterns in parentheses.
constexpr const char* kFilterOpen = "Adafruit GFX Font(*.h;*.c) (*.h *.c);;BDF font(*.bdf) (*.bdf *.BDF)";

// Settings keep colours with red in the low byte and blue in the third: 0x00FF8040 gives red 0x40,
// green 0x80, blue 0xFF.
QColor fromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// copy() detaches the QImage from the editor's buffer, so a pixmap made from it stays valid after
// the editor repaints or resizes its view image.
QImage toQImage(const Image32& image) {
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  image.width * 4, QImage::Format_ARGB32)
        .copy();
}

// The arg call pads to two lowercase digits; toUpper also turns the prefix into "0X", which
// replace turns back. Code 74 gives "0x4a", then "0X4A", then "0x4A".
QString hexCode(int code) { return QString("0x%1").arg(code, 2, 16, QChar('0')).toUpper().replace("0X", "0x"); }

} // namespace

// The order of steps matters: the editor needs the store, buildUi reads the cell size loaded from
// settings, applyLanguage needs both the buttons and the texts, and createAccessoryWindows needs
// the texts and the classic table.
TfrmMain::TfrmMain(std::filesystem::path settingsPath, std::unique_ptr<MainWindowQuestions> questions, QWidget* parent)
    : QMainWindow(parent), m_store(std::make_unique<model::FontStore>()), m_questions(std::move(questions)) {
    // With no questions object given, real dialogs are used; DialogQuestions keeps a reference to
    // m_texts, which is filled later in this constructor.
    if (!m_questions)
        m_questions = std::make_unique<DialogQuestions>(*this, m_texts);
    setObjectName("frmMain");
    m_editor = std::make_unique<GlyphEditor>(*m_store);
    const std::filesystem::path folder = common::programFolder();
    m_programFolder = QString::fromStdString(folder.string()) + "/";
    // An empty path falls back to the settings file in the program folder.
    m_settingsPath = settingsPath.empty() ? settingsFile(folder) : std::move(settingsPath);

    // 1. settings
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                           : QRect(0, 0, 1024, 768);
    // Loaded with the primary screen's size, or 1024 x 768 when there is no screen.
    m_settings = FerrowSettings::load(m_settingsPath, screen.width(), screen.height(), m_programFolder.toStdString());
    // Set before buildUi, because the zoom slider takes its start value from the editor's cell
    // size.
    m_editor->setCellSize(m_settings.cellSize);
    m_editor->setMargin(m_settings.margin);

    buildUi();
    // 3. language texts
    if (auto file = common::findDataFile("Language.lng", "ferrow"))
        m_texts = model::LanguageTexts::load(*file);
    applyLanguage();
    // 4. a glcdfont.c beside the program replaces the symbol table
    m_classicTable = model::classicFontTableAtStart(common::findDataFile("glcdfont.c", "ferrow"));
    // 6. nothing to edit yet
    setEditingEnabled(false);
    // sbTheme is checkable, so the saved dark flag shows as its pressed state and applyTheme reads
    // it back from there.
    sbTheme->setChecked(m_settings.dark);
    applyTheme();
    createAccessoryWindows();

    setMinimumSize(525, 515);
    setGeometry(m_settings.left, m_settings.top, m_settings.width, m_settings.height);
    // The same encoding writeSettings stores: 2 maximised, 1 minimised, 0 normal.
    if (m_settings.state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (m_settings.state == 1)
        setWindowState(Qt::WindowMinimized);
    setWindowTitle(title());

    // `layout` is true when the panel's size may have changed; the panel is then resized and
    // centred again. Otherwise a repaint is enough. The glyph view pixmap is rebuilt on every
    // change.
    m_editor->onChanged = [this](bool layout) {
        if (layout) {
            pnMainImg->relayout();
            centrePanel();
        } else {
            pnMainImg->update();
        }
        iGlyph->setPixmap(QPixmap::fromImage(toQImage(m_editor->viewImage())));
        // An open preview follows the font: the pixels on the canvas go into the store
        // first, as the preview button does, and the preview draws at its own pace.
        if (frmView && frmView->isVisible()) {
            // The canvas pixels go into the store before the preview rereads the font, as the
            // Preview button does.
            m_store->pack(m_store->currentGlyph);
            frmView->fontChanged();
        }
    };

    // 9. clipboard watch
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmMain::clipboardChanged);
    // Called once at start, so Paste reflects a clipboard that already held glyph data before the
    // window opened.
    clipboardChanged();
    // Installed on the whole application so keys reach eventFilter before any focused control; the
    // destructor removes it.
    qApp->installEventFilter(this);
    setAcceptDrops(true);
}

TfrmMain::~TfrmMain() { qApp->removeEventFilter(this); }

QString TfrmMain::title() const {
    QString text = " Ferrow  ";
    if (m_store->kind != model::FontKind::None)
        text += QString::fromStdString(m_store->font.name);
    return text;
}

// Each button is stored in m_byTag and in the group under its tag, so clicks reach sbClick as that
// tag and buttonByTag finds it. NoFocus keeps keyboard focus off the buttons.
QToolButton* TfrmMain::makeButton(const char* name, int tag, bool checkable) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setProperty("tag", tag);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(40, 40);
    b->setFocusPolicy(Qt::NoFocus);
    m_byTag[tag] = b;
    m_buttons->addButton(b, tag);
    return b;
}

QAbstractButton* TfrmMain::buttonByTag(int tag) const {
    auto it = m_byTag.find(tag);
    // nullptr for a tag no button was made with.
    return it == m_byTag.end() ? nullptr : it->second;
}

void TfrmMain::buildUi() {
    m_buttons = new QButtonGroup(this);
    // Not exclusive: chooseTool keeps at most one tool down itself. The group also holds non-tool
    // checkables such as Theme, Grid and Magnifier, and an exclusive group would not let a second
    // click raise a tool.
    m_buttons->setExclusive(false);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // top tool bar
    auto* top = new QWidget(central);
    top->setObjectName("tbTop");
    top->setFixedHeight(44);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(2, 2, 2, 2);
    topRow->setSpacing(1);
    auto separator = [&] {
        auto* line = new QFrame(top);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        topRow->addWidget(line);
    };
    sbNew = makeButton("sbNew", button::New);
    sbOpen = makeButton("sbOpen", button::Open);
    mnRecent = new QMenu(sbOpen);
    mnRecent->setObjectName("mnRecent");
    sbOpen->setMenu(mnRecent);
    sbOpen->setPopupMode(QToolButton::MenuButtonPopup);
    sbOpen->setFixedSize(52, 40);
    // The menu is rebuilt each time it opens, so it always lists the current recent files.
    connect(mnRecent, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    sbOpenTTF = makeButton("sbOpenTTF", button::ImportFontFile);
    sbImpTTF = makeButton("sbImpTTF", button::ImportInstalledFont);
    sbImpBmp = makeButton("sbImpBmp", button::ImportPicture);
    sbSave = makeButton("sbSave", button::Save);
    sbSaveAs = makeButton("sbSaveAs", button::SaveAs);
    sbRestore = makeButton("sbRestore", button::Undo);
    sbRedo = makeButton("sbRedo", button::Redo);
    sbCopy = makeButton("sbCopy", button::Copy);
    sbPaste = makeButton("sbPaste", button::Paste);
    sbOption = makeButton("sbOption", button::FontOptions);
    sbHelp = makeButton("sbHelp", button::Help);
    sbAbout = makeButton("sbAbout", button::About);
    sbTheme = makeButton("sbTheme", button::Theme, true);
    sbExit = makeButton("sbExit", button::Exit);
    for (QWidget* w : {static_cast<QWidget*>(sbNew), static_cast<QWidget*>(sbOpen), static_cast<QWidget*>(sbOpenTTF),
                       static_cast<QWidget*>(sbImpTTF), static_cast<QWidget*>(sbImpBmp)})
        topRow->addWidget(w);
    separator();
    topRow->addWidget(sbSave);
    topRow->addWidget(sbSaveAs);
    separator();
    topRow->addWidget(sbRestore);
    topRow->addWidget(sbRedo);
    topRow->addWidget(sbCopy);
    topRow->addWidget(sbPaste);
    separator();
    for (QWidget* w : {static_cast<QWidget*>(sbOption), static_cast<QWidget*>(sbHelp), static_cast<QWidget*>(sbAbout),
                       static_cast<QWidget*>(sbTheme)})
        topRow->addWidget(w);
    separator();
    topRow->addWidget(sbExit);
    topRow->addStretch(1);
    outer->addWidget(top);

    auto* middle = new QHBoxLayout();
    middle->setSpacing(0);
    outer->addLayout(middle, 1);

    // left tool bar
    auto* left = new QWidget(central);
    left->setObjectName("tbLeft");
    left->setFixedWidth(44);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(2, 2, 2, 2);
    leftColumn->setSpacing(1);
    sbSel = makeButton("sbSel", button::Select, true);
    sbDot = makeButton("sbDot", button::Dot, true);
    sbLine = makeButton("sbLine", button::Line, true);
    sbRect = makeButton("sbRect", button::Rectangle, true);
    sbFRect = makeButton("sbFRect", button::FilledRectangle, true);
    sbEllipse = makeButton("sbEllipse", button::Ellipse, true);
    sbFEllipse = makeButton("sbFEllipse", button::FilledEllipse, true);
    sbFill = makeButton("sbFill", button::Fill, true);
    sbErase = makeButton("sbErase", button::Erase, true);
    sbInvert = makeButton("sbInvert", button::Invert);
    sbColor = makeButton("sbColor", button::SwapColours, true);
    for (QWidget* w : {static_cast<QWidget*>(sbSel), static_cast<QWidget*>(sbDot), static_cast<QWidget*>(sbLine),
                       static_cast<QWidget*>(sbRect), static_cast<QWidget*>(sbFRect), static_cast<QWidget*>(sbEllipse),
                       static_cast<QWidget*>(sbFEllipse), static_cast<QWidget*>(sbFill), static_cast<QWidget*>(sbErase),
                       static_cast<QWidget*>(sbInvert), static_cast<QWidget*>(sbColor)})
        leftColumn->addWidget(w);
    leftColumn->addStretch(1);
    middle->addWidget(left);

    // centre: the scroll box with the grid panel
    stbBox = new QScrollArea(central);
    stbBox->setObjectName("stbBox");
    // The panel keeps the size relayout gives it; centrePanel sizes the holder around it instead
    // of the scroll area resizing the content.
    stbBox->setWidgetResizable(false);
    stbBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stbBox->viewport()->setAutoFillBackground(true);
    auto* canvasHolder = new QWidget();
    canvasHolder->setObjectName("stbBoxContent");
    // The panel is a child of the holder, so centrePanel can move it inside a holder at least as
    // large as the viewport.
    pnMainImg = new GridPanel(*m_editor, *stbBox, canvasHolder);
    stbBox->setWidget(canvasHolder);
    // Wheel events on the viewport come to eventFilter, which turns them into zoom or paced
    // scrolling.
    stbBox->viewport()->installEventFilter(this);
    middle->addWidget(stbBox, 1);

    // right panel
    auto* right = new QWidget(central);
    right->setObjectName("pnRight");
    right->setFixedWidth(115);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(4, 4, 4, 4);
    rightColumn->setSpacing(4);
    iGlyph = new QLabel(right);
    iGlyph->setObjectName("iGlyph");
    iGlyph->setFixedSize(100, 100);
    rightColumn->addWidget(iGlyph, 0, Qt::AlignHCenter);

    gbGliph = new QGroupBox(right);
    gbGliph->setObjectName("gbGliph");
    auto* glyphGrid = new QGridLayout(gbGliph);
    glyphGrid->setContentsMargins(3, 3, 3, 3);
    glyphGrid->setSpacing(1);
    iSym = new QLabel(gbGliph);
    iSym->setObjectName("iSym");
    iSym->setFixedSize(16, 22);
    lbHex = new QLabel("0x00", gbGliph);
    lbHex->setObjectName("lbHex");
    sbLast = makeButton("sbLast", button::PreviousGlyph);
    sbNext = makeButton("sbNext", button::NextGlyph);
    sbChoice = makeButton("sbChoice", button::ChooseGlyph);
    for (QToolButton* b : {sbLast, sbNext, sbChoice}) {
        b->setFixedSize(28, 28);
        b->setIconSize(QSize(24, 24));
    }
    glyphGrid->addWidget(iSym, 0, 0);
    glyphGrid->addWidget(lbHex, 0, 1, 1, 2);
    glyphGrid->addWidget(sbLast, 1, 0);
    glyphGrid->addWidget(sbChoice, 1, 1);
    glyphGrid->addWidget(sbNext, 1, 2);
    rightColumn->addWidget(gbGliph);

    gbView = new QGroupBox(right);
    gbView->setObjectName("gbView");
    auto* viewGrid = new QGridLayout(gbView);
    viewGrid->setContentsMargins(3, 3, 3, 3);
    viewGrid->setSpacing(1);
    sbMagnify = makeButton("sbMagnify", button::Magnifier, true);
    sbView = makeButton("sbView", button::Preview);
    sbGrid = makeButton("sbGrid", button::Grid, true);
    for (QToolButton* b : {sbMagnify, sbView, sbGrid}) {
        b->setFixedSize(28, 28);
        b->setIconSize(QSize(24, 24));
    }
    sbGrid->setChecked(true);
    tbDS = new QSlider(Qt::Horizontal, gbView);
    tbDS->setObjectName("tbDS");
    // Cell sizes from 2 to 18 pixels in steps of 2, matching the scale label below.
    tbDS->setRange(2, 18);
    tbDS->setTickInterval(2);
    tbDS->setSingleStep(2);
    tbDS->setPageStep(2);
    tbDS->setTickPosition(QSlider::TicksBelow);
    tbDS->setFocusPolicy(Qt::NoFocus);
    tbDS->setValue(m_editor->cellSize());
    // The slider's mouse release is caught in eventFilter, where the zoom is applied.
    tbDS->installEventFilter(this);
    lbScale = new QLabel("2     6    10    14   18", gbView);
    lbScale->setObjectName("lbScale");
    QFont small = lbScale->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    lbScale->setFont(small);
    viewGrid->addWidget(sbMagnify, 0, 0);
    viewGrid->addWidget(sbView, 0, 1);
    viewGrid->addWidget(sbGrid, 0, 2);
    viewGrid->addWidget(tbDS, 1, 0, 1, 3);
    viewGrid->addWidget(lbScale, 2, 0, 1, 3);
    sbFit = makeButton("sbFit", button::FitZoom);
    sbFit->setText("Fit");
    sbFit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbFit->setFixedSize(84, 22);
    viewGrid->addWidget(sbFit, 3, 0, 1, 3, Qt::AlignHCenter);
    rightColumn->addWidget(gbView);

    gbJoy = new QGroupBox(right);
    gbJoy->setObjectName("gbJoy");
    auto* joyGrid = new QGridLayout(gbJoy);
    joyGrid->setContentsMargins(3, 3, 3, 3);
    joyGrid->setSpacing(1);
    cbLeft = makeButton("cbLeft", button::ShiftLeft);
    sbRight = makeButton("sbRight", button::ShiftRight);
    sbUp = makeButton("sbUp", button::ShiftUp);
    sbDown = makeButton("sbDown", button::ShiftDown);
    for (QToolButton* b : {cbLeft, sbRight, sbUp, sbDown}) {
        b->setFixedSize(28, 28);
        b->setIconSize(QSize(24, 24));
    }
    joyGrid->addWidget(sbUp, 0, 1);
    joyGrid->addWidget(cbLeft, 1, 0);
    joyGrid->addWidget(sbRight, 1, 2);
    joyGrid->addWidget(sbDown, 2, 1);
    lbX = new QLabel("X", gbJoy);
    lbY = new QLabel("Y", gbJoy);
    seX = new QLineEdit("0", gbJoy);
    seY = new QLineEdit("0", gbJoy);
    seX->setObjectName("seX");
    seY->setObjectName("seY");
    for (QLineEdit* e : {seX, seY}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(30);
        e->setAlignment(Qt::AlignRight);
    }
    auto* counters = new QHBoxLayout();
    counters->setSpacing(2);
    counters->addWidget(lbX);
    counters->addWidget(seX);
    counters->addWidget(lbY);
    counters->addWidget(seY);
    joyGrid->addLayout(counters, 3, 0, 1, 3);
    rightColumn->addWidget(gbJoy);
    rightColumn->addStretch(1);
    middle->addWidget(right);

    // bottom bar
    auto* bottom = new QWidget(central);
    bottom->setObjectName("tbBottom");
    bottom->setFixedHeight(52);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(4, 2, 4, 2);
    bottomRow->setSpacing(6);
    // Builds one captioned metric field. Both callbacks go to the editor, then every field rereads
    // its value from the editor so any value it changed shows, and focus moves to cbDefocus so the
    // field stops taking keys.
    auto metricField = [&](const char* name, Metric metric, QLabel*& caption, MetricSpinBox*& field) {
        auto* column = new QVBoxLayout();
        column->setSpacing(0);
        caption = new QLabel(bottom);
        field = new MetricSpinBox(metric, bottom);
        field->setObjectName(name);
        // The tag property is the metric's number, like the button tags.
        field->setProperty("tag", int(metric));
        field->setFixedWidth(62);
        field->onStep = [this](Metric m, int delta) {
            m_editor->metricStep(m, delta);
            updateMetricFields();
            updateButtons();
            cbDefocus->setFocus();
        };
        field->onSet = [this](Metric m, int value) {
            m_editor->setMetric(m, value);
            updateMetricFields();
            updateButtons();
            cbDefocus->setFocus();
        };
        column->addWidget(caption);
        column->addWidget(field);
        bottomRow->addLayout(column);
    };
    metricField("spRows", Metric::Rows, lbRows, spRows);
    metricField("spCols", Metric::Columns, lbCols, spCols);
    metricField("spXOff", Metric::XOffset, lbXOff, spXOff);
    metricField("spYOff", Metric::YOffset, lbYOff, spYOff);
    metricField("spXAdv", Metric::Advance, lbXAdv, spXAdv);
    sbDisable = makeButton("sbDisable", button::DisableGlyph);
    sbDisable->setFixedSize(36, 36);
    sbDisable->setIconSize(QSize(24, 24));
    lbDis = new QLabel(bottom);
    lbDis->setObjectName("lbDis");
    auto* disableColumn = new QVBoxLayout();
    disableColumn->setSpacing(0);
    disableColumn->addWidget(lbDis);
    disableColumn->addWidget(sbDisable);
    bottomRow->addLayout(disableColumn);
    bottomRow->addStretch(1);
    sbXY = new QLineEdit(QString::fromStdString(m_editor->coordinatesText()), bottom);
    sbXY->setObjectName("sbXY");
    sbXY->setReadOnly(true);
    sbXY->setFocusPolicy(Qt::NoFocus);
    sbXY->setFixedWidth(60);
    sbXY->setCursor(Qt::ArrowCursor);
    bottomRow->addWidget(sbXY);
    outer->addWidget(bottom);

    // A zero-sized focus sink: with StrongFocus it can hold keyboard focus, so no visible control
    // receives typed keys.
    cbDefocus = new QWidget(central);
    cbDefocus->setObjectName("cbDefocus");
    cbDefocus->setFixedSize(0, 0);
    cbDefocus->setFocusPolicy(Qt::StrongFocus);

    setCentralWidget(central);
    // idClicked passes the tag the button was added with, which is the switch value in sbClick.
    connect(m_buttons, &QButtonGroup::idClicked, this, &TfrmMain::sbClick);
    connect(pnMainImg, &GridPanel::coordinatesChanged, sbXY, &QLineEdit::setText);
    // After a stroke or a selection change the undo, save and shift counters and the metrics may
    // all have changed.
    connect(pnMainImg, &GridPanel::edited, this, [this] {
        updateButtons();
        updateMetricFields();
    });
    pnMainImg->setSelectionCursor(accessories::toolCursor(12));
}

void TfrmMain::applyLanguage() {
    // Only tags in kFirst..kLast get hint texts from the language file.
    for (const auto& [tag, button] : m_byTag)
        if (tag >= button::kFirst && tag <= button::kLast)
            button->setToolTip(QString::fromStdString(m_texts.text("Hint", tag)));
    tbDS->setToolTip(QString::fromStdString(m_texts.text("Hint", button::kZoomSliderHint)) +
                     " (Ctrl+wheel over the grid)");
    // The tools' keys, shown in their hints.
    for (const auto& [tag, key] : kToolKeys)
        if (QAbstractButton* b = buttonByTag(tag))
            b->setToolTip(b->toolTip().trimmed() + " (" + key + ")");
    sbRestore->setToolTip(sbRestore->toolTip().trimmed() + " (Ctrl+Z)");
    sbRedo->setToolTip("Redo (Ctrl+Y, Ctrl+Shift+Z)");
    sbFit->setToolTip("Zoom so that the whole grid fits (Ctrl+0)");
    sbOpen->setToolTip(sbOpen->toolTip().trimmed() + " (Ctrl+O); the arrow lists the recent files");
    QLabel* captions[] = {lbRows, lbCols, lbXOff, lbYOff, lbXAdv};
    // Captions 1 to 5 follow the Metric numbering, the same one updateMetricFields uses.
    for (int tag = 1; tag <= 5; ++tag)
        captions[tag - 1]->setText(QString::fromStdString(m_texts.text("SpinEdit", tag)));
    gbGliph->setTitle(QString::fromStdString(m_texts.text("GroupBox", 1)));
    gbView->setTitle(QString::fromStdString(m_texts.text("GroupBox", 2)));
    gbJoy->setTitle(QString::fromStdString(m_texts.text("GroupBox", 3)));
    // Only the first word of the Disable hint serves as the caption.
    lbDis->setText(QString::fromStdString(m_texts.text("Hint", button::DisableGlyph)).section(' ', 0, 0));
}

void TfrmMain::applyTheme() {
    const bool dark = sbTheme->isChecked();
    accessories::applyTheme(*qApp, dark);
    m_symbolInk = accessories::symbolInk(dark);
    m_symbolPaper = accessories::symbolPaper(dark);
    QPalette p = stbBox->viewport()->palette();
    // The scroll area's background comes from settings, in their BGR layout, for the chosen theme.
    p.setColor(QPalette::Window, fromBgr(dark ? m_settings.colorDark : m_settings.colorLight));
    stbBox->viewport()->setPalette(p);
    stbBox->widget()->setPalette(p);
    stbBox->widget()->setAutoFillBackground(true);
    for (const auto& [tag, button] : m_byTag)
        button->setIcon(accessories::buttonIcon(tag, dark, tag == button::SwapColours && button->isChecked()));
    // The code symbol is redrawn with the new ink and paper colours.
    updateGlyphPanel();
    // frmView is still null during the constructor's call, since the accessory windows are created
    // after it.
    if (frmView)
        frmView->setSymbolColours(m_symbolInk, m_symbolPaper);
}

void TfrmMain::setEditingEnabled(bool enabled) {
    for (const auto& [tag, button] : m_byTag)
        if (tag >= button::kFirst && tag <= button::kLastEditing)
            button->setEnabled(enabled);
    // The metric fields and Disable open only when editing is on and the editor has not locked the
    // metrics; the labels and group boxes below follow `enabled` alone.
    const bool metricsOpen = enabled && !m_editor->metricsLocked();
    for (QWidget* w : {static_cast<QWidget*>(spRows), static_cast<QWidget*>(spCols), static_cast<QWidget*>(spXOff),
                       static_cast<QWidget*>(spYOff), static_cast<QWidget*>(spXAdv), static_cast<QWidget*>(sbDisable),
                       static_cast<QWidget*>(lbDis)})
        w->setEnabled(metricsOpen);
    for (QWidget* w : {static_cast<QWidget*>(lbRows), static_cast<QWidget*>(lbCols), static_cast<QWidget*>(lbXOff),
                       static_cast<QWidget*>(lbYOff), static_cast<QWidget*>(lbXAdv), static_cast<QWidget*>(seX),
                       static_cast<QWidget*>(seY), static_cast<QWidget*>(gbGliph), static_cast<QWidget*>(gbView),
                       static_cast<QWidget*>(gbJoy), static_cast<QWidget*>(tbDS), static_cast<QWidget*>(sbXY)})
        w->setEnabled(enabled);
    // With nothing to edit the grid panel is hidden rather than showing an empty box.
    pnMainImg->setVisible(enabled);
    updateButtons();
}

void TfrmMain::updateButtons() {
    sbSave->setEnabled(m_editor->saveEnabled());
    sbRestore->setEnabled(m_editor->canRestore());
    sbRedo->setEnabled(m_editor->canRedo());
    seX->setText(QString::number(m_editor->shiftX()));
    seY->setText(QString::number(m_editor->shiftY()));
}

void TfrmMain::updateGlyphPanel() {
    // Guards against a call made before buildUi has created the glyph panel.
    if (!iSym)
        return;
    const QImage image = accessories::codeSymbolImage(m_store->currentGlyph, m_classicTable, m_symbolInk, m_symbolPaper);
    iSym->setPixmap(QPixmap::fromImage(image));
    lbHex->setText(hexCode(m_store->currentGlyph));
}

void TfrmMain::updateMetricFields() {
    MetricSpinBox* fields[] = {spRows, spCols, spXOff, spYOff, spXAdv};
    for (int tag = 1; tag <= 5; ++tag) {
        // Keeps setValue from emitting the field's signals while values are loaded from the
        // editor.
        QSignalBlocker block(fields[tag - 1]);
        fields[tag - 1]->setValue(m_editor->metricValue(static_cast<Metric>(tag)));
    }
}

// The editor loads the glyph first; relayout then sizes the panel before centrePanel reads that
// size.
void TfrmMain::showGlyph() {
    m_editor->showGlyph();
    updateGlyphPanel();
    updateMetricFields();
    updateButtons();
    pnMainImg->setToolCursor(accessories::toolCursor(static_cast<int>(m_editor->tool())));
    pnMainImg->relayout();
    centrePanel();
    iGlyph->setPixmap(QPixmap::fromImage(toQImage(m_editor->viewImage())));
}

void TfrmMain::refreshForFont() {
    setEditingEnabled(true);
    setWindowTitle(title());
    showGlyph();
}

// The holder is made at least as large as the viewport on each axis, so a small panel can sit in
// the middle, and the panel is placed at the offsets centredOffset gives.
void TfrmMain::centrePanel() {
    const QSize view = stbBox->viewport()->size();
    const QSize panel = pnMainImg->size();
    QWidget* holder = stbBox->widget();
    holder->resize(std::max(view.width(), panel.width()), std::max(view.height(), panel.height()));
    pnMainImg->move(centredOffset(view.width(), panel.width()), centredOffset(view.height(), panel.height()));
}

void TfrmMain::showError(const QString& text) {
    // The last error text is kept as well as shown.
    m_errorText = text;
    m_questions->showError(text);
}

void TfrmMain::chooseTool(int tag) {
    // The click has already toggled the pressed button. Every other tool button is raised; if this
    // one is now down its tool is chosen, and if a second click raised it the editor keeps its
    // tool. The cursor always follows the editor's tool.
    QAbstractButton* pressed = buttonByTag(tag);
    // One group: at most one down, a second click raises it and keeps the tool.
    for (int t = button::kFirst; t <= button::kLastTool; ++t)
        if (t != tag)
            buttonByTag(t)->setChecked(false);
    if (pressed->isChecked())
        m_editor->setTool(static_cast<ToolId>(tag));
    pnMainImg->setToolCursor(accessories::toolCursor(static_cast<int>(m_editor->tool())));
}

// Every branch ends with the buttons' states refreshed and focus moved back to the focus sink.
void TfrmMain::sbClick(int tag) {
    switch (tag) {
    case button::Select: case button::Dot: case button::Line: case button::Rectangle: case button::FilledRectangle:
    case button::Ellipse: case button::FilledEllipse: case button::Fill: case button::Erase:
        chooseTool(tag);
        break;
    case button::Invert: m_editor->invert(); break;
    case button::SwapColours:
        m_editor->setColoursSwapped(sbColor->isChecked());
        sbColor->setIcon(accessories::buttonIcon(button::SwapColours, sbTheme->isChecked(), sbColor->isChecked()));
        break;
    // Each change of glyph reloads the panels through showGlyph.
    case button::PreviousGlyph: m_editor->previousGlyph(); showGlyph(); break;
    case button::NextGlyph: m_editor->nextGlyph(); showGlyph(); break;
    case button::ChooseGlyph: pickGlyph(); break;
    case button::Magnifier: toggleMagnifier(sbMagnify->isChecked()); break;
    case button::Preview:
        // The canvas is packed first so the preview shows the glyph as drawn.
        m_store->pack(m_store->currentGlyph);
        frmView->setSymbolColours(m_symbolInk, m_symbolPaper);
        frmView->showPreview();
        break;
    case button::Grid: m_editor->setGrid(sbGrid->isChecked()); break;
    case button::ShiftLeft: m_editor->shift(ShiftDirection::Left); break;
    case button::ShiftRight: m_editor->shift(ShiftDirection::Right); break;
    case button::ShiftUp: m_editor->shift(ShiftDirection::Up); break;
    case button::ShiftDown: m_editor->shift(ShiftDirection::Down); break;
    // Disabling changes the glyph's metrics, so the fields are reread.
    case button::DisableGlyph: m_editor->disableGlyph(); updateMetricFields(); break;
    case button::SaveAs: saveAsDialog(); break;
    case button::Copy: copyToClipboard(); break;
    case button::FontOptions: fontOptions(); break;
    case button::Save: saveFile(); break;
    // Undo and redo can restore another glyph or its metrics, so the whole glyph view is reloaded.
    case button::Undo: m_editor->restore(); showGlyph(); break;
    case button::Redo: m_editor->redo(); showGlyph(); break;
    case button::FitZoom: fitZoom(); break;
    case button::Paste: pasteFromClipboard(); break;
    case button::New: newFont(); break;
    // Open, and each import below, first passes mayDropFont, which may ask to save or cancel.
    case button::Open: if (mayDropFont()) openDialog(); break;
    case button::ImportFontFile:
        if (mayDropFont())
            loadFontFile(m_questions->openPath(QString::fromStdString(m_settings.lastDirOpen),
                                               "All supported fonts(*.otf;*.ttf) (*.otf *.ttf *.OTF *.TTF);;"
                                               "Bitmap fonts(*.bdf;*.pcf) (*.bdf *.pcf *.pcf.gz *.BDF *.PCF)"));
        break;
    case button::ImportInstalledFont: importInstalledFont(); break;
    case button::ImportPicture:
        if (mayDropFont())
            loadPicture(m_questions->openPath(QString::fromStdString(m_settings.lastDirOpen),
                                              dialogs::TfrmBmpImp::openFilter()));
        break;
    case button::Help: showHelp(); break;
    case button::About: showAbout(); break;
    case button::Theme: applyTheme(); break;
    case button::Exit: close(); break;
    default: break;
    }
    updateButtons();
    if (cbDefocus)
        cbDefocus->setFocus();
}

// Collects what the dialogs share: pointers into this window's members, and callbacks that reach
// back into it through `this`.
dialogs::DialogContext TfrmMain::dialogContext() {
    dialogs::DialogContext context;
    context.texts = &m_texts;
    context.classicTable = &m_classicTable;
    context.session = &m_session;
    context.symbolInk = m_symbolInk;
    context.symbolPaper = m_symbolPaper;
    context.showError = [this](const QString& text) { showError(text); };
    // The picker takes the current symbol ink before every pick.
    context.pickGlyph = [this] {
        frmSelect->setSymbolInk(m_symbolInk);
        return frmSelect->pick();
    };
    return context;
}

void TfrmMain::createAccessoryWindows() {
    frmSelect = new accessories::TfrmSelect(m_texts, m_classicTable, m_session, this);
    frmView = new accessories::TfrmView(*m_store, m_texts, this);
    frmFontNew = new dialogs::TfrmFontNew(dialogContext(), *m_store, this);
}

// The picker is attached to this store only while it is open and detached after, whether or not a
// glyph was picked.
void TfrmMain::pickGlyph() {
    // Nothing drawn is lost, whichever glyph is shown next.
    m_store->pack(m_store->currentGlyph);
    // The picker works on a copy of the font in the session, and searches only in the font's
    // range.
    m_session.dialogFont = m_store->font;
    m_session.pickerMode = static_cast<int>(import::PickerMode::InRange);
    frmSelect->setSymbolInk(m_symbolInk);
    // Jumping within the font shows its own glyphs; the dialogs' range buttons do not.
    frmSelect->setFont(m_store.get());
    const bool picked = frmSelect->pick();
    frmSelect->setFont(nullptr);
    if (!picked)
        return;
    // goToGlyph moves to the picked code, and showGlyph loads it.
    m_editor->goToGlyph(m_session.pickedCode);
    showGlyph();
}

// prepareNewFont fills the session for the dialog; nothing changes unless the dialog is accepted.
void TfrmMain::newFont() {
    if (!mayDropFont())
        return;
    import::prepareNewFont(m_session, *m_store);
    frmFontNew->setContext(dialogContext());
    if (frmFontNew->exec() != QDialog::Accepted)
        return;
    applyNewFont();
}

// A new font has no file yet: the path is cleared, file known is off and the undo history of the
// old font is dropped.
void TfrmMain::applyNewFont() {
    import::applyNewFont(*m_store, m_session.dialogFont);
    m_editor->setFileKnown(false);
    m_editor->setModified(false);
    m_editor->setSaveEnabled(false);
    m_currentFile.clear();
    m_editor->clearUndo();
    refreshForFont();
}

// The canvas is packed first, so the options apply to the glyph as drawn.
void TfrmMain::fontOptions() {
    m_store->pack(m_store->currentGlyph);
    import::prepareFontOptions(m_session, *m_store);
    frmFontNew->setContext(dialogContext());
    if (frmFontNew->exec() != QDialog::Accepted)
        return;
    applyFontOptions();
}

void TfrmMain::applyFontOptions() {
    // verticalShift is the shift the dialog asked for; effect.currentMoved reports that the
    // current glyph's record moved.
    const import::FontOptionsEffect effect =
        import::applyFontOptions(*m_store, m_session.dialogFont, m_session.verticalShift);
    // An undo step would bring back a record of another glyph, or a yOffset from before
    // the shift.
    if (effect.currentMoved || m_session.verticalShift != 0)
        m_editor->clearUndo();
    // The name, range or metrics changed: closing asks before they are lost.
    m_editor->setModified(true);
    refreshForFont();
}

// Short-circuits in order: an empty path asks nothing, and a refused mayDropFont loads nothing.
bool TfrmMain::importPicture(const QString& path) {
    return !path.isEmpty() && mayDropFont() && loadPicture(path);
}

bool TfrmMain::loadPicture(const QString& path) {
    if (path.isEmpty())
        return false;
    dialogs::TfrmBmpImp dialog(dialogContext(), this);
    // The picture is read before the dialog opens, so an unreadable file shows an error instead of
    // an empty dialog.
    if (const QString error = dialog.loadPicture(path); !error.isEmpty()) {
        showError(error);
        return false;
    }
    // The path becomes the current file only on OK: after Cancel a Save must still
    // write the font's own file, never the picture.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The accepted picture replaces the font in the store.
    dialog.picture().buildFont(*m_store);
    // File known stays off, so mayDropFont asks for a name through Save As instead of saving over
    // the picture.
    m_currentFile = path;
    m_editor->clearUndo();
    m_editor->setModified(false);
    m_editor->setFileKnown(false);
    m_editor->setSaveEnabled(false);
    refreshForFont();
    return true;
}

bool TfrmMain::importInstalledFont() {
    if (!mayDropFont())
        return false;
    // The dialog writes the imported font straight into the store.
    dialogs::TfrmFontImpW dialog(dialogContext(), *m_store, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    fontImported();
    return true;
}

bool TfrmMain::importFontFile(const QString& path) {
    return !path.isEmpty() && mayDropFont() && loadFontFile(path);
}

bool TfrmMain::loadFontFile(const QString& path) {
    if (path.isEmpty())
        return false;
    // The open folder is remembered even when the import is cancelled.
    m_settings.lastDirOpen = QFileInfo(path).absolutePath().toStdString() + "/";
    // The session's face setting takes the name from the path through fontFileName.
    m_session.settings.face = import::fontFileName(path.toStdString());
    dialogs::TfrmFontImpF dialog(dialogContext(), *m_store, path, this);
    // As with pictures, the path becomes the current file only on OK, and with file known
    // off: a Save after Cancel must never write over the font file.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_currentFile = path;
    fontImported();
    return true;
}

void TfrmMain::fontImported() {
    // Every imported font, from a file or installed, becomes a Header font.
    m_store->kind = model::FontKind::Header;
    m_editor->clearUndo();
    m_editor->setModified(false);
    m_editor->setFileKnown(false);
    m_editor->setSaveEnabled(false);
    refreshForFont();
}

bool TfrmMain::openFile(const QString& path) { return mayDropFont() && loadFont(path); }

bool TfrmMain::loadFont(const QString& path) {
    m_settings.lastDirOpen = QFileInfo(path).absolutePath().toStdString() + "/";
    // On failure only the folder has changed: the current path, undo and flags stay as they were.
    const model::ReadResult result = FontFiles(*m_store, m_texts).open(path.toStdString());
    if (!result.ok) {
        showError(QString::fromStdString(result.errorText));
        return false;
    }
    m_currentFile = path;
    remember(path);
    m_editor->clearUndo();
    m_editor->setModified(false);
    // Only a font opened from its own file has file known on, which lets mayDropFont and Ctrl+S
    // save in place.
    m_editor->setFileKnown(true);
    m_editor->setSaveEnabled(false);
    refreshForFont();
    return true;
}

bool TfrmMain::saveFile() {
    // With no current path nothing is written and no message shows; callers treat false as not
    // saved.
    if (m_currentFile.isEmpty())
        return false;
    const model::WriteResult written = FontFiles(*m_store, m_texts).save(m_currentFile.toStdString());
    if (!written.ok()) {
        showError(QString::fromStdString(written.error));
        return false;
    }
    // Save is disabled until the next edit, and the font counts as unmodified.
    m_editor->setSaveEnabled(false);
    m_editor->setModified(false);
    updateButtons();
    // A warning about a save that succeeded goes through the same message path as an error.
    if (!written.warning.empty())
        showError(QString::fromStdString(written.warning));
    return true;
}

// The current path is switched first because saveFile writes to m_currentFile; a failure puts back
// both the path and the file-known flag.
bool TfrmMain::saveFileAs(const QString& path) {
    const QString previous = m_currentFile;
    const bool previousKnown = m_editor->fileKnown();
    m_currentFile = path;
    // The save folder is remembered even when the save fails.
    m_settings.lastDirSave = QFileInfo(path).absolutePath().toStdString() + "/";
    if (!saveFile()) {
        // A failed save leaves the font's file as it was.
        m_currentFile = previous;
        m_editor->setFileKnown(previousKnown);
        return false;
    }
    m_editor->setFileKnown(true);
    remember(path);
    return true;
}

void TfrmMain::openDialog() {
    const QString path = m_questions->openPath(QString::fromStdString(m_settings.lastDirOpen), kFilterOpen);
    if (!path.isEmpty())
        loadFont(path);
}

bool TfrmMain::saveAsDialog() {
    // A font from a file is saved beside it; only a font without one starts in the last save folder.
    const QString folder = m_currentFile.isEmpty() ? QString::fromStdString(m_settings.lastDirSave)
                                                   : QFileInfo(m_currentFile).absolutePath() + "/";
    // The third field tells the dialog whether the font is a Classic one.
    const QString path = m_questions->saveAsPath({folder,
                                                  QString::fromStdString(m_store->font.name),
                                                  m_store->kind == model::FontKind::Classic});
    return !path.isEmpty() && saveFileAs(path);
}

// Always packs the current glyph. Returns true when there is nothing to lose or the user discards,
// false on Cancel or a failed save.
bool TfrmMain::mayDropFont() {
    m_store->pack(m_store->currentGlyph);
    // With no font, or no changes, nothing is asked.
    if (!m_editor->modified() || m_store->kind == model::FontKind::None)
        return true;
    switch (m_questions->askSaveChanges(QString::fromStdString(m_store->font.name))) {
    case SaveChanges::Discard: return true;
    case SaveChanges::Cancel: return false;
    case SaveChanges::Save: break;
    }
    // A font with its own file is saved there; only a new or imported one needs a name.
    if (m_editor->fileKnown() && !m_currentFile.isEmpty())
        return saveFile();
    return saveAsDialog();
}

void TfrmMain::copyToClipboard() {
    // The format name tells a paste whether the bytes are a selection or a whole glyph.
    const GlyphEditor::ClipboardCopy copy = m_editor->copy();
    // setMimeData takes ownership of this object.
    auto* mime = new QMimeData();
    mime->setData(copy.selection ? "SelBufFormat" : "FntBufFormat",
                  QByteArray(reinterpret_cast<const char*>(copy.bytes.data()), int(copy.bytes.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
    // Paste is enabled at once, before the clipboard's change signal arrives.
    sbPaste->setEnabled(true);
}

void TfrmMain::pasteFromClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    // When both formats are present, the selection wins.
    const bool selection = mime->hasFormat("SelBufFormat");
    const QByteArray bytes = mime->data(selection ? "SelBufFormat" : "FntBufFormat");
    const std::string_view payload(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (selection) {
        m_editor->pasteSelection(payload);
    } else if (m_editor->pasteGlyph(payload)) {
        showGlyph();
    }
    updateButtons();
}

// When neither format is present the last kind is kept; when both are, selection wins because it
// is set second.
void TfrmMain::clipboardChanged() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const bool glyph = mime && mime->hasFormat("FntBufFormat");
    const bool selection = mime && mime->hasFormat("SelBufFormat");
    if (glyph)
        m_clipboardSelection = false;
    if (selection)
        m_clipboardSelection = true;
    sbPaste->setEnabled(glyph || selection);
}

void TfrmMain::showAbout() {
    accessories::TfrmAbout about(m_texts, m_symbolInk, this);
    about.exec();
}

void TfrmMain::showHelp() {
    // The opener may answer later, from the event loop, when the window may be gone.
    QPointer<TfrmMain> self(this);
    accessories::openHelpFile(m_helpFile, m_helpOpener, [self](const QString& message) {
        if (self)
            self->showError(message);
    });
}

void TfrmMain::toggleMagnifier(bool on) {
    // The magnifier is created on first use and kept; its closed signal raises the button so the
    // two stay in step.
    if (!m_magnifier) {
        m_magnifier = new accessories::ScreenMagnifier(this);
        connect(m_magnifier, &accessories::ScreenMagnifier::closed, this, [this] { sbMagnify->setChecked(false); });
    }
    if (on) {
        // Placed near the window's top-right corner, 190 pixels in from its right edge.
        m_magnifier->move(x() + width() - 190, y() - 4);
        m_magnifier->show();
    } else {
        m_magnifier->hide();
    }
}

// Packs the canvas, resets both scroll bars to 0, applies the slider's cell size and reloads the
// glyph through refreshForFont.
void TfrmMain::applyZoom() {
    m_store->pack(m_store->currentGlyph);
    stbBox->horizontalScrollBar()->setValue(0);
    stbBox->verticalScrollBar()->setValue(0);
    m_editor->setCellSize(tbDS->value());
    refreshForFont();
}

// Returns true when the key was used. Every Ctrl combination listed is taken even when its button
// is disabled; any other Ctrl key is passed on.
bool TfrmMain::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool editing = m_store->kind != model::FontKind::None;
    if (ctrl) {
        switch (key) {
        case Qt::Key_N: sbClick(button::New); return true;
        case Qt::Key_O: sbClick(button::Open); return true;
        case Qt::Key_S:
            // A font without its own file goes through Save As, as the first save must.
            sbClick(shift || (!sbSave->isEnabled() && !m_editor->fileKnown()) ? button::SaveAs : button::Save);
            return true;
        case Qt::Key_Z:
            if (shift) {
                if (sbRedo->isEnabled())
                    sbClick(button::Redo);
            } else if (sbRestore->isEnabled()) {
                sbClick(button::Undo);
            }
            return true;
        case Qt::Key_Y: if (sbRedo->isEnabled()) sbClick(button::Redo); return true;
        case Qt::Key_0: if (editing) fitZoom(); return true;
        case Qt::Key_C: if (editing) sbClick(button::Copy); return true;
        case Qt::Key_V: if (sbPaste->isEnabled() && editing) sbClick(button::Paste); return true;
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_F1: sbClick(button::Help); return true;
    // The arrows step through glyphs only while a font is loaded, but are always taken.
    case Qt::Key_Left: if (editing) sbClick(button::PreviousGlyph); return true;
    case Qt::Key_Right: if (editing) sbClick(button::NextGlyph); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter stamps a floating selection into the glyph.
        if (m_editor->selectionMode()) {
            m_editor->stamp();
            updateButtons();
        }
        return true;
    case Qt::Key_Delete:
        // Delete throws the selection away only while the Select tool is chosen.
        if (m_editor->selectionMode() && m_editor->tool() == ToolId::Select) {
            m_editor->discard();
            updateButtons();
        }
        return true;
    // Plain letters choose tools only with a font loaded and without Alt or Meta.
    default: return editing && !(modifiers & (Qt::AltModifier | Qt::MetaModifier)) && toolKey(key, shift);
    }
}

// The key comes from the last character of the name: for "Shift+R", 'R' - 'A' = 17, so the key is
// Qt::Key_A + 17, which is Qt::Key_R, since Qt numbers the letter keys in a row. A match is taken
// even when its button is disabled.
bool TfrmMain::toolKey(int key, bool shift) {
    for (const auto& [tag, name] : kToolKeys) {
        const QString text(name);
        const bool wantsShift = text.startsWith("Shift+");
        if (wantsShift == shift && key == Qt::Key_A + (text.back().toLatin1() - 'A')) {
            if (QAbstractButton* b = buttonByTag(tag); b && b->isEnabled())
                b->click();
            return true;
        }
    }
    return false;
}

// Keeps the grid point under the mouse in place while zooming to cellSize, which is clamped to the
// slider's range.
void TfrmMain::zoomAbout(int cellSize, QPoint mouse) {
    cellSize = std::clamp(cellSize, tbDS->minimum(), tbDS->maximum());
    const int old = m_editor->cellSize();
    // Nothing happens when the size does not change or no font is loaded.
    if (cellSize == old || m_store->kind == model::FontKind::None)
        return;
    QScrollBar* across = stbBox->horizontalScrollBar();
    QScrollBar* down = stbBox->verticalScrollBar();
    // The scroll position relative to the panel, which can sit at an offset inside the holder.
    const QPoint scroll(across->value() - pnMainImg->x(), down->value() - pnMainImg->y());
    tbDS->setValue(cellSize);
    applyZoom();
    // The scroll range follows the new panel only once the layout has run.
    stbBox->widget()->adjustSize();
    const int margin = m_editor->margin();
    across->setValue(zoomedScroll(scroll.x(), mouse.x(), margin, old, cellSize) + pnMainImg->x());
    down->setValue(zoomedScroll(scroll.y(), mouse.y(), margin, old, cellSize) + pnMainImg->y());
}

void TfrmMain::fitZoom() {
    if (m_store->kind == model::FontKind::None)
        return;
    // The viewport's size with no scroll bars shown.
    const QSize box = stbBox->maximumViewportSize();
    const int cell = fitCellSize(m_store->current(), m_store->ascent, m_store->descent, m_store->kind,
                                 m_editor->margin(), box.width(), box.height());
    const int fitted = std::clamp(cell, tbDS->minimum(), tbDS->maximum());
    // No zoom is applied if the fitted size equals the current one.
    if (fitted == m_editor->cellSize())
        return;
    tbDS->setValue(fitted);
    applyZoom();
}

void TfrmMain::fillRecentMenu() {
    // Cleared first, so each opening lists the files once.
    mnRecent->clear();
    for (const std::string& file : m_settings.recentFiles) {
        const QString path = QString::fromStdString(file);
        QAction* action = mnRecent->addAction(QFileInfo(path).fileName() + "   " + QFileInfo(path).absolutePath());
        action->setData(path);
        // The path is captured by value, so each entry opens its own file.
        connect(action, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    if (m_settings.recentFiles.empty())
        mnRecent->addAction("(no recent files)")->setEnabled(false);
}

void TfrmMain::remember(const QString& path) {
    m_settings.addRecentFile(QFileInfo(path).absoluteFilePath().toStdString());
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // A drag is accepted only for exactly one local file.
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Outline and bitmap font files go through their import; any other file opens as the
    // Open button opens it, by its name.
    static const QStringList imported = {"ttf", "otf", "pcf", "gz"};
    // Later, outside the drag: the import shows a modal dialog.
    QTimer::singleShot(0, this, [this, path, importIt = imported.contains(suffix)] {
        if (importIt)
            importFontFile(path);
        else
            openFile(path);
        updateButtons();
    });
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the window before any of its controls, and only keys meant for it:
    // a dialog's own keys stay the dialog's.
    auto* target = qobject_cast<QWidget*>(watched);
    // Only keys for widgets in this window are handled; a dialog's own keys go on to the dialog.
    if (event->type() == QEvent::KeyPress && target && target->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A metric field being typed into keeps its keys; Enter applies the value.
        MetricSpinBox* field = nullptr;
        // Focus may sit on a child of the spin box, such as its line edit, so the parents are
        // searched as well.
        for (QWidget* w = target; w && !field; w = w->parentWidget())
            field = dynamic_cast<MetricSpinBox*>(w);
        // Ctrl shortcuts still reach keyPressed from inside a field.
        if (field && !(key->modifiers() & Qt::ControlModifier)) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                field->apply();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                updateMetricFields();
                cbDefocus->setFocus();
                return true;
            }
            // Other keys are typed into the field as usual.
            return QMainWindow::eventFilter(watched, event);
        }
        if (keyPressed(key->key(), key->modifiers()))
            return true;
    }
    if (watched == stbBox->viewport() && event->type() == QEvent::Wheel &&
        (static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A notch is 120 units, so each notch changes the cell size by 1 and 240 gives +2. Smaller
        // touchpad deltas give 0 notches and are taken without zooming.
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0)
            zoomAbout(m_editor->cellSize() + notches, wheel->position().toPoint());
        return true;
    }
    if (watched == stbBox->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (m_throttle.pass()) {
            QScrollBar* bar = stbBox->verticalScrollBar();
            const int notches = wheel->angleDelta().y() / 120;
            // One notch scrolls by one cell size, paced by the throttle; the event is always taken
            // so the scroll area does not scroll as well.
            bar->setValue(bar->value() - notches * m_editor->cellSize());
        }
        return true;
    }
    if (watched == tbDS && event->type() == QEvent::MouseButtonRelease) {
        // The zoom takes effect when the mouse is released over the slider.
        QTimer::singleShot(0, this, [this] {
            if (tbDS->value() != m_editor->cellSize() && m_store->kind != model::FontKind::None)
                applyZoom();
            else if (m_store->kind == model::FontKind::None)
                m_editor->setCellSize(tbDS->value());
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Recentring is paced by the throttle, so rapid resizes do not recentre on every event.
    if (m_throttle.pass())
        centrePanel();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs once, when the viewport first has its real size.
    if (!m_shown) {
        m_shown = true;
        cbDefocus->setFocus();
        centrePanel();
    }
}

void TfrmMain::writeSettings() {
    const bool maximised = isMaximized();
    // Geometry is saved only in the normal state, so a maximised window reopens with its last
    // normal size behind it.
    m_settings.state = maximised ? 2 : isMinimized() ? 1 : 0;
    if (m_settings.state == 0) {
        const QRect g = geometry();
        m_settings.left = g.x();
        m_settings.top = g.y();
        m_settings.width = g.width();
        m_settings.height = g.height();
    }
    m_settings.dark = sbTheme->isChecked();
    m_settings.cellSize = m_editor->cellSize();
    m_settings.margin = m_editor->margin();
    (void)m_settings.save(m_settingsPath);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // A second close, after the first has passed, is accepted without asking again.
    if (m_closing) {
        event->accept();
        return;
    }
    // A cancelled save question keeps the window open.
    if (!mayDropFont()) {
        event->ignore();
        return;
    }
    m_closing = true;
    writeSettings();
    if (m_magnifier)
        m_magnifier->close();
    // Clipboard changes during shutdown no longer reach this window.
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    event->accept();
}

} // namespace font_editor::editing
