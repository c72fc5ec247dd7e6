#pragma once
// The skin editor's main window: the skins folder and open skin, the section tree, the
// section pages shown for the selection, the changed flag and the refresh after a change.

#include <QMainWindow>
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>

#include "preview-link/preview_record.h"
#include "preview-link/preview_throttle.h"
#include "skin-editor/core/page_visibility.h"
#include "skin-editor/core/run_values.h"
#include "skin-editor/core/section_catalogue.h"
#include "skin-editor/checker/skin_checker.h"
#include "skin-editor/core/ui/main_form_services.h"
#include "skin-editor/files/skin_workspace.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "skin-format/skin_manager.h"

class QAction;
class QElapsedTimer;
class QDockWidget;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace skin_editor::settings::ui {
class TFormOptions;
}
namespace skin_editor::checker::ui {
class TFormOptimize;
}

namespace preview_link::ui {
class EditorEnd;
}

namespace skin_editor::ui {

class SectionManagement;
class GlobalPages;
class EditHistoryView;
class SectionPages;
class TFormSelectSection;

// The names under which the appearance is kept (Options/AppSkin): the first and second
// built-in skin.
inline constexpr const char* kLightAppSkin = "Daylight";
inline constexpr const char* kDarkAppSkin = "Nightfall";

class TMainForm : public QMainWindow, private files::SkinWorkspaceView {
    Q_OBJECT
public:
    explicit TMainForm(MainFormServices services, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Run values; the skins folder is the workspace's, without a trailing separator.
    std::filesystem::path FSkinPath() const { return m_workspace->skinsFolder(); }
    void SkinPath(const std::filesystem::path& path) { m_workspace->setSkinsFolder(path); }
    std::string CurrentSkinName() const { return m_workspace->currentSkinName(); }
    std::filesystem::path SkinDir() const { return m_workspace->skinDir(); }
    QString CurrentSection() const { return m_currentSection; }
    std::string ProgramDir() const { return m_programDir; }
    int LastSectPage() const { return m_lastSectPage; }
    bool SkinChanged() const;
    void SkinChanged(bool changed);
    bool PackNeeded() const { return m_workspace->packNeeded(); }
    skin_format::SkinDocument* document() { return m_workspace->document(); }
    files::SkinWorkspace& workspace() { return *m_workspace; }
    // Tessarine.ini as read at start and kept current during the run.
    const settings::TessarineSettings& settings() const { return m_settings; }
    const std::filesystem::path& settingsFile() const { return m_settingsFile.path(); }
    settings::ui::TFormOptions& FormOptions() { return *m_options; }
    std::string PreviewProgram() const { return m_previewProgram; }
    int hintsMode() const { return m_hints; }
    bool dark() const { return m_dark; }

    void LoadSections();
    void SelectSection(const QString& name);
    void TreeViewSectionsChange(QTreeWidgetItem* node);
    void ReadSection();
    void HideSectionData();
    QString GetSectionInfo(const QString& name) const;
    void UpdateSection(bool checkErrors, bool touchPreviewManager);
    void UpdatePreviewManager(bool checkErrors, bool touchPreviewManager);
    // State bit 0: editors are being filled from the document (their events write nothing).
    int& State() { return m_state; }
    // The section pages' editors and the property table behind them.
    SectionPages& sectionPages() { return *m_sectionPages; }
    // The commands on whole sections, the style buffer and the manual edit.
    SectionManagement& sectionManagement() { return *m_sectionManagement; }
    files::SkinQuestions& questions() { return *m_questions; }
    // Sections.ini as last read; null when it is missing.
    const core::SectionCatalogue* catalogue() const { return m_catalogue ? &*m_catalogue : nullptr; }
    static bool isSectionNode(const QTreeWidgetItem* node);
    // Shows the section picker modally; true on "Ok".
    bool runSectionPicker(TFormSelectSection& picker);
    // "Active/Hot" shown above 1, "Active 2/Pressed" above 2.
    void showStatePages(int statesCounter);
    // The skin-wide pages.
    GlobalPages& globalPages() { return *m_globalPages; }
    // Writes one key of Tessarine.ini (errors are shown).
    void saveSetting(std::string_view section, std::string_view key, std::string_view value) {
        writeSetting(section, key, value);
    }
    // The font preview's initial text.
    QString previewText() const { return m_previewText; }
    // How many refreshes ran since the window was made.
    int refreshCount() const { return m_refreshes; }
    void ShowGauge(int maxValue);
    void IncGauge();
    // Opens CurrentSkinName as after the window is shown (tests call it directly).
    void openSkinAtStart();
    // "Change app theme".
    void changeAppTheme();
    // The problem search: opens the warnings list, or closes it when open.
    void toggleProblemList();
    // The warnings list while it is open, else null.
    checker::ui::TFormOptimize* FormOptimize() const { return m_formOptimize; }
    // Shows the page of a listed problem.
    void navigateToProblem(const checker::Navigation& to);

    // The preview program: the throttled transmission after a change, which starts the
    // program when none is registered, and one transmission of the whole description.
    void SendPreviewData(bool GenerateData, bool SectionOnly);
    bool SendCurSkinToWnd(std::int64_t Wnd, bool SectionOnly);
    // A slider or counter let go: the end of a quick series. The change held back by the
    // spacing goes now, and the next one goes at once.
    void PreviewSeriesEnded();
    // The registered preview's handle, 0 when none.
    std::int64_t PreviewWnd() const { return m_previewWnd; }
    // How many records reached the preview, and the last reason one could not be sent.
    int previewRecordsSent() const { return m_previewRecordsSent; }
    QString previewError() const { return m_previewError; }
    // The first-transmission timer, started by the registration.
    QTimer* Timer1 = nullptr;

    // Edit > Undo, Redo and a line of the history list: the document follows the history,
    // then the step's section is selected, its page shown and the refresh of an edit runs.
    void undoStep();
    void redoStep();
    void goToHistoryState(int index);
    core::EditHistory& history() { return m_workspace->history(); }

    // The loaded skin of the editor's own preview, not the skin of its windows.
    skin_format::TsSkinManager PreviewManager;

    // Controls by their names.
    QToolBar* ToolBar1 = nullptr;
    QAction *ActionNewSkin, *ActionOpenSkin, *ActionExtractSkin, *ActionSelectDir, *ActionSave, *ActionCancel,
        *ActionSavePacked, *ActionDeleteSkin, *ActionPreview, *ActionRefreshPreview, *ActionOptions,
        *ActionChangeTheme, *ActionProblems;
    QAction *ActionCopyStyle, *ActionPasteStyle, *ActionTreeDelete, *ActionTreeClear;
    // The Edit menu of the tool bar: Undo, Redo and the history list in its dock.
    QAction *ActionEdit, *ActionUndo, *ActionRedo, *ActionHistory;
    QMenu* MenuEdit = nullptr;
    QDockWidget* DockHistory = nullptr;
    EditHistoryView* ListHistory = nullptr;
    QMenu* MenuSkins = nullptr;   // the skins menu under "Open skin"
    QList<QAction*> SkinItems;    // its items; property "columnBreak" on the first of a column
    QMenu* PopupQuickNav = nullptr;
    QTabWidget* PageControlMain = nullptr;
    QTabWidget* PageControlGeneral = nullptr;
    QTreeWidget* TreeViewSections = nullptr;
    QSpinBox* UpDownStates = nullptr;
    QToolButton* BtnCreateNew = nullptr; // with the drop-down menu of missing sections
    QPushButton *BtnImport, *BtnClear, *BtnDelete, *BtnUpdBorders;
    QLabel* LabelCaption = nullptr;    // the caption strip
    QLabel* LabelSectionInfo = nullptr; // the section info box
    QLabel* LabelVersion = nullptr;
    QTabWidget* sPageControl3 = nullptr;
    QWidget *TabSheetBorders, *TabSheetBG, *TabSheetOuter, *TabSheetGlyphs, *TabSheetTrackBar, *TabSheetCorners,
        *TabSheetDirect;
    QTabWidget* PageControlStates = nullptr;
    QWidget *TabSheetNormal, *TabSheetActive, *TabSheetPressed;
    QLineEdit* ComboSectionGlowing = nullptr;
    std::array<QGroupBox*, 3> GroupGradient{}, GroupTexture{}, GroupTextGlowing{};
    QPlainTextEdit* MemoDirect = nullptr;
    QFrame* PanelGauge = nullptr;
    QProgressBar* Gauge = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SkinWorkspaceView
    void storePendingEdits() override;
    void skinOpened() override;
    void skinClosed() override;
    void skinListChanged() override;
    void changedFlagChanged(bool changed) override;
    void historyChanged() override;
    void writeSetting(std::string_view section, std::string_view key, std::string_view value) override;

    void buildUi();
    QWidget* buildSectionsPage();
    QWidget* buildQuickNavPage();
    void FormCreate();
    // The end of the run: allowed exactly when the skin could be closed; then the
    // settings; then what the window leaves behind.
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void InitControls();
    void fillManualEdit();
    void openMainPage(int mainPage, int subPage);
    void runFileCommand(bool (files::SkinWorkspace::*command)());
    // The saving and packing options of the settings, handed to the workspace.
    void takeSavingOptions();
    void applyOptions();
    void applyHints(int mode);
    void setPageVisible(QTabWidget* pages, QWidget* page, bool visible);
    void applyTheme();
    void centreGauge();
    void reloadPreviewManager();

    // What the warnings list reads from and does to this window.
    class CheckerLink;
    friend class CheckerLink;
    std::unique_ptr<CheckerLink> m_checkerLink;
    checker::ui::TFormOptimize* m_formOptimize = nullptr; // a child window while open
    // The preview link: steps 5 to 7 of a transmission, starting the program, switching.
    void transmitPreview(bool GenerateData, bool SectionOnly);
    bool startPreviewProgram();
    void previewSwitched(bool on);
    void closePreview();
    // Where the user is, kept with each step; and going back there.
    core::StepPlace currentPlace() const;
    void showStep(const core::EditHistory::Step* step, bool undone);
    // The section page and state page of a key's editor; nothing for keys of no page.
    std::pair<QWidget*, QWidget*> pageOfKey(std::string_view key) const;

    MainFormServices m_services;
    std::unique_ptr<PropertyDialogs> m_propertyDialogs;
    SectionPages* m_sectionPages = nullptr; // a child of the window
    SectionManagement* m_sectionManagement = nullptr; // a child of the window
    GlobalPages* m_globalPages = nullptr;   // a child of the window
    std::map<std::string, QWidget*, std::less<>> m_globalContainers; // its pages for the rows
    std::unique_ptr<files::SkinQuestions> m_questions;
    std::unique_ptr<files::SkinWorkspace> m_workspace;
    settings::SettingsFile m_settingsFile{std::filesystem::path()};
    settings::TessarineSettings m_settings;
    bool m_settingsExisted = false;
    std::unique_ptr<settings::ui::TFormOptions> m_options;
    std::vector<std::string> m_allowedFonts; // AllowedFonts.lst, written back at the end
    std::optional<core::SectionCatalogue> m_catalogue;
    std::filesystem::path m_catalogueFile;
    std::string m_programDir;
    std::string m_previewProgram;
    QString m_currentSection;
    QString m_previewText;
    int m_lastSectPage = -1;
    int m_pageNumber = 0;
    int m_state = 0; // bit 0: editors are being filled
    int m_refreshes = 0;
    int m_hints = 1;
    bool m_dark = false;
    bool m_shownOnce = false;

    preview_link::ui::EditorEnd* m_link = nullptr; // a child of the window
    preview_link::PreviewThrottle m_throttle;
    QTimer* m_heldChange = nullptr; // sends the change the throttle held back
    std::int64_t m_previewWnd = 0;
    std::unique_ptr<QElapsedTimer> m_previewStarted; // set while a started program has not registered
    int m_previewRecordsSent = 0;
    preview_link::RecordPacker m_previewRecord; // the last one sent, patched for the next
    QString m_previewError;
};

} // namespace skin_editor::ui
