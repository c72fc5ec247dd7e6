#pragma once
// The skin-wide pages ("General  skin options"): the eight vertical tabs laid out for the
// property rows of GLOBALINFO, and what is not a row: the main image name, the remembered
// author and version, the sources of the two common effects, the sub-page choices, the
// fonts and the arrow styles.

#include <QObject>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <set>
#include <string>

#include "skin-editor/core/global_options.h"
#include "skin-editor/core/skin_fonts.h"
#include "skin-editor/core/ui/property_editors.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace skin_editor::ui {

class PropertyDialogs;
class SectionPages;
class TMainForm;

// The panel that draws the preview text six times, each line half as large again.
class FontPreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit FontPreviewPanel(QWidget* parent = nullptr);
    QString fontName;
    QString text;
    int baseSize = 9;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Tabs in a column on the left, their captions written across.
class SideTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit SideTabWidget(QWidget* parent = nullptr);
};

class GlobalPages : public QObject {
    Q_OBJECT
public:
    GlobalPages(TMainForm& form, PropertyDialogs& dialogs);

    // Lays out the eight tabs of `tabs`; the containers of the rows' pages.
    PageContainers layout(QTabWidget* tabs);
    // Once the table's editors exist: the controls of these pages that are no rows.
    void connectEditors(SectionPages& pages);
    // The favourites list, filled once at start.
    void fillFavourites(std::vector<std::string> families, const std::vector<std::string>& favourites);

    // LoadGlobalData: every skin-wide value from the open skin.
    void LoadGlobalData();
    // The text field or spinner that has the focus and is stored on leaving, stored now.
    void storePendingEdits();
    // The caption of the content offset follows "Border mode".
    void updateFormOffsetCaption();

    void RefreshFontLists();
    void LoadSkinFonts();
    void StoreEmbeddedFonts();
    std::string FontFaceName(const std::string& file);
    void addFonts(const std::vector<std::string>& files);
    void deleteFont();
    void clearFonts();
    const core::SkinFonts& fonts() const { return m_fonts; }
    QString CurrentFontName() const { return m_preview ? m_preview->fontName : QString(); }

    // The "Used mode" buttons: "Image", "Calculated", "Do not use" of the shadow (0) and low (1) effects.
    void chooseEffectSource(int effect, core::EffectSource source);

    QTabWidget* Tabs = nullptr;
    QLineEdit* FilenameMaster = nullptr;
    QPushButton* BtnSaveDefault = nullptr;
    QCheckBox* CheckSetVersion = nullptr;
    QTabWidget *PageControlPalette = nullptr, *PageControlTitle = nullptr, *PageControlExt = nullptr,
               *PageControlEffects = nullptr, *PageControlFonts = nullptr;
    std::array<QTabWidget*, 2> PageControlEffect{};  // the inner sub-pages of each effect
    std::array<QGroupBox*, 2> GroupEffectSize{};
    std::array<std::array<QRadioButton*, 3>, 2> RadioEffectSource{}; // Image, Calculated, Do not use
    QListWidget* ListBoxSysFonts = nullptr;
    QTreeWidget* ListEmbeddedFonts = nullptr;
    QComboBox* ComboMainFont = nullptr;
    QToolButton* CheckComboMainFont = nullptr;
    QLabel* LabelMainFont = nullptr;
    QLineEdit* sEdit1 = nullptr;
    QPushButton *BtnAddFont = nullptr, *BtnDeleteFont = nullptr, *BtnClearFonts = nullptr;

private:
    QWidget* tab(const char* caption) const;
    void applyEffectSource(int effect, core::EffectSource source);
    void storeMasterImage();
    void tabOpening(int index);
    void fillFontWidgets();
    void refreshAfter(int selectedBefore);
    void mainFontChanged();
    void favouriteClicked();
    void embeddedSelected();
    void writeMainFont(const QString& name);
    void showMainFontState();

    TMainForm& m_form;
    PropertyDialogs& m_dialogs;
    SectionPages* m_pages = nullptr;
    core::SkinFonts m_fonts;
    std::set<std::string> m_loadedFaces; // made available to the program during this run
    std::string m_fontFolder;            // where "Add" started last
    FontPreviewPanel* m_preview = nullptr;
    PageContainers m_containers;
};

} // namespace skin_editor::ui
