#pragma once
// The font editor's main window: tool bars by tag, the grid, files, settings, themes.

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "font-editor/accessories/help_file.h"
#include "font-editor/dialogs/dialog_support.h"
#include "font-editor/editing/button_tags.h"
#include "font-editor/editing/ferrow_settings.h"
#include "font-editor/editing/glyph_editor.h"
#include "font-editor/editing/ui/main_window_questions.h"
#include "font-editor/import/import_session.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;

namespace font_editor::accessories {
class ScreenMagnifier;
class TfrmSelect;
class TfrmView;
} // namespace font_editor::accessories

namespace font_editor::dialogs {
class TfrmFontNew;
} // namespace font_editor::dialogs

namespace font_editor::editing {

class GridPanel;
class MetricSpinBox;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `settingsPath` empty: the usual place beside the program or in the user's config.
    // `questions` empty: dialogs ask the user.
    explicit TfrmMain(std::filesystem::path settingsPath = {}, std::unique_ptr<MainWindowQuestions> questions = {},
                      QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The flows behind the buttons, without their file dialogs (tests and the command line).
    // Those that replace the font ask first when it has unsaved changes; Cancel keeps it.
    bool openFile(const QString& path);
    bool saveFile();                      // Save: writes the current file path
    bool saveFileAs(const QString& path); // Save As after the dialog
    // New: the new font dialog, then applyNewFont on OK.
    void newFont();
    // The new font from the session's dialog font record, as after OK (tests call it alone).
    void applyNewFont();
    // Font options: the dialog, then applyFontOptions on OK.
    void fontOptions();
    // The session's dialog font record and vertical shift applied to the font, as after OK.
    void applyFontOptions();
    // Pick a glyph: the picker within first..last, then the picked glyph is shown.
    void pickGlyph();
    // The picture import for a chosen file: its dialog, then the one-glyph font on OK.
    bool importPicture(const QString& path);
    // The installed-font import: its dialog, then the imported font on OK.
    bool importInstalledFont();
    // The font-file import for a chosen file (after the open dialog of button::ImportFontFile).
    bool importFontFile(const QString& path);

    // One click handler dispatches every button by its tag.
    void sbClick(int tag);

    GlyphEditor& editor() { return *m_editor; }
    model::FontStore& store() { return *m_store; }
    QString currentFilePath() const { return m_currentFile; }
    QString lastErrorText() const { return m_errorText; }
    const FerrowSettings& settings() const { return m_settings; }
    import::ImportSession& session() { return m_session; }
    // Texts, session, theme colours, error display and glyph picker for a dialog.
    dialogs::DialogContext dialogContext();
    QAbstractButton* buttonByTag(int tag) const;
    // What opens the help file (F1, the help button) and which file it is: the desktop's
    // viewer and helpFilePath() unless set. When it cannot, the message window says so.
    void setHelpOpener(accessories::FileOpener opener) { m_helpOpener = std::move(opener); }
    void setHelpFile(std::optional<std::filesystem::path> file) { m_helpFile = std::move(file); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    QToolButton* makeButton(const char* name, int tag, bool checkable = false);
    void applyLanguage();
    void applyTheme();
    void setEditingEnabled(bool enabled);
    void refreshForFont();
    void showGlyph();
    void updateGlyphPanel();
    void updateMetricFields();
    void updateButtons();
    void centrePanel();
    void showError(const QString& text);
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void chooseTool(int tag);
    void copyToClipboard();
    void pasteFromClipboard();
    void clipboardChanged();
    void openDialog();
    bool saveAsDialog();
    // Unsaved changes: asks whether to save them. False when the user cancels or the save
    // does not happen: the font and its changes must stay.
    bool mayDropFont();
    bool loadFont(const QString& path);
    bool loadPicture(const QString& path);
    bool loadFontFile(const QString& path);
    void showAbout();
    void showHelp();
    void fontImported();
    void toggleMagnifier(bool on);
    void applyZoom();
    // The grid at another cell size (within the zoom slider's), the grid point under
    // `mouse` (in the scroll box) staying under it.
    void zoomAbout(int cellSize, QPoint mouse);
    // The largest cell size at which the whole grid fits the scroll box.
    void fitZoom();
    bool toolKey(int key, bool shift);
    void fillRecentMenu();
    void remember(const QString& path);
    void writeSettings();
    QString title() const;

    std::unique_ptr<model::FontStore> m_store;
    std::unique_ptr<GlyphEditor> m_editor;
    model::LanguageTexts m_texts;
    model::ClassicTable m_classicTable;
    FerrowSettings m_settings;
    import::ImportSession m_session; // shared by the import, new-font and picker dialogs
    std::filesystem::path m_settingsPath;
    QString m_programFolder;

    QString m_currentFile;
    QString m_errorText;
    bool m_clipboardSelection = false;
    bool m_closing = false;
    bool m_shown = false;
    QColor m_symbolInk;   // the theme's code symbol colours
    QColor m_symbolPaper;
    Throttle m_throttle;
    accessories::FileOpener m_helpOpener = accessories::desktopFileOpener();
    std::optional<std::filesystem::path> m_helpFile = accessories::helpFilePath();

    std::map<int, QAbstractButton*> m_byTag;
    QButtonGroup* m_buttons = nullptr;

public:
    // Controls by their names.
    QToolButton *sbNew, *sbOpen, *sbOpenTTF, *sbImpTTF, *sbImpBmp, *sbSave, *sbSaveAs, *sbRestore, *sbRedo,
        *sbCopy, *sbPaste, *sbOption, *sbHelp, *sbAbout, *sbTheme, *sbExit;
    QMenu* mnRecent; // the Open button's menu: the recent files
    QToolButton* sbFit;
    QToolButton *sbSel, *sbDot, *sbLine, *sbRect, *sbFRect, *sbEllipse, *sbFEllipse, *sbFill, *sbErase, *sbInvert,
        *sbColor;
    QLabel* iGlyph;
    QGroupBox *gbGliph, *gbView, *gbJoy;
    QLabel *iSym, *lbHex, *lbScale, *lbX, *lbY;
    QToolButton *sbLast, *sbNext, *sbChoice, *sbMagnify, *sbView, *sbGrid, *cbLeft, *sbRight, *sbUp, *sbDown;
    QSlider* tbDS;
    QLineEdit *seX, *seY;
    MetricSpinBox *spRows, *spCols, *spXOff, *spYOff, *spXAdv;
    QLabel *lbRows, *lbCols, *lbXOff, *lbYOff, *lbXAdv;
    QToolButton* sbDisable;
    QLabel* lbDis;
    QLineEdit* sbXY;
    QScrollArea* stbBox;
    GridPanel* pnMainImg;
    QWidget* cbDefocus;

    // The glyph picker, font preview and new font dialog, created with the window.
    accessories::TfrmSelect* frmSelect = nullptr;
    accessories::TfrmView* frmView = nullptr;
    dialogs::TfrmFontNew* frmFontNew = nullptr;

private:
    void createAccessoryWindows();
    std::unique_ptr<MainWindowQuestions> m_questions;
    QPointer<accessories::ScreenMagnifier> m_magnifier;
};

} // namespace font_editor::editing
