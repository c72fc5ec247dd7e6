/*
 * The editor's main window: it builds the tool bar, the quick navigation, general and sections
 * pages, and the undo history dock, and it loads the settings at start and writes them back at
 * close. The file commands go to a SkinWorkspace, which calls back into this window as its view
 * (changedFlagChanged, historyChanged, skinOpened, skinClosed, skinListChanged). An edit runs
 * through UpdateSection. It sets the skin text as the options override, reloads PreviewManager
 * and, when Preview is on, passes the text through a throttle and the EditorEnd link to a separate
 * preview program. Undo and redo come from the workspace's EditHistory, and showStep takes the
 * window back to the section and page where the step was made.
 */
#include "skin-editor/core/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QDockWidget>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QGridLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QWidgetAction>

#include <chrono>

#include "common/data_files.h"
#include "desktop/theme.h"
#include "preview-link/preview_record.h"
#include "preview-link/ui/link_ends.h"
#include "skin-editor/core/section_tree.h"
#include "skin-editor/core/ui/dialog_questions.h"
#include "skin-editor/core/ui/global_pages.h"
#include "skin-editor/core/ui/section_management.h"
#include "skin-editor/core/ui/main_form_checker.h"
#include "skin-editor/core/ui/history_view.h"
#include "skin-editor/core/ui/section_pages.h"
#include "skin-editor/core/ui/select_section_dialog.h"
#include "skin-editor/core/skin_fonts.h"
#include "skin-editor/settings/ui/options_dialog.h"
#include "skin-format/inheritance.h"

namespace skin_editor::ui {

namespace {

// The tree items' data role that carries the node marker; isSectionNode compares it with
// core::kSectionMarker to tell real sections from group nodes.
constexpr int kMarkerRole = Qt::UserRole + 1;

// Uses the view's length, so the text needs no terminating zero.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The options dialog's autosaving item; a value that is not a number counts as "any
// other mode" than none, that is saving before closing.
files::AutoSaveMode autoSaveModeOf(int item) {
    // Only 0 and 2 have modes of their own; 1, 3 or -1 all give asBeforeClosing.
    switch (item) {
    case 0: return files::AutoSaveMode::asNone;
    case 2: return files::AutoSaveMode::asAfterEachChange;
    default: return files::AutoSaveMode::asBeforeClosing;
    }
}

// A monotonic clock in milliseconds. It is the throttle's clock and is also used to work out how
// long m_heldChange still has to wait.
std::int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A started preview program that has not registered within this time is started again.
constexpr qint64 kPreviewStartPatienceMs = 10000;

// The tooltip is the full text; applyHints later copies it into the status tip, and buildUi gives
// the tool bar shorter icon texts.
QAction* makeAction(QObject* parent, const char* name, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    action->setToolTip(text);
    return action;
}

} // namespace

// The order matters. The workspace must exist before buildUi, which creates the history list on
// m_workspace->history(). The questions object must be set before the workspace, which holds a
// reference to it.
TMainForm::TMainForm(MainFormServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)), m_throttle(steadyMilliseconds) {
    setObjectName("MainForm");
    setWindowTitle("Vorins Editor");
    const std::filesystem::path programDir =
        m_services.programDir.empty() ? common::programFolder() : m_services.programDir;
    m_programDir = programDir.string();
    // Later paths are made by plain concatenation (m_programDir + "Sections.ini", "quirrel",
    // "Skins"), so the folder must end in '/'.
    if (!m_programDir.empty() && m_programDir.back() != '/')
        m_programDir += '/';
    std::filesystem::path settingsFile = m_services.settingsFile;
    // Without a given file the settings live in the platform settings folder, and the
    // allowed-fonts file sits beside them.
    if (settingsFile.empty())
        settingsFile = settings::settingsFolder(programDir, settings::Environment::current()) / settings::kSettingsFileName;
    m_settingsFile = settings::SettingsFile(settingsFile);
    m_settings = settings::TessarineSettings::load(settingsFile, programDir, settings::Environment::current(),
                                                   &m_settingsExisted);
    m_allowedFonts = settings::readAllowedFonts(settingsFile.parent_path() / settings::kAllowedFontsFileName);
    m_questions = std::move(m_services.questions);
    m_propertyDialogs = std::move(m_services.propertyDialogs);
    // The defaults apply only when the services carry no objects of their own.
    if (!m_propertyDialogs)
        m_propertyDialogs = makeDefaultPropertyDialogs(*this);
    if (!m_questions)
        m_questions = std::make_unique<DialogQuestions>(*this);
    m_catalogueFile = m_services.catalogueFile;
    if (m_catalogueFile.empty())
        m_catalogueFile = common::findDataFile("Sections.ini", "tessarine").value_or(m_programDir + "Sections.ini");
    files::SkinWorkspaceView& view = *this;
    m_workspace = std::make_unique<files::SkinWorkspace>(*m_questions, view, m_catalogueFile);
    // Each step records the section and page indices at the time it is made; showStep reads them
    // back.
    m_workspace->history().setPlaceProvider([this] { return currentPlace(); });

    m_link = new preview_link::ui::EditorEnd(this);
    // The preview program has registered under `handle`. The start timer is cleared so
    // transmitPreview no longer waits on it, and Timer1 sends the first full skin 50 ms later,
    // because transmitPreview sent nothing when it started the program. Timer1 is created just
    // below; the lambda reads it only when the signal fires.
    connect(m_link, &preview_link::ui::EditorEnd::registered, this, [this](qint64 handle) {
        m_previewWnd = handle;
        m_previewStarted.reset();
        Timer1->start();
    });
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(50);
    // Used as a one-off delay: the timer stops itself and sends the whole skin once.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        if (document() && m_previewWnd != 0)
            SendCurSkinToWnd(m_previewWnd, false);
    });
    // Holds the one change the throttle held back, and fires when that change may go.
    m_heldChange = new QTimer(this);
    m_heldChange->setSingleShot(true);
    connect(m_heldChange, &QTimer::timeout, this, [this] {
        // takeDue gives the held request's section-only flag once it is due. Otherwise the timer
        // is restarted for the rest of the wait, at least 1 ms: a change due at 1200 ms, seen at
        // 1150 ms, waits 50 ms more.
        if (const auto sectionOnly = m_throttle.takeDue()) {
            // The caller's description text is gone by now: it is made again.
            if (ActionPreview->isChecked() && !core::runFlags().Closing)
                transmitPreview(true, *sectionOnly);
        } else if (const auto due = m_throttle.dueAt()) {
            m_heldChange->start(int(std::max<std::int64_t>(1, *due - steadyMilliseconds())));
        }
    });

    buildUi();
    m_sectionManagement = new SectionManagement(*this);
    FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

// Save is enabled exactly when changedFlagChanged last said the skin has unsaved changes, so the
// action doubles as the flag.
bool TMainForm::SkinChanged() const { return ActionSave->isEnabled(); }

void TMainForm::SkinChanged(bool changed) { m_workspace->setChanged(changed); }

// Called by the workspace when its changed flag moves; Save and Cancel have nothing to do without
// changes.
void TMainForm::changedFlagChanged(bool changed) {
    ActionSave->setEnabled(changed);
    ActionCancel->setEnabled(changed);
}

void TMainForm::historyChanged() {
    if (!ActionUndo)
        return; // while the window is being built
    // Each action's text names the step it would apply: an undo step named "Set colour" gives
    // "Undo Set colour".
    const core::EditHistory& h = m_workspace->history();
    const QString undo = h.canUndo() ? "Undo " + qs(h.undoName()) : QString("Undo");
    const QString redo = h.canRedo() ? "Redo " + qs(h.redoName()) : QString("Redo");
    ActionUndo->setText(undo);
    ActionUndo->setToolTip(undo);
    ActionUndo->setEnabled(h.canUndo());
    ActionRedo->setText(redo);
    ActionRedo->setToolTip(redo);
    ActionRedo->setEnabled(h.canRedo());
    // A hidden list is read again when it is shown.
    if (DockHistory->isVisible())
        ListHistory->refresh();
}

// Keeps four run values, the open options dialog's fields and the settings file in step with one
// write. Every other key goes only to the file.
void TMainForm::writeSetting(std::string_view section, std::string_view key, std::string_view value) {
    // The run values follow what the operations write.
    if (section == "CurrentWork" && key == "SkinName")
        m_settings.skinName = std::string(value);
    else if (section == "Options" && key == "SkinsPath")
        m_settings.skinsPath = std::string(value);
    else if (section == "Options" && key == "OutputPath")
        m_settings.outputPath = std::string(value);
    else if (section == "Options" && key == "AutoPackSkins")
        m_settings.autoPackSkins = value == "TRUE";
    // The options dialog writes its fields back on closing: they must not bring old values back.
    if (m_options && section == "Options" && key == "OutputPath")
        m_options->DirectoryOutput->setText(qs(value));
    if (m_options && section == "Options" && key == "AutoPackSkins")
        m_options->CheckAutoPack->setChecked(value == "TRUE");
    // The file is written on every call; a non-empty string is the error to show.
    if (const std::string error = m_settingsFile.writeText(section, key, value); !error.empty())
        m_questions->showError(error);
}

// ---------------------------------------------------------------------------- building

void TMainForm::buildUi() {
    // Builds everything the window shows; FormCreate fills in values afterwards.
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    ActionNewSkin = makeAction(this, "ActionNewSkin", "New skin");
    ActionOpenSkin = makeAction(this, "ActionOpenSkin", "Open skin");
    MenuSkins = new QMenu(this);
    MenuSkins->setObjectName("MenuSkins");
    ActionOpenSkin->setMenu(MenuSkins);
    ActionExtractSkin = makeAction(this, "ActionExtractSkin", "Extract and open packed skin");
    ActionSelectDir = makeAction(this, "ActionSelectDir", "Select skins folder");
    ActionSave = makeAction(this, "ActionSave", "Save all changes in the current skin");
    ActionCancel = makeAction(this, "ActionCancel", "Cancel changes");
    ActionSavePacked = makeAction(this, "ActionSavePacked", "Save as packed skin (asz)");
    ActionDeleteSkin = makeAction(this, "ActionDeleteSkin", "Delete current skin");
    ActionPreview = makeAction(this, "ActionPreview", "Preview");
    ActionPreview->setCheckable(true);
    ActionRefreshPreview = makeAction(this, "ActionRefreshPreview", "Refresh preview application");
    ActionOptions = makeAction(this, "ActionOptions", "Options");
    ActionChangeTheme = makeAction(this, "ActionChangeTheme", "Change app theme");
    ActionProblems = makeAction(this, "ActionProblems", "Automatic searching of problems/errors in the current skin");
    // The tool bar shows short labels; the commands' own texts are their tooltips.
    for (auto [action, label] : {std::pair{ActionNewSkin, "New"}, {ActionOpenSkin, "Open"},
                                 {ActionExtractSkin, "Extract"}, {ActionSelectDir, "Folder"}, {ActionSave, "Save"},
                                 {ActionCancel, "Cancel"}, {ActionSavePacked, "Pack (asz)"},
                                 {ActionDeleteSkin, "Delete"}, {ActionRefreshPreview, "Refresh preview"},
                                 {ActionProblems, "Problems"}, {ActionChangeTheme, "Theme"}})
        action->setIconText(label);
    // Only the file commands sit on the tool bar here; Undo, Redo, Preview and the rest follow
    // after separators.
    for (QAction* action : {ActionNewSkin, ActionOpenSkin, ActionExtractSkin, ActionSelectDir, ActionSave,
                            ActionCancel, ActionSavePacked, ActionDeleteSkin}) {
        ToolBar1->addAction(action);
    }
    // ActionOpenSkin has no triggered handler, so the instant popup makes a click on its button
    // open MenuSkins straight away.
    if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ActionOpenSkin)))
        button->setPopupMode(QToolButton::InstantPopup);
    // Edit: Undo and Redo with the step's name, and the history list.
    ActionUndo = makeAction(this, "ActionUndo", "Undo");
    ActionUndo->setShortcuts(QKeySequence::Undo);
    ActionRedo = makeAction(this, "ActionRedo", "Redo");
    // Both common redo keys, Ctrl+Y and Ctrl+Shift+Z.
    ActionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ActionUndo->setIconText("Undo");
    ActionRedo->setIconText("Redo");
    ListHistory = new EditHistoryView(m_workspace->history());
    DockHistory = new QDockWidget("Undo history", this);
    DockHistory->setObjectName("DockHistory");
    DockHistory->setWidget(ListHistory);
    addDockWidget(Qt::RightDockWidgetArea, DockHistory);
    DockHistory->hide();
    // historyChanged skips the list while the dock is hidden, so the list is read again when the
    // dock appears.
    connect(DockHistory, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            ListHistory->refresh();
    });
    // The dock's own toggle action keeps its check mark in step with the dock's visibility.
    ActionHistory = DockHistory->toggleViewAction();
    ActionHistory->setObjectName("ActionHistory");
    ActionHistory->setText("Undo history");
    ActionHistory->setToolTip("Undo history");
    MenuEdit = new QMenu(this);
    MenuEdit->setObjectName("MenuEdit");
    MenuEdit->addAction(ActionUndo);
    MenuEdit->addAction(ActionRedo);
    MenuEdit->addSeparator();
    MenuEdit->addAction(ActionHistory);
    ActionEdit = makeAction(this, "ActionEdit", "Edit");
    ActionEdit->setMenu(MenuEdit);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionEdit);
    if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ActionEdit)))
        button->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addAction(ActionUndo);
    ToolBar1->addAction(ActionRedo);
    connect(ActionUndo, &QAction::triggered, this, &TMainForm::undoStep);
    connect(ActionRedo, &QAction::triggered, this, &TMainForm::redoStep);
    connect(ListHistory, &EditHistoryView::stateChosen, this, &TMainForm::goToHistoryState);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionPreview);
    ToolBar1->addAction(ActionRefreshPreview);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionProblems);
    ToolBar1->addAction(ActionOptions);
    ToolBar1->addAction(ActionChangeTheme);

    using files::SkinWorkspace;
    // Each file command goes through runFileCommand, which stores pending edits first. Cancel
    // calls the workspace directly, so text still being typed is not stored.
    connect(ActionNewSkin, &QAction::triggered, this, [this] { runFileCommand(&SkinWorkspace::createSkin); });
    connect(ActionExtractSkin, &QAction::triggered, this, [this] { runFileCommand(&SkinWorkspace::extractAndOpen); });
    connect(ActionSelectDir, &QAction::triggered, this, [this] { runFileCommand(&SkinWorkspace::selectSkinsFolder); });
    connect(ActionSave, &QAction::triggered, this, [this] { runFileCommand(&SkinWorkspace::saveAllChanges); });
    connect(ActionCancel, &QAction::triggered, this, [this] { m_workspace->cancelChanges(); });
    connect(ActionSavePacked, &QAction::triggered, this, [this] { runFileCommand(&SkinWorkspace::saveAsPacked); });
    connect(ActionDeleteSkin, &QAction::triggered, this,
            [this] { runFileCommand(&SkinWorkspace::deleteCurrentSkin); });
    connect(ActionPreview, &QAction::toggled, this, &TMainForm::previewSwitched);
    connect(ActionRefreshPreview, &QAction::triggered, this, [this] { SendPreviewData(true, false); });
    // m_options is created in FormCreate, after buildUi, and exists before the action can be
    // clicked.
    connect(ActionOptions, &QAction::triggered, this, [this] {
        m_options->showOptions(QString::fromStdString(m_workspace->skinsFolder().string()), qs(m_previewProgram),
                               m_settings.appScale);
    });
    connect(ActionChangeTheme, &QAction::triggered, this, &TMainForm::changeAppTheme);
    connect(ActionProblems, &QAction::triggered, this, &TMainForm::toggleProblemList);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);
    PageControlMain = new QTabWidget;
    PageControlMain->setObjectName("PageControlMain");
    PageControlMain->addTab(buildQuickNavPage(), "Quick navigation");

    PageControlGeneral = new SideTabWidget;
    PageControlGeneral->setObjectName("PageControlGeneral");
    // Each page gets the caption with spaces and dots removed as its name: "Ext. borders" becomes
    // "TabSheetGeneralExtborders".
    for (const char* name : {"General info", "Palette", "Form title bar", "Glyphs", "Ext. borders", "Outer effects",
                             "Fonts", "Additional"}) {
        auto* page = new QWidget;
        page->setObjectName(QString("TabSheetGeneral") + QString(name).remove(' ').remove('.'));
        PageControlGeneral->addTab(page, name);
    }
    // Must run before buildSectionsPage, which hands m_globalContainers to SectionPages::build and
    // then calls connectEditors.
    m_globalPages = new GlobalPages(*this, *m_propertyDialogs);
    m_globalContainers = m_globalPages->layout(PageControlGeneral);
    PageControlMain->addTab(PageControlGeneral, "General  skin options");
    PageControlMain->addTab(buildSectionsPage(), "Sections");
    column->addWidget(PageControlMain);

    LabelVersion = new QLabel;
    LabelVersion->setObjectName("LabelVersion");

    statusBar()->addPermanentWidget(LabelVersion);
    setCentralWidget(central);

    // The quick navigation tab is a menu: clicking it opens the menu and keeps the page.
    PopupQuickNav = new QMenu(this);
    PopupQuickNav->setObjectName("PopupQuickNav");
    // Entry i opens tab i of the general pages (main page 1); the last entry opens the sections
    // page (main page 2).
    const std::array<const char*, 5> general = {"Main skin info (autor, version of skins, description)...",
                                                "Main skin colors...",
                                                "Form title content (border icons, margins, etc)...",
                                                "Common glyphs (checkboxes, radiobutton, grip, etc)...",
                                                "Extended borders preferences..."};
    for (int i = 0; i < int(general.size()); ++i)
        connect(PopupQuickNav->addAction(general[std::size_t(i)]), &QAction::triggered, this,
                [this, i] { openMainPage(1, i); });
    connect(PopupQuickNav->addAction("List of skin sections"), &QAction::triggered, this, [this] {
        openMainPage(2, 0);
        TreeViewSections->setFocus();
    });
    // Relies on buildQuickNavPage giving page 0 a QVBoxLayout. Each menu action gets a flat
    // button, so the page works without the menu.
    auto* navColumn = static_cast<QVBoxLayout*>(PageControlMain->widget(0)->layout());
    for (QAction* action : PopupQuickNav->actions()) {
        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        navColumn->addWidget(button);
    }
    navColumn->addStretch();
    // A click on tab 0 also opens the menu just under the tab; clicks on the other tabs only
    // switch pages.
    connect(PageControlMain->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != 0)
            return;
        const QRect tab = PageControlMain->tabBar()->tabRect(0);
        PopupQuickNav->popup(PageControlMain->tabBar()->mapToGlobal(tab.bottomLeft()));
    });

    // A child of the window that sits outside every layout. centreGauge places it, and it stays
    // hidden until ShowGauge.
    PanelGauge = new QFrame(this);
    PanelGauge->setObjectName("PanelGauge");
    PanelGauge->setFrameShape(QFrame::StyledPanel);
    PanelGauge->setAutoFillBackground(true);
    auto* gaugeLayout = new QVBoxLayout(PanelGauge);
    Gauge = new QProgressBar;
    Gauge->setObjectName("Gauge");
    gaugeLayout->addWidget(Gauge);
    PanelGauge->resize(300, 44);
    PanelGauge->hide();
}

QWidget* TMainForm::buildQuickNavPage() {
    // Filled with the menu's commands once the menu exists, so a window restored on this
    // page is not empty.
    auto* page = new QWidget;
    page->setObjectName("TabSheetQuickNav");
    new QVBoxLayout(page);
    return page;
}

// The left column holds the section tree, the section rows, the command buttons and the info
// label. The right column holds the caption strip and the section pages.
QWidget* TMainForm::buildSectionsPage() {
    auto* splitter = new QSplitter;
    splitter->setObjectName("SplitterSections");

    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    TreeViewSections = new QTreeWidget;
    TreeViewSections->setObjectName("TreeViewSections");
    TreeViewSections->setHeaderHidden(true);
    // With ActionsContextMenu, the tree's right-click menu shows the four actions added below.
    TreeViewSections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeViewSections->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActionCopyStyle = makeAction(this, "ActionCopyStyle", "Copy style");
    ActionPasteStyle = makeAction(this, "ActionPasteStyle", "Paste style");
    ActionTreeDelete = makeAction(this, "ActionTreeDelete", "Delete");
    ActionTreeClear = makeAction(this, "ActionTreeClear", "Clear");
    for (QAction* action : {ActionCopyStyle, ActionPasteStyle, ActionTreeDelete, ActionTreeClear}) {
        // They start disabled; TreeViewSectionsChange enables them once a node is chosen.
        action->setEnabled(false);
        TreeViewSections->addAction(action);
    }
    connect(TreeViewSections, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeViewSectionsChange(node); });
    leftColumn->addWidget(TreeViewSections, 1);

    // The states counter is a row of the property table.
    auto* sectionRows = new QWidget;
    sectionRows->setObjectName("PanelSectionRows");
    leftColumn->addWidget(sectionRows);

    auto* buttons = new QGridLayout;
    BtnCreateNew = new QToolButton;
    BtnCreateNew->setText("Create new");
    BtnCreateNew->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BtnImport = new QPushButton("Import");
    BtnClear = new QPushButton("Clear");
    BtnDelete = new QPushButton("Delete");
    BtnUpdBorders = new QPushButton("Upd borders");
    int cell = 0;
    // Two columns, filled row by row through cell / 2 and cell % 2: Create new and Import, then
    // Clear and Delete, then Upd borders alone in row 2.
    for (auto [button, name] : {std::pair<QAbstractButton*, const char*>{BtnCreateNew, "BtnCreateNew"},
                                {BtnImport, "BtnImport"}, {BtnClear, "BtnClear"}, {BtnDelete, "BtnDelete"},
                                {BtnUpdBorders, "BtnUpdBorders"}}) {
        button->setObjectName(name);
        buttons->addWidget(button, cell / 2, cell % 2);
        ++cell;
    }
    BtnClear->setEnabled(false);
    BtnDelete->setEnabled(false);
    // Shown only when the program is started with /calcborders (see FormCreate).
    BtnUpdBorders->hide();
    leftColumn->addLayout(buttons);
    LabelSectionInfo = new QLabel;
    LabelSectionInfo->setObjectName("LabelSectionInfo");
    LabelSectionInfo->setWordWrap(true);
    LabelSectionInfo->setFrameShape(QFrame::StyledPanel);
    LabelSectionInfo->setMinimumHeight(48);
    LabelSectionInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    leftColumn->addWidget(LabelSectionInfo);
    splitter->addWidget(left);

    auto* right = new QWidget;
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    LabelCaption = new QLabel;
    LabelCaption->setObjectName("LabelCaption");
    QFont captionFont = LabelCaption->font();
    captionFont.setBold(true);
    LabelCaption->setFont(captionFont);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(LabelCaption, 1);
    auto* scaleBar = new QWidget;
    scaleBar->setObjectName("PanelScale");
    captionRow->addWidget(scaleBar);
    rightColumn->addLayout(captionRow);

    sPageControl3 = new QTabWidget;
    sPageControl3->setObjectName("sPageControl3");
    auto page = [](const char* name) {
        auto* widget = new QWidget;
        widget->setObjectName(name);
        return widget;
    };
    TabSheetBorders = page("TabSheetBorders");
    TabSheetBG = page("TabSheetBG");
    PageControlStates = new QTabWidget;
    PageControlStates->setObjectName("PageControlStates");
    TabSheetNormal = page("TabSheetNormal");
    TabSheetActive = page("TabSheetActive");
    TabSheetPressed = page("TabSheetPressed");
    PageControlStates->addTab(TabSheetNormal, "Normal state");
    PageControlStates->addTab(TabSheetActive, "Active/Hot");
    PageControlStates->addTab(TabSheetPressed, "Active 2/Pressed");
    (new QVBoxLayout(TabSheetBG))->addWidget(PageControlStates);
    TabSheetOuter = page("TabSheetOuter");
    TabSheetGlyphs = page("TabSheetGlyphs");
    TabSheetTrackBar = page("TabSheetTrackBar");
    TabSheetCorners = page("TabSheetCorners");
    TabSheetDirect = page("TabSheetDirect");
    MemoDirect = new QPlainTextEdit;
    MemoDirect->setObjectName("MemoDirect");
    MemoDirect->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(TabSheetDirect))->addWidget(MemoDirect);
    sPageControl3->addTab(TabSheetBorders, "Borders");
    sPageControl3->addTab(TabSheetBG, "BG/Content");
    sPageControl3->addTab(TabSheetOuter, "Outer effect");
    sPageControl3->addTab(TabSheetGlyphs, "Glyphs");
    sPageControl3->addTab(TabSheetTrackBar, "TrackBar data");
    sPageControl3->addTab(TabSheetCorners, "Corners Images");
    sPageControl3->addTab(TabSheetDirect, " Manual edit ");
    // The pages' editors, built from the property rows.
    m_sectionPages = new SectionPages(*this, *m_propertyDialogs);
    // The property rows' editors are built into the section pages and the global containers. The
    // fields used here are then looked up by name; qobject_cast gives null if an editor has
    // another type.
    m_sectionPages->build(sectionRows, scaleBar, m_globalContainers);
    m_globalPages->connectEditors(*m_sectionPages);
    UpDownStates = qobject_cast<QSpinBox*>(m_sectionPages->editor("UpDownStates"));
    ComboSectionGlowing = qobject_cast<QLineEdit*>(m_sectionPages->editor("ComboSectionGlowing"));
    GroupGradient = m_sectionPages->GroupGradient;
    GroupTexture = m_sectionPages->GroupTexture;
    GroupTextGlowing = m_sectionPages->GroupTextGlowing;
    // The Manual edit text is made only when its page becomes current, and again on each section
    // change while it is current.
    connect(sPageControl3, &QTabWidget::currentChanged, this, [this] {
        if (sPageControl3->currentWidget() == TabSheetDirect)
            fillManualEdit();
    });
    rightColumn->addWidget(sPageControl3, 1);
    // Keeps the caption strip at the top while a group hides the section pages.
    rightColumn->addStretch(0);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The starting widths; the right side takes any extra width (stretch factor 1).
    splitter->setSizes({230, 600});
    return splitter;
}

// ---------------------------------------------------------------------------- start and end

void TMainForm::FormCreate() {
    // 1. height and the font preview's text
    resize(900, 580);
    // The text the font preview draws.
    m_previewText = "Preview text 1234567890~";
    // 2. the hidden batch command
    if (!m_services.arguments.empty() && qs(m_services.arguments.front()).compare("/calcborders", Qt::CaseInsensitive) == 0)
        BtnUpdBorders->show();
    // 3. favourite fonts: the installed families, the favourites ticked
    m_globalPages->fillFavourites(core::installedFontFamilies(), m_allowedFonts);
    // 4. the appearance and the property table come with their pages.
    // 5. folders, hidden pages, version
    HideSectionData();
    // Shows the library version with " beta" taken out, after a "v".
    LabelVersion->setText(QString("v") + QString::fromUtf8(files::kLibraryVersion.data(), qsizetype(files::kLibraryVersion.size())).remove(" beta"));
    // 6. settings
    const settings::TessarineSettings& st = m_settings;
    // Copies the output path, auto-pack and autosave mode into the workspace before any skin is
    // opened.
    takeSavingOptions();
    files::WorkspaceOptions& options = m_workspace->options();
    options.defKVVersion = st.defKVVersion;
    options.defAuthor = st.defAuthor;
    m_dark = st.appSkin == kDarkAppSkin;
    // The window moves only when both coordinates were stored and neither is negative; otherwise
    // it keeps its default place.
    if (st.mainFormTop && st.mainFormLeft && *st.mainFormTop >= 0 && *st.mainFormLeft >= 0)
        move(*st.mainFormLeft, *st.mainFormTop);
    m_previewProgram = st.demoFileName;
    m_currentSection = qs(st.lastSection);
    m_lastSectPage = st.lastSectPageNdx;
    m_workspace->setCurrentSkinName(st.skinName);
    m_pageNumber = st.pageNumber;
    SkinPath(st.skinsPath);
    // The options dialog lives for the whole run; it writes the hints mode at once.
    m_options = std::make_unique<settings::ui::TFormOptions>(m_settingsFile.path(), m_settings, this);
    // Closing the dialog copies its settings into this run (applyOptions). Hint mode and scaling
    // changes are taken at once.
    connect(m_options.get(), &settings::ui::TFormOptions::optionsClosed, this, &TMainForm::applyOptions);
    connect(m_options.get(), &settings::ui::TFormOptions::hintsModeChanged, this, &TMainForm::applyHints);
    connect(m_options.get(), &settings::ui::TFormOptions::scalingChanged, this,
            [this](int appScale) { m_settings.appScale = appScale; });
    // The initial hints mode, from the dialog's state, which it read from the same settings file.
    applyHints(m_options->state().hints);
    // 7. the preview switch
    ActionPreview->setChecked(st.preview);
    // Refresh preview is usable only while Preview is on; previewSwitched keeps the two in step.
    ActionRefreshPreview->setEnabled(st.preview);
    // 8. the skins list; defaults for empty values
    if (m_previewProgram.empty())
        m_previewProgram = m_programDir + "quirrel";
    // An empty skins folder becomes "Skins" in the program folder.
    if (FSkinPath().empty())
        SkinPath(m_programDir + "Skins");
    // Reads the skins folder now, so the skins menu is filled before the first skin opens.
    m_workspace->updateSkinDir();
    changedFlagChanged(false);
    historyChanged(); // nothing to undo yet
    // Shown by skinOpened. The remembered page is restored only when its index is in range.
    PageControlMain->hide(); // until a skin is open
    if (m_pageNumber >= 0 && m_pageNumber < PageControlMain->count())
        PageControlMain->setCurrentIndex(m_pageNumber);
    applyTheme();
}

void TMainForm::takeSavingOptions() {
    files::WorkspaceOptions& options = m_workspace->options();
    // The autosave item goes through autoSaveModeOf: a stored 2 means save after each change, 0 no
    // autosave, anything else save before closing.
    options.outputPath = m_settings.outputPath;
    options.autoPack = m_settings.autoPackSkins;
    options.autoSave = autoSaveModeOf(m_settings.autoSaveChanges);
}

void TMainForm::applyOptions() {
    // Takes only the fields the dialog edits, so values this run keeps elsewhere (window position,
    // last section) are kept.
    const settings::TessarineSettings& written = m_options->settings();
    m_settings.outputPath = written.outputPath;
    m_settings.masterOnly = written.masterOnly;
    m_settings.autoPackSkins = written.autoPackSkins;
    m_settings.autoSaveChanges = written.autoSaveChanges;
    m_settings.hints = written.hints;
    m_settings.demoFileName = written.demoFileName;
    m_settings.lists = written.lists;
    takeSavingOptions();
    m_previewProgram = written.demoFileName;
    // The folder is set again when it differs from the run value or from the folder in use. The
    // skin list is re-read only when the new path is an existing directory.
    if (written.skinsPath != m_settings.skinsPath || std::filesystem::path(written.skinsPath) != FSkinPath()) {
        m_settings.skinsPath = written.skinsPath;
        SkinPath(written.skinsPath);
        std::error_code error;
        if (std::filesystem::is_directory(FSkinPath(), error))
            m_workspace->updateSkinDir();
    }
    // The section is read again because the option lists feed sectionPageVisibility and may show
    // or hide pages.
    if (!m_currentSection.isEmpty() && document())
        ReadSection();
}

void TMainForm::applyHints(int mode) {
    // Tooltips show only in the "Normal hints" mode; the status bar mode shows the same text there.
    m_hints = mode;
    // Only the actions that exist now get the status tip; skin menu items made later by
    // skinListChanged do not.
    for (QAction* action : findChildren<QAction*>())
        action->setStatusTip(mode == settings::hmStatusBar ? action->toolTip() : QString());
    // In the other modes an application-wide filter swallows tooltip events (see eventFilter).
    if (mode == settings::hmNormal)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Only tooltips of widgets inside this window are swallowed; other windows keep theirs.
    if (event->type() == QEvent::ToolTip && m_hints != settings::hmNormal)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this)
            return true;
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The link is opened and the last skin loaded only on the first show, not when the window is
    // shown again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // A preview program started by hand finds the editor from now on; when another editor
    // holds the name, the next transmission tries again.
    m_link->listen();
    // The last skin opens once the window is up.
    QTimer::singleShot(0, this, &TMainForm::openSkinAtStart);
}

// Skipped when an options override is already set, a skin is already open, or no skin name is
// remembered. The gauge has a maximum of 4: it starts at 1 and skinOpened adds three.
void TMainForm::openSkinAtStart() {
    if (skin_format::optionsOverride() || document() || CurrentSkinName().empty())
        return;
    ShowGauge(4);
    m_workspace->openSkin();
    PanelGauge->hide();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The workspace's answer on closing the current skin decides whether the window may close.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery() { return m_workspace->closeCurrentSkin(); }

void TMainForm::FormDestroy() {
    // Destroying the child widgets sends focus events after this object is gone.
    m_sectionManagement->detachFromWindow();
    m_sectionPages->detachFromWindow();
    delete m_formOptimize; // before the link it reports its end to
    closePreview();
    qApp->removeEventFilter(this);
}

void TMainForm::FormClose() {
    // The preview program is asked to close before the settings are written.
    closePreview();
    // runFlags().Updating is held for this scope; TreeViewSectionsChange and the handlers that
    // check the flag do nothing meanwhile.
    core::FlagScope updating(core::runFlags().Updating);
    m_settings.appSkin = m_dark ? kDarkAppSkin : kLightAppSkin;
    m_settings.mainFormTop = y();
    m_settings.mainFormLeft = x();
    m_settings.demoFileName = m_previewProgram;
    m_settings.lastSection = m_currentSection.toStdString();
    m_settings.lastSectPageNdx = sPageControl3->currentIndex();
    m_settings.pageNumber = PageControlMain->currentIndex();
    // The favourites ticked during this run replace the list read at start.
    m_allowedFonts = m_globalPages->fonts().allowedFonts();
    if (m_formOptimize)
        m_formOptimize->storePosition();
    // The allowed-fonts file is written only when the settings were written without error; the
    // first error found is shown.
    std::string error = m_settings.saveEndOfRun(m_settingsFile.path());
    if (error.empty())
        error = settings::writeAllowedFonts(m_settingsFile.path().parent_path() / settings::kAllowedFontsFileName,
                                            m_allowedFonts);
    if (!error.empty())
        m_questions->showError(error);
}

// ---------------------------------------------------------------------------- skin opened and closed

void TMainForm::skinOpened() {
    // The tree is built first, so SelectSection below has nodes to choose from. Each IncGauge
    // moves the gauge that openSkinAtStart or a menu choice showed.
    LoadSections();
    m_sectionManagement->UpdateMissedSections();
    IncGauge();
    PageControlMain->show();
    // The internal preview follows the opened skin.
    if (skin_format::SkinDocument* doc = document()) {
        // While the manager reloads, the options override holds the document's text, and the
        // override is cleared afterwards.
        PreviewManager.offerMasterImage(m_workspace->masterImageBytes(), m_workspace->masterImage());
        skin_format::setOptionsOverride(doc->toText());
        UpdatePreviewManager(false, true);
        skin_format::setOptionsOverride(std::nullopt);
    }
    // The skin-wide pages are filled before the remembered section is selected and read.
    m_globalPages->LoadGlobalData();
    IncGauge();
    SelectSection(m_currentSection);
    IncGauge();
    ActionDeleteSkin->setEnabled(true);
    ActionSavePacked->setEnabled(true);
    skinListChanged();
}

// Empties the tree and hides the pages and the preview manager; the skins menu is left as it is.
void TMainForm::skinClosed() {
    TreeViewSections->clear();
    HideSectionData();
    PageControlMain->hide();
    LabelCaption->clear();
    LabelSectionInfo->clear();
    PreviewManager.setActive(false);
}

void TMainForm::skinListChanged() {
    // Qt menus break into columns only when too tall: the columns are laid out here.
    // A skin chosen in the menu rebuilds it from inside the item's own click: later deletion.
    for (QAction* old : MenuSkins->actions()) {
        MenuSkins->removeAction(old);
        old->deleteLater();
    }
    for (QAction* old : SkinItems)
        old->deleteLater();
    SkinItems.clear();
    auto* grid = new QWidget;
    auto* columns = new QHBoxLayout(grid);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->setSpacing(0);
    QVBoxLayout* column = nullptr;
    for (const files::SkinMenuItem& entry : m_workspace->skinMenu()) {
        // The action stays in SkinItems; the menu shows a button for it in the column grid.
        auto* item = new QAction(qs(entry.name), this);
        item->setCheckable(true);
        item->setChecked(entry.checked);
        item->setProperty("columnBreak", entry.columnBreak);
        connect(item, &QAction::triggered, this, [this, name = entry.name] {
            MenuSkins->close();
            ShowGauge(4);
            m_workspace->chooseSkin(name);
            PanelGauge->hide();
        });
        // A new column starts with the first item and at every item marked as a column break; the
        // column before it gets a stretch, so its buttons stay at the top.
        if (!column || entry.columnBreak) {
            if (column)
                column->addStretch();
            column = new QVBoxLayout;
            column->setSpacing(0);
            columns->addLayout(column);
        }
        auto* button = new QToolButton;
        button->setDefaultAction(item);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(button);
        SkinItems << item;
    }
    if (column)
        column->addStretch();
    // The whole grid is one widget action; Qt does not lay out a menu's own actions in these
    // columns.
    auto* holder = new QWidgetAction(MenuSkins);
    holder->setDefaultWidget(grid);
    MenuSkins->addAction(holder);
    // Delete, Pack and Problems need an open skin, so the menu's rebuild also re-checks them.
    ActionDeleteSkin->setEnabled(document() != nullptr);
    ActionSavePacked->setEnabled(document() != nullptr);
    ActionProblems->setEnabled(document() != nullptr);
}

// The Manual edit text and the skin-wide field that has the focus both reach the document before a
// command acts on it.
void TMainForm::storePendingEdits() {
    m_sectionManagement->SaveDirectMemo();
    m_globalPages->storePendingEdits();
}

// The command's bool result is not read here.
void TMainForm::runFileCommand(bool (files::SkinWorkspace::*command)()) {
    // A text still being typed belongs to the skin that is saved or left.
    storePendingEdits();
    (m_workspace.get()->*command)();
}

// ---------------------------------------------------------------------------- the tree

void TMainForm::LoadSections() {
    // Signals are blocked, so clearing and rebuilding the tree does not run
    // TreeViewSectionsChange.
    QSignalBlocker block(TreeViewSections);
    TreeViewSections->clear();
    std::string error;
    m_catalogue.reset();
    // A missing or unloadable catalogue still gives a tree of the skin's sections
    // (buildSectionTree gets null); the error is shown once the tree is built.
    if (std::filesystem::exists(m_catalogueFile))
        m_catalogue = core::SectionCatalogue::load(m_catalogueFile, error);
    else
        error = "Can't find \"" + m_catalogueFile.string() + "\" file";
    std::vector<std::string> names;
    if (const skin_format::SkinDocument* doc = document())
        for (const common::IniSection& section : doc->ini().sections())
            names.push_back(section.name);
    const auto roots = core::buildSectionTree(names, m_catalogue ? &*m_catalogue : nullptr);
    // Recursive through std::function: each node adds its children below its own item.
    std::function<void(QTreeWidgetItem*, const core::SectionTreeNode&)> add = [&](QTreeWidgetItem* item,
                                                                                 const core::SectionTreeNode& node) {
        item->setText(0, qs(node.text));
        item->setData(0, kMarkerRole, node.marker);
        for (const core::SectionTreeNode& child : node.children)
            add(new QTreeWidgetItem(item), child);
    };
    for (const core::SectionTreeNode& root : roots)
        add(new QTreeWidgetItem(TreeViewSections), root);
    TreeViewSections->expandAll();
    if (!m_catalogue)
        m_questions->showError(error);
}

// Picks the first node, in tree order, whose text equals `name`, or the first top-level node when
// none matches or the name is empty.
void TMainForm::SelectSection(const QString& name) {
    if (TreeViewSections->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* node = TreeViewSections->topLevelItem(0);
    if (!name.isEmpty()) {
        for (QTreeWidgetItemIterator it(TreeViewSections); *it; ++it) {
            if ((*it)->text(0) == name) {
                node = *it;
                break;
            }
        }
    }
    {
        // Signals are blocked while the item is set, so TreeViewSectionsChange runs only once,
        // through the explicit call below.
        QSignalBlocker block(TreeViewSections);
        TreeViewSections->setCurrentItem(node);
    }
    // After the pending layout, so a tree shown just now scrolls too.
    QTimer::singleShot(0, TreeViewSections, [tree = TreeViewSections] {
        if (tree->currentItem())
            tree->scrollToItem(tree->currentItem(), QAbstractItemView::PositionAtCenter);
    });
    TreeViewSectionsChange(node);
    // The section page remembered in the settings is applied once, on the first selection, then
    // set to -1.
    if (m_lastSectPage != -1) {
        if (m_lastSectPage >= 0 && m_lastSectPage < sPageControl3->count())
            sPageControl3->setCurrentIndex(m_lastSectPage);
        m_lastSectPage = -1;
    }
}

void TMainForm::TreeViewSectionsChange(QTreeWidgetItem* node) {
    // Tree changes are ignored while the controls are being filled (bit 1 of m_state), while
    // Updating is held, or with no node.
    if ((m_state & 1) || core::runFlags().Updating || !node)
        return;
    // The Manual edit text belongs to the section being left, so it is stored before the switch.
    m_sectionManagement->SaveDirectMemo();
    const bool isSection = isSectionNode(node);
    BtnClear->setEnabled(isSection);
    BtnDelete->setEnabled(isSection);
    ActionTreeClear->setEnabled(isSection);
    ActionTreeDelete->setEnabled(isSection);
    if (isSection) {
        m_currentSection = node->text(0);
        // The remembered section goes to the settings file on every change, not only at close.
        writeSetting("CurrentWork", "SkinSection", m_currentSection.toStdString());
        ReadSection();
        if (sPageControl3->currentWidget() == TabSheetDirect)
            fillManualEdit();
        LabelSectionInfo->setText(GetSectionInfo(m_currentSection));
    } else {
        HideSectionData();
        m_currentSection.clear();
        LabelSectionInfo->clear();
    }
    // The caption shows the skin and section names; with a group node the section part is empty.
    LabelCaption->setText(qs(core::captionStripText(CurrentSkinName(), m_currentSection.toStdString())));
    ActionCopyStyle->setEnabled(true);
    // Paste is possible only after Copy style has filled sMemory.
    ActionPasteStyle->setEnabled(!m_sectionManagement->sMemory.empty());
}

bool TMainForm::isSectionNode(const QTreeWidgetItem* node) {
    return node && node->data(0, kMarkerRole).toInt() == core::kSectionMarker;
}

bool TMainForm::runSectionPicker(TFormSelectSection& picker) {
    // A picker given in the services replaces the modal dialog.
    if (m_services.sectionPicker)
        return m_services.sectionPicker(picker);
    return picker.exec() == QDialog::Accepted;
}

// Without a catalogue the info is just the name.
QString TMainForm::GetSectionInfo(const QString& name) const {
    return m_catalogue ? qs(m_catalogue->info(name.toStdString())) : name;
}

// ---------------------------------------------------------------------------- the section pages

void TMainForm::setPageVisible(QTabWidget* pages, QWidget* page, bool visible) {
    // Goes by page rather than index, because the tabs stay in their places while hidden.
    pages->setTabVisible(pages->indexOf(page), visible);
}

// Every section page's tab is hidden along with the whole tab widget; InitControls shows the ones
// the section needs.
void TMainForm::HideSectionData() {
    for (int i = 0; i < sPageControl3->count(); ++i)
        sPageControl3->setTabVisible(i, false);
    sPageControl3->hide();
}

void TMainForm::ReadSection() {
    // Updating is held while the editors are filled, so their change handlers do not write back
    // into the skin.
    core::FlagScope updating(core::runFlags().Updating);
    InitControls();
}

void TMainForm::InitControls() {
    // Bit 1 of m_state marks filling; a nested call keeps it set, and only the outermost call
    // clears it.
    const bool wasFilling = m_state & 1;
    m_state |= 1;
    const std::string section = m_currentSection.toStdString();
    m_sectionPages->InitControls();
    const std::string states = m_sectionPages->statesValue();
    m_globalPages->updateFormOffsetCaption();

    // Which pages apply depends on the section name, its states value and the option lists.
    const core::SectionPageVisibility v = core::sectionPageVisibility(section, states, m_settings.lists);
    sPageControl3->show();
    setPageVisible(sPageControl3, TabSheetBorders, v.borders);
    setPageVisible(sPageControl3, TabSheetBG, v.bgContent);
    setPageVisible(sPageControl3, TabSheetDirect, v.manualEdit);
    setPageVisible(PageControlStates, TabSheetNormal, v.normalState);
    setPageVisible(PageControlStates, TabSheetActive, v.activeHot);
    setPageVisible(PageControlStates, TabSheetPressed, v.active2Pressed);
    setPageVisible(sPageControl3, TabSheetOuter, v.outerEffect);
    setPageVisible(sPageControl3, TabSheetGlyphs, v.glyphs);
    setPageVisible(sPageControl3, TabSheetCorners, v.cornersImages);
    setPageVisible(sPageControl3, TabSheetTrackBar, v.trackBarData);
    BtnClear->setEnabled(v.clearCommand);
    ComboSectionGlowing->parentWidget()->setEnabled(v.glowCountEnabled); // the field and its button
    // One group each for the normal, active and pressed states.
    for (std::size_t i = 0; i < 3; ++i) {
        GroupTextGlowing[i]->setVisible(v.textGlowing);
        GroupGradient[i]->setVisible(v.gradientTexture);
        GroupTexture[i]->setVisible(v.gradientTexture);
    }
    if (!wasFilling)
        m_state &= ~1;
}

void TMainForm::showStatePages(int statesCounter) {
    // The states counter decides the extra state pages: 2 shows Active/Hot and hides Active
    // 2/Pressed, 3 shows both.
    setPageVisible(PageControlStates, TabSheetActive, statesCounter > 1);
    setPageVisible(PageControlStates, TabSheetPressed, statesCounter > 2);
}

void TMainForm::fillManualEdit() { m_sectionManagement->TabSheetDirectShow(); }

void TMainForm::openMainPage(int mainPage, int subPage) {
    PageControlMain->setCurrentIndex(mainPage);
    // Main page 1 is the general tabs; any other number goes to the section pages.
    QTabWidget* pages = mainPage == 1 ? PageControlGeneral : sPageControl3;
    pages->setCurrentIndex(subPage);
}

// ---------------------------------------------------------------------------- the refresh

void TMainForm::UpdateSection(bool checkErrors, bool touchPreviewManager) {
    skin_format::SkinDocument* doc = document();
    // Nothing is refreshed while a skin is being created or when no skin is open.
    if (core::runFlags().CreatingSkin || !doc)
        return;
    ++m_refreshes;
    // The workspace decides: only the "Save after each changing" mode saves here.
    m_workspace->autosaveAfterChange(); // only in "Save after each changing" mode
    // The preview manager and SendCurSkinToWnd both use this one text, which is cleared again at
    // the end.
    skin_format::setOptionsOverride(doc->toText());
    UpdatePreviewManager(checkErrors, touchPreviewManager);
    IncGauge();
    if (ActionPreview->isChecked())
        SendPreviewData(false, true);
    skin_format::setOptionsOverride(std::nullopt);
}

void TMainForm::UpdatePreviewManager(bool checkErrors, bool touchPreviewManager) {
    // The manager reloads when asked to, and always when it is not active yet.
    if (touchPreviewManager || !PreviewManager.Active())
        reloadPreviewManager();
    // The problem list is made again only when asked for, with the window visible and the problems
    // form open.
    if (checkErrors && isVisible() && m_formOptimize)
        m_formOptimize->ListGenerate();
}

void TMainForm::reloadPreviewManager() {
    PreviewManager.programFolder = m_programDir;
    PreviewManager.setSkinDirectory(FSkinPath().string() + "/");
    // An active manager reloads when given the name; an inactive one is given the name first, then
    // switched on.
    if (PreviewManager.Active())
        PreviewManager.setSkinName(CurrentSkinName()); // an active manager reloads
    else {
        PreviewManager.setSkinName(CurrentSkinName());
        PreviewManager.setActive(true);
    }
}

// ---------------------------------------------------------------------------- the preview program

void TMainForm::SendPreviewData(bool GenerateData, bool SectionOnly) {
    // The gauge moves even when nothing is sent.
    IncGauge();
    if (core::runFlags().Closing)
        return;
    // The throttle keeps the latest request it refuses; m_heldChange is started only if it is not
    // already waiting, so a burst of changes keeps one timer.
    if (!m_throttle.request(SectionOnly)) {
        // Too soon after the last one: the latest state goes once the spacing has passed.
        if (const auto due = m_throttle.dueAt(); due && !m_heldChange->isActive())
            m_heldChange->start(int(std::max<std::int64_t>(1, *due - steadyMilliseconds())));
        return;
    }
    // A change that goes now makes any held one out of date.
    m_heldChange->stop();
    transmitPreview(GenerateData, SectionOnly);
}

void TMainForm::PreviewSeriesEnded() {
    // After the reset the next change goes at once. A held change is sent now rather than waiting
    // for its spacing.
    m_throttle.reset();
    if (!m_heldChange->isActive())
        return;
    m_heldChange->stop();
    // Without a last send the held change is due now.
    if (const auto sectionOnly = m_throttle.takeDue(); sectionOnly && ActionPreview->isChecked() && !core::runFlags().Closing)
        transmitPreview(true, *sectionOnly);
}

void TMainForm::transmitPreview(bool GenerateData, bool SectionOnly) {
    // A handle whose program no longer answers is dropped, so the program is started again.
    if (m_previewWnd != 0 && !m_link->ping(m_previewWnd))
        m_previewWnd = 0;
    if (m_previewWnd == 0) {
        // A program started a moment ago is still coming up: one start is enough.
        if (m_previewStarted && m_previewStarted->elapsed() < kPreviewStartPatienceMs)
            return;
        // The link must be listening before the program starts, or its registration would find no
        // editor.
        if (const QString error = m_link->listen(); !error.isEmpty()) {
            m_previewError = error;
            statusBar()->showMessage("Preview: " + error);
            return;
        }
        startPreviewProgram();
        return; // the first transmission follows the registration
    }
    // Sends only during a refresh (override set) or when the data was asked for; otherwise the
    // registration's Timer1 does the first send.
    if (skin_format::optionsOverride() || GenerateData)
        SendCurSkinToWnd(m_previewWnd, SectionOnly);
}

bool TMainForm::startPreviewProgram() {
    QString program = qs(m_previewProgram);
    // When the stored path is no file, the user (or the services) picks the program, starting in
    // the stored path's folder.
    if (!QFileInfo(program).isFile()) {
        program = m_services.searchPreviewProgram
                      ? m_services.searchPreviewProgram()
                      : QFileDialog::getOpenFileName(this, "Search quirrel file", QFileInfo(program).absolutePath(),
                                                     "Vorins demo (quirrel)");
        if (program.isEmpty()) {
            // Cancelled: no preview for the rest of the run.
            ActionPreview->setChecked(false);
            ActionPreview->setEnabled(false);
            return false;
        }
        m_previewProgram = program.toStdString();
    }
    const bool started = m_services.startPreviewProgram
                             ? m_services.startPreviewProgram(program)
                             : QProcess::startDetached(program, {"/kvpreview"});
    if (!started) {
        m_previewError = QString("cannot start \"%1\"").arg(program);
        statusBar()->showMessage("Preview: " + m_previewError);
        return false;
    }
    // The start time lets transmitPreview wait 10 seconds before starting another copy.
    m_previewStarted = std::make_unique<QElapsedTimer>();
    m_previewStarted->start();
    return true;
}

bool TMainForm::SendCurSkinToWnd(std::int64_t Wnd, bool /*SectionOnly*/) {
    skin_format::SkinDocument* doc = document();
    if (!doc || Wnd == 0)
        return false;
    // The refresh has usually made the text already.
    const auto& refreshed = skin_format::optionsOverride();
    // The document's text is made only when no refresh has made it already.
    const std::string made = refreshed ? std::string() : doc->toText();
    const std::string error =
        m_previewRecord.pack(CurrentSkinName(), "", FSkinPath().string() + "/", refreshed ? *refreshed : made);
    if (!error.empty()) {
        // Never cut: the preview keeps its last state and the window says why.
        m_previewError = qs(error);
        statusBar()->showMessage("Preview not updated: " + m_previewError);
        return false;
    }
    // A failed send returns false and leaves the status bar and m_previewError as they were.
    if (!m_link->sendRecord(Wnd, m_previewRecord.bytes()))
        return false;
    ++m_previewRecordsSent;
    m_previewError.clear();
    return true;
}

void TMainForm::previewSwitched(bool on) {
    // Switching on refreshes at once, which may start the program or open the search for it. A
    // cancelled search unchecks the action, which re-enters this method with false, so the rest is
    // skipped here.
    if (on) {
        UpdateSection(true, true);
        if (!ActionPreview->isChecked())
            return; // released meanwhile: the search for the program was cancelled
    } else {
        // Switching off drops the held change and asks a running program to close with false; the
        // other close request, in closePreview, passes true.
        m_throttle.dropPending();
        m_heldChange->stop();
        if (m_previewWnd != 0) {
            if (m_link->ping(m_previewWnd))
                m_link->requestClose(m_previewWnd, false);
            m_previewWnd = 0;
        }
    }
    ActionRefreshPreview->setEnabled(on);
    m_settings.preview = on;
    // The setting is written at once, as "1" or "0".
    writeSetting("Options", "Preview", on ? "1" : "0");
}

void TMainForm::closePreview() {
    m_heldChange->stop();
    // Asks without a ping first; the handle is cleared either way.
    if (m_previewWnd != 0)
        m_link->requestClose(m_previewWnd, true);
    m_previewWnd = 0;
}

// ---------------------------------------------------------------------------- undo and redo

core::StepPlace TMainForm::currentPlace() const {
    core::StepPlace place;
    place.section = m_currentSection.toStdString();
    // The four tab indices, joined by commas: "2,0,1,0" means the sections page, general tab 0,
    // section page 1 (BG/Content) and state tab 0.
    place.page = QString("%1,%2,%3,%4")
                     .arg(PageControlMain->currentIndex())
                     .arg(PageControlGeneral->currentIndex())
                     .arg(sPageControl3->currentIndex())
                     .arg(PageControlStates->currentIndex())
                     .toStdString();
    return place;
}

void TMainForm::undoStep() { showStep(m_workspace->history().undo(), true); }

void TMainForm::redoStep() { showStep(m_workspace->history().redo(), false); }

void TMainForm::goToHistoryState(int index) {
    core::EditHistory& h = m_workspace->history();
    // Moving to an earlier state counts as undoing, and a later one as redoing, for the rename
    // tracing in showStep.
    const bool undone = index < h.index();
    showStep(h.setIndex(index), undone);
}

void TMainForm::showStep(const core::EditHistory::Step* step, bool undone) {
    if (!step || !document())
        return;
    // The section the step was made on, by the name it has now.
    std::string section = step->place.section.empty() ? step->firstSection : step->place.section;
    for (const skin_format::SectionChange& change : step->changes) {
        // Renames in the step map the recorded section to the name it has now. With a rename from
        // "A" to "B", redoing turns "A" into "B", and undoing turns "B" back into "A".
        if (change.kind != skin_format::SectionChange::Kind::RenameSection)
            continue;
        if (!undone && change.section == section)
            section = change.key;
        else if (undone && change.key == section)
            section = change.section;
    }
    // A step that adds, removes or renames sections needs the tree built again before
    // SelectSection looks for the name.
    if (step->changesSectionList())
        LoadSections();
    const QStringList page = qs(step->place.page).split(',');
    // A missing part gives -1, which leaves that tab widget as it is.
    auto pageIndex = [&](int i) { return i < page.size() ? page[i].toInt() : -1; };
    if (pageIndex(0) >= 0)
        PageControlMain->setCurrentIndex(pageIndex(0));
    if (pageIndex(1) >= 0)
        PageControlGeneral->setCurrentIndex(pageIndex(1));
    // The refresh of an edit first (the preview skin the glyph buttons draw from), then the
    // section read into the editors.
    UpdateSection(true, true);
    SelectSection(qs(section));
    // The page of the key changed first when it is a key of that section on one of the
    // section pages, else the page the user was on (a skin-wide key, several sections).
    std::pair<QWidget*, QWidget*> keyPage{};
    const skin_format::SectionChange& first = step->changes.front();
    using Kind = skin_format::SectionChange::Kind;
    // Only a set or removed key in the step's own section points to a page; otherwise keyPage
    // stays empty.
    if ((first.kind == Kind::SetKey || first.kind == Kind::RemoveKey) && first.section == section)
        keyPage = pageOfKey(first.key);
    if (keyPage.first) {
        // The sections page is the splitter that buildSectionsPage named SplitterSections.
        PageControlMain->setCurrentWidget(findChild<QWidget*>("SplitterSections"));
        auto show = [](QTabWidget* pages, QWidget* tab) {
            if (tab && pages->isTabVisible(pages->indexOf(tab)))
                pages->setCurrentWidget(tab);
        };
        show(sPageControl3, keyPage.first);
        show(PageControlStates, keyPage.second);
        return;
    }
    // Otherwise the recorded section and state tabs are restored, but only when in range and
    // visible.
    for (auto [pages, i] : {std::pair{sPageControl3, pageIndex(2)}, {PageControlStates, pageIndex(3)}})
        if (i >= 0 && i < pages->count() && pages->isTabVisible(i))
            pages->setCurrentIndex(i);
}

std::pair<QWidget*, QWidget*> TMainForm::pageOfKey(std::string_view key) const {
    // The part before '*' is compared, so "OUTERMODE*2" gives "OUTERMODE" and goes to the Outer
    // effect page.
    const std::string_view base = key.substr(0, key.find('*'));
    if (base == "OUTERMODE")
        return {TabSheetOuter, nullptr};
    // The first row with that key decides; a key with no row gives an empty pair.
    for (const core::PropertyRow& row : core::sectionRows()) {
        if (row.key != base)
            continue;
        namespace p = core::pages;
        if (row.page == p::Borders)
            return {TabSheetBorders, nullptr};
        if (row.page == p::Normal)
            return {TabSheetBG, TabSheetNormal};
        if (row.page == p::Active)
            return {TabSheetBG, TabSheetActive};
        if (row.page == p::Pressed)
            return {TabSheetBG, TabSheetPressed};
        if (row.page == p::Outer || row.page == p::OuterImage || row.page == p::OuterPainting)
            return {TabSheetOuter, nullptr};
        if (row.page == p::Glyphs)
            return {TabSheetGlyphs, nullptr};
        if (row.page == p::TrackBar)
            return {TabSheetTrackBar, nullptr};
        if (row.page == p::Corners)
            return {TabSheetCorners, nullptr};
        return {}; // below the tree: on every page
    }
    return {};
}

// ---------------------------------------------------------------------------- gauge and theme

void TMainForm::ShowGauge(int maxValue) {
    centreGauge();
    Gauge->setMinimum(0);
    Gauge->setMaximum(maxValue);
    // Starts at 1, so a gauge of 4 is full after three IncGauge calls.
    Gauge->setValue(1);
    PanelGauge->show();
    PanelGauge->raise();
}

void TMainForm::IncGauge() { Gauge->setValue(Gauge->value() + 1); }

void TMainForm::centreGauge() {
    // Keeps the gauge panel in the middle of the window; resizeEvent calls this again.
    PanelGauge->move((width() - PanelGauge->width()) / 2, (height() - PanelGauge->height()) / 2);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    centreGauge();
}

void TMainForm::changeAppTheme() {
    // Flips between dark and light; the choice is stored at close as the app skin.
    m_dark = !m_dark;
    applyTheme();
}

void TMainForm::applyTheme() {
    // The theme is applied only when the running application object is a QApplication.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        desktop::applyTheme(*app, m_dark);
}

} // namespace skin_editor::ui
