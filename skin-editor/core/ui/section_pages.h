#pragma once
// The editors of the section pages, built from the section rows, and the window side of
// the property table: their events, the choosers, the pressed state, the outer effect
// mode, shift on click, the scale buttons and the painting of the preview panels.

#include <QObject>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "skin-editor/core/property_table.h"
#include "skin-editor/core/ui/property_editors.h"

class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QGroupBox;

namespace skin_editor::ui {

class PropertyDialogs;
class TMainForm;

class SectionPages : public QObject, private core::PropertyView {
    Q_OBJECT
public:
    SectionPages(TMainForm& form, PropertyDialogs& dialogs);

    // Lays out the section pages of the window and builds every row's editors;
    // `sectionList` is the place below the section tree, `scaleBar` the one of the scale buttons,
    // `skinWidePages` the containers of the skin-wide rows' pages.
    void build(QWidget* sectionList, QWidget* scaleBar, const PageContainers& skinWidePages = {});

    core::PropertyTable& table() { return m_table; }
    const RowWidgets& widgets(int i) const { return m_widgets[std::size_t(i)]; }
    // The editor of a control name; nullptr when no row has it.
    QWidget* editor(std::string_view control) const;

    // Loads every section row and the outer effect mode (the window holds State bit 0).
    void InitControls();
    // Loads every skin-wide row (the window holds State bit 0).
    void loadGlobalRows() { m_table.loadGlobalRows(); }
    // The STATES row's value as loaded.
    std::string statesValue() const;

    void AChange(QObject* sender);
    void ClearClick(QObject* sender);
    void TrackBarMouseUp(QObject* sender);
    // The "..." button or a click on a panel: the row's chooser.
    void chooseFor(int i);
    // The scale buttons: 0..3 for 100, 125, 150, 200 %.
    void setScaleMode(int mode);
    int ScaleMode() const { return m_table.ScaleMode; }

public:
    std::array<QToolButton*, 4> BtnScale{};
    std::array<QRadioButton*, 4> RadioOuterMode{}; // "None", "Common lowered", "Common shadow", "Custom"
    QRadioButton* RadioOuter1Color = nullptr;
    QRadioButton* RadioOuter4Colors = nullptr;
    QTabWidget* PageControlOuter = nullptr; // "Predefined image", "Painting data"
    QPushButton* BtnShiftAll = nullptr;     // "Set for all buttons sections"
    std::array<QGroupBox*, 3> GroupGradient{}, GroupTexture{}, GroupTextGlowing{};

    // The window is being destroyed: its widgets' last events are no longer ours.
    void detachFromWindow() { m_detached = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_detached = false;
    // PropertyView
    skin_format::SkinDocument* document() override;
    std::string currentSection() override;
    int& state() override;
    void setSkinChanged() override;
    void updateSection(bool checkErrors, bool touchPreviewManager) override;
    core::EditorContent content(const core::TssProperty& p) override;
    void show(const core::TssProperty& p, const core::EditorContent& c) override;
    void showLabel(const core::TssProperty& p, const std::string& text) override;
    void enableClear(const core::TssProperty& p, bool enabled) override;
    void panelChanged(const core::TssProperty& p, bool groupEnabled) override;
    void statesStored(int position) override;
    void enablePressedPage(bool enabled) override;

    QWidget* layoutStatePage(QWidget* page, int state);
    void layoutOuterPage();
    void connectRow(int i);
    int tagOf(QObject* sender) const;
    void renderPanel(int i, PreviewPanel& panel, QSize size);
    void paintGlyph(int i);
    void loadOuterMode();
    void applyOuterControls(int mode, bool fourColours);
    void chooseOuterMode(int mode);
    void setShiftClickForAll();
    void tintScaledEditors();

    TMainForm& m_form;
    PropertyDialogs& m_dialogs;
    core::PropertyTable m_table{*this};
    std::vector<RowWidgets> m_widgets; // by table index; entry 0 empty
    PageContainers m_pages;
    std::map<int, bool> m_glyphFromScale; // glyph rows showing a picture: true when of the edited scale
};

} // namespace skin_editor::ui
