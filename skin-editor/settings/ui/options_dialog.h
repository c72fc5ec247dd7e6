#pragma once
// The options dialog TFormOptions: saving, packing, preview program, hints, scaling and the
// seven section lists; it lives for the whole run and writes the settings file on closing.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <array>
#include <filesystem>
#include <optional>

#include "skin-editor/settings/options_dialog_state.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "skin-editor/settings/ui/path_field.h"

namespace skin_editor::settings::ui {

class TFormOptions : public QDialog {
    Q_OBJECT
public:
    // The start: the dialog takes the values read from the settings file and writes the
    // hints mode back at once.
    TFormOptions(std::filesystem::path settingsFile, const TessarineSettings& settings, QWidget* parent = nullptr);

    // Showing: the main window's skins folder, preview program and own scale mode are put
    // into the fields and the first page is shown. showOptions also runs the dialog modally.
    void prepareShow(const QString& skinPath, const QString& previewProgram, std::optional<int> appScale);
    int showOptions(const QString& skinPath, const QString& previewProgram, std::optional<int> appScale);

    // The values as the controls hold them now (the other windows read them from here).
    OptionsDialogState state() const;
    // The settings as last written on closing.
    const TessarineSettings& settings() const { return m_settings; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

public:
    // Side bar.
    QPushButton* BtnMainOptions;
    QPushButton* BtnSectionsLists;
    QPushButton* BtnClose;
    QStackedWidget* PageControl;
    QWidget* TabMain;
    QWidget* TabLists;
    // Page "Main program options".
    PathField* DirectorySources;
    PathField* DirectoryOutput;
    QCheckBox* CheckAutoPack;
    QCheckBox* CheckBoxMasterOnly;
    PathField* sFilenameEdit1;
    QComboBox* ComboAutoSave;
    QComboBox* ComboHints;
    QComboBox* sComboBox1;
    // Page "Sections lists", in the order of SectionList.
    std::array<QPlainTextEdit*, kSectionListCount> SectionLists{};

signals:
    // "Scaling:" changed: the editor's scale mode to apply at once (0..3 or 6).
    void scalingChanged(int appScale);
    // "Hints mode:" changed (already written to the file): 0 none, 1 tooltips, 2 status bar.
    void hintsModeChanged(int mode);
    // The closing pass was written; settings() holds SkinsPath and DemoFileName.
    void optionsClosed();

private:
    void showPage(int page);
    void hintsChanged(int index);
    void upperCaseList(QPlainTextEdit* list);

    std::filesystem::path m_file;
    TessarineSettings m_settings;
};

} // namespace skin_editor::settings::ui
