/*
 * Builds an options dialog that stays alive for the whole run. Two checkable side buttons switch a
 * stacked widget between a page of program options and a page of section-list editors. The
 * constructor fills the controls from OptionsDialogState::atStart. Each prepareShow or showOptions
 * call then overwrites the skins folder, the preview program and the scale. state() reads every
 * control back into an OptionsDialogState. A hints change is written to the file at once through
 * writeHints, while a scale change is only signalled. Every close runs through done, which writes
 * the whole state with writeOnClose and then emits optionsClosed.
 */
#include "skin-editor/settings/ui/options_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace skin_editor::settings::ui {
namespace {

// For a PathField the buddy given is its inner line edit, because that is the control that takes
// the focus.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Items are added in range order, and state() stores each combo as its current index. The order of
// a list like kAutoSaveItems is therefore the stored value.
QComboBox* itemList(const auto& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const char* item : items)
        combo->addItem(item);
    return combo;
}

} // namespace

// m_settings is a copy of the settings passed in. The constructor already writes the hints mode
// back through hintsChanged.
TFormOptions::TFormOptions(std::filesystem::path settingsFile, const TessarineSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_file(std::move(settingsFile)), m_settings(settings) {
    setObjectName("FormOptions");
    setWindowTitle("Options");

    BtnMainOptions = new QPushButton("Main program options", this);
    BtnSectionsLists = new QPushButton("Sections lists", this);
    BtnClose = new QPushButton("Close", this);
    PageControl = new QStackedWidget(this);
    // Both pages are added to PageControl later, main page first. That order makes them stack
    // indexes 0 and 1, which showPage relies on.
    TabMain = new QWidget(PageControl);
    TabLists = new QWidget(PageControl);
    DirectorySources = new PathField(PathField::Folder, TabMain);
    DirectoryOutput = new PathField(PathField::Folder, TabMain);
    CheckAutoPack = new QCheckBox("Use\n autopacking", TabMain);
    CheckBoxMasterOnly = new QCheckBox("Use one bitmap only for storing all images", TabMain);
    sFilenameEdit1 = new PathField(PathField::File, TabMain);
    ComboAutoSave = itemList(kAutoSaveItems, TabMain);
    ComboHints = itemList(kHintsItems, TabMain);
    sComboBox1 = itemList(kScalingItems, TabMain);
    BtnMainOptions->setObjectName("BtnMainOptions");
    BtnSectionsLists->setObjectName("BtnSectionsLists");
    BtnClose->setObjectName("BtnClose");
    PageControl->setObjectName("PageControl");
    TabMain->setObjectName("TabMain");
    TabLists->setObjectName("TabLists");
    DirectorySources->setObjectName("DirectorySources");
    DirectoryOutput->setObjectName("DirectoryOutput");
    CheckAutoPack->setObjectName("CheckAutoPack");
    CheckBoxMasterOnly->setObjectName("CheckBoxMasterOnly");
    sFilenameEdit1->setObjectName("sFilenameEdit1");
    ComboAutoSave->setObjectName("ComboAutoSave");
    ComboHints->setObjectName("ComboHints");
    sComboBox1->setObjectName("sComboBox1");

    DirectoryOutput->setToolTip("Output directory for automatically generated packed skins");
    CheckAutoPack->setToolTip("Automatic generating of the packed skin (*.asz) in the output directory");
    CheckBoxMasterOnly->setToolTip("Check this box if all images are stored in the one MasterBitmap file.\n"
                                   "Disables a dialog about an external image opening.");
    sFilenameEdit1->setToolTip("Name of application which will be used for the skin preview. \n"
                               "Any application with enabled Vorins v7 is allowed.");
    ComboAutoSave->setToolTip("Mode of current changes saving.");
    ComboHints->setToolTip("Mode of hints showig.");

    // Side bar and pages.
    auto* side = new QVBoxLayout;
    // A QButtonGroup is exclusive by default, so at most one of the two side buttons stays
    // checked.
    auto* pages = new QButtonGroup(this);
    for (QPushButton* b : {BtnMainOptions, BtnSectionsLists}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        pages->addButton(b);
        side->addWidget(b);
    }
    side->addStretch(1);
    side->addWidget(BtnClose);
    // None of the dialog's push buttons is default or auto-default, so Enter in a field does not
    // press Close, which would end the dialog and write the file.
    BtnClose->setAutoDefault(false);

    auto* main = new QGridLayout(TabMain);
    main->addWidget(caption("Directory with sources of skins:", DirectorySources->edit(), TabMain), 0, 0, 1, 2);
    main->addWidget(DirectorySources, 1, 0, 1, 2);
    main->addWidget(caption("Packed skins output:", DirectoryOutput->edit(), TabMain), 2, 0);
    main->addWidget(DirectoryOutput, 3, 0);
    // The auto-pack box spans rows 2 and 3 in column 1, beside the output caption and field that
    // it enables.
    main->addWidget(CheckAutoPack, 2, 1, 2, 1);
    main->addWidget(CheckBoxMasterOnly, 4, 0, 1, 2);
    main->addWidget(caption("Preview application:", sFilenameEdit1->edit(), TabMain), 5, 0, 1, 2);
    main->addWidget(sFilenameEdit1, 6, 0, 1, 2);
    auto* modes = new QGridLayout;
    modes->addWidget(caption("Autosaving mode:", ComboAutoSave, TabMain), 0, 0);
    modes->addWidget(ComboAutoSave, 1, 0);
    modes->addWidget(caption("Hints mode:", ComboHints, TabMain), 0, 1);
    modes->addWidget(ComboHints, 1, 1);
    modes->addWidget(caption("Scaling:", sComboBox1, TabMain), 0, 2);
    modes->addWidget(sComboBox1, 1, 2);
    modes->setColumnStretch(0, 2);
    modes->setColumnStretch(1, 1);
    main->addLayout(modes, 7, 0, 1, 2);
    // The empty row 8 takes all spare height, which keeps the controls packed at the top.
    main->setRowStretch(8, 1);
    main->setColumnStretch(0, 1);

    auto* lists = new QGridLayout(TabLists);
    auto* intro = new QLabel(
        "Here may be defined SkinSections for opening of additional tabsheets with appropriate properties:", TabLists);
    intro->setWordWrap(true);
    lists->addWidget(intro, 0, 0, 1, 4);
    // Lists are placed four to a row, each with its caption above it. For i = 5, row = 1 + (5/4)*2
    // = 3, so the caption goes in row 3, the editor in row 4, and both in column 5 % 4 = 1.
    for (int i = 0; i < kSectionListCount; ++i) {
        // sectionListInfos, SectionLists and the lists of OptionsDialogState all share one index.
        const SectionListInfo& info = sectionListInfos()[static_cast<std::size_t>(i)];
        auto* list = new QPlainTextEdit(TabLists);
        list->setObjectName(info.key);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        list->setTabChangesFocus(true);
        // The longest standard name fits beside the scroll bar.
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance("PAGECONTROLBOTTOM") + 36);
        SectionLists[static_cast<std::size_t>(i)] = list;
        const int row = 1 + (i / 4) * 2;
        lists->addWidget(caption(info.caption, list, TabLists), row, i % 4);
        lists->addWidget(list, row + 1, i % 4);
        // Every edit re-runs upperCaseList, so the list text stays in capitals, including text
        // pasted in or loaded by setPlainText.
        connect(list, &QPlainTextEdit::textChanged, this, [this, list] { upperCaseList(list); });
    }
    // Rows 2 and 4 hold the editors, so the two rows of editors share the extra height.
    lists->setRowStretch(2, 1);
    lists->setRowStretch(4, 1);

    PageControl->addWidget(TabMain);
    PageControl->addWidget(TabLists);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(PageControl, 1);
    resize(640, 400);

    connect(BtnMainOptions, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(BtnSectionsLists, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked emits toggled only on a real change, so the starting enabled state is also set
    // directly further down.
    connect(CheckAutoPack, &QCheckBox::toggled, DirectoryOutput, &QWidget::setEnabled);
    // This is connected after itemList filled the combo, so the switch to index 0 that came with
    // its first item emits nothing. Later the constructor never changes this combo, and
    // prepareShow blocks it.
    connect(sComboBox1, &QComboBox::currentIndexChanged, this,
            [this](int index) { emit scalingChanged(OptionsDialogState::appScaleOf(index)); });
    // Like scaling, this is connected after filling the combo. Each user change goes to
    // hintsChanged, which writes the file.
    connect(ComboHints, &QComboBox::currentIndexChanged, this, &TFormOptions::hintsChanged);

    // The start.
    const OptionsDialogState start = OptionsDialogState::atStart(settings);
    DirectorySources->setText(QString::fromStdString(start.skinsFolder));
    sFilenameEdit1->setText(QString::fromStdString(start.previewProgram));
    DirectoryOutput->setText(QString::fromStdString(start.outputFolder));
    CheckBoxMasterOnly->setChecked(start.masterOnly);
    CheckAutoPack->setChecked(start.autoPack);
    DirectoryOutput->setEnabled(start.autoPack);
    // The auto-save mode has no handler; it is only read back by state().
    ComboAutoSave->setCurrentIndex(start.autoSave);
    {
        // Blocking the signal keeps setCurrentIndex from calling hintsChanged. The next line then
        // runs it exactly once, even when start.hints is 0 and the index would not change.
        const QSignalBlocker quiet(ComboHints);
        ComboHints->setCurrentIndex(start.hints);
    }
    hintsChanged(start.hints); // applied at once, which writes it back
    // Loading the text triggers upperCaseList, so stored lists show in capitals.
    for (int i = 0; i < kSectionListCount; ++i)
        SectionLists[static_cast<std::size_t>(i)]->setPlainText(
            QString::fromStdString(sectionListToText(start.lists[static_cast<std::size_t>(i)])));
    showPage(0);
}

void TFormOptions::prepareShow(const QString& skinPath, const QString& previewProgram, std::optional<int> appScale) {
    // This fresh state only turns appScale into a combo index through showWith. Only its scaling
    // field is read.
    OptionsDialogState shown;
    shown.showWith(skinPath.toStdString(), previewProgram.toStdString(), appScale);
    {
        // Showing the current scale is no change to apply.
        const QSignalBlocker quiet(sComboBox1);
        sComboBox1->setCurrentIndex(shown.scaling);
    }
    // The folder and program fields take the arguments directly, not values from the state.
    DirectorySources->setText(skinPath);
    sFilenameEdit1->setText(previewProgram);
    // Each list is scrolled back to its first line every time the dialog is shown.
    for (QPlainTextEdit* list : SectionLists)
        list->moveCursor(QTextCursor::Start);
    showPage(0);
}

int TFormOptions::showOptions(const QString& skinPath, const QString& previewProgram, std::optional<int> appScale) {
    prepareShow(skinPath, previewProgram, appScale);
    // The result code is returned only after done has written the settings.
    return exec();
}

OptionsDialogState TFormOptions::state() const {
    OptionsDialogState s;
    s.skinsFolder = DirectorySources->text().toStdString();
    s.outputFolder = DirectoryOutput->text().toStdString();
    s.autoPack = CheckAutoPack->isChecked();
    s.masterOnly = CheckBoxMasterOnly->isChecked();
    s.previewProgram = sFilenameEdit1->text().toStdString();
    s.autoSave = ComboAutoSave->currentIndex();
    s.hints = ComboHints->currentIndex();
    // Scaling is kept as the combo index, not the scale mode that scalingChanged sends out.
    s.scaling = sComboBox1->currentIndex();
    for (int i = 0; i < kSectionListCount; ++i)
        s.lists[static_cast<std::size_t>(i)] =
            sectionListFromText(SectionLists[static_cast<std::size_t>(i)]->toPlainText().toStdString());
    return s;
}

// QDialog sends accept, reject, Escape, the Close button and the close box all through done, so
// every way out writes the file. A write error shows a warning, but the dialog still closes.
void TFormOptions::done(int result) {
    // Every way of closing writes the pass.
    if (const std::string error = state().writeOnClose(m_file, m_settings); !error.empty())
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
    // This is emitted even when writing failed.
    emit optionsClosed();
    QDialog::done(result);
}

void TFormOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is centred on its screen's available area each time it is shown. It is left where
    // it was when it has no screen.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormOptions::showPage(int page) {
    PageControl->setCurrentIndex(page);
    // Both check states are set explicitly, so the side bar matches the page even when the page is
    // changed from code.
    BtnMainOptions->setChecked(page == 0);
    BtnSectionsLists->setChecked(page == 1);
}

void TFormOptions::hintsChanged(int index) {
    // A fresh state carries only the hints index, and writeHints writes just that to the file.
    // m_settings.hints and the signal follow even when the write failed.
    OptionsDialogState s;
    s.hints = index;
    if (const std::string error = s.writeHints(m_file); !error.empty())
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
    m_settings.hints = index;
    emit hintsModeChanged(index);
}

void TFormOptions::upperCaseList(QPlainTextEdit* list) {
    const QString text = list->toPlainText();
    const QString upper = text.toUpper();
    // Returning when nothing changes avoids resetting the text, and with it the cursor, on every
    // keystroke that is already upper case.
    if (upper == text)
        return;
    // Typed letters become capitals where they stand.
    QTextCursor cursor = list->textCursor();
    // setPlainText moves the cursor to the start, so the old position is saved in order to put it
    // back.
    const int position = cursor.position();
    // Without the blocker, setPlainText would emit textChanged and run this method again from
    // inside itself.
    const QSignalBlocker quiet(list);
    list->setPlainText(upper);
    cursor = list->textCursor();
    // The position is clamped to the new text's length, because toUpper need not keep the length
    // the same.
    cursor.setPosition(std::min(position, static_cast<int>(upper.size())));
    list->setTextCursor(cursor);
}

} // namespace skin_editor::settings::ui
