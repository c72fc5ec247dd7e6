/*
 * Drives the main window's section property pages through their widgets and checks what each edit
 * writes into the skin document. The first test matches every row of core::sectionRows() to a
 * built editor by object name, widget kind and tag, and checks its companion Clear button and
 * label. The other tests pick colours, clear keys, move partnered sliders, toggle a state's use,
 * run the choosers, switch scale modes and set the outer mode. Each check reads values back by
 * section and key, and where it matters also checks the changed flag, the refresh count and which
 * widgets are enabled. Tests that never call SelectSection expect BUTTON to be the section on
 * show.
 */
#include "skin-editor/core/ui/section_pages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_dialogs.h"
#include "tests/skin_editor/skin_workspace_support.h"
#include "tests/skin_editor_ui/section_pages_support.h"

namespace skin_editor::ui {
namespace {

// Adds nothing to PagesWindowTest; it only gives these tests their own suite name.
class SectionPagesTest : public PagesWindowTest {};

TEST_F(SectionPagesTest, EveryRowHasAnEditorOfItsKindWithItsName) {
    // Maps a row's editor type to the widget class it must be built as. Several types share one
    // class: etComboEdit, etGlowEdit and etEdit must all be line edits, and etSpinEdit and etSpin
    // may be any QAbstractSpinBox.
    auto kindOf = [](QWidget* w, core::TEditorType kind) -> bool {
        switch (kind) {
        case core::etComboEdit:
        case core::etGlowEdit:
        case core::etEdit: return qobject_cast<QLineEdit*>(w);
        case core::etColorBox: return qobject_cast<ColorBox*>(w);
        case core::etSpinEdit:
        case core::etSpin: return qobject_cast<QAbstractSpinBox*>(w);
        case core::etCheckBox: return qobject_cast<QCheckBox*>(w);
        case core::etRadioGroupBox: return qobject_cast<QGroupBox*>(w);
        case core::etGlyph: return qobject_cast<QToolButton*>(w);
        case core::etTrackBar: return qobject_cast<QSlider*>(w);
        case core::etPanel: return qobject_cast<PreviewPanel*>(w);
        case core::etGroupBox: return qobject_cast<CheckGroupBox*>(w);
        case core::etComboBox: return qobject_cast<QComboBox*>(w);
        }
        // Reached only for a kind the switch does not list, and that fails the check.
        return false;
    };
    core::PropertyTable& table = window->sectionPages().table();
    for (const core::PropertyRow& row : core::sectionRows()) {
        // Converts the control name by pointer and length, so it need not be null-terminated; that
        // text is also the editor's object name.
        const QString name = QString::fromUtf8(row.control.data(), qsizetype(row.control.size()));
        QWidget* editor = window->findChild<QWidget*>(name);
        ASSERT_NE(editor, nullptr) << row.control;
        EXPECT_TRUE(kindOf(editor, row.kind)) << row.control;
        // The editor's tag property must equal the row's index in the property table, and that
        // table entry must carry the row's key.
        const int i = table.indexOf(row.control);
        EXPECT_EQ(editor->property("tag").toInt(), i) << row.control;
        EXPECT_EQ(table[i].Name, row.key);
        // Companions are found by suffix. A "Clear" button must exist exactly when the row asks
        // for one, and a "Label" exactly when its extras do.
        EXPECT_EQ(window->findChild<QToolButton*>(name + "Clear") != nullptr, row.clear) << row.control;
        EXPECT_EQ(window->findChild<QLabel*>(name + "Label") != nullptr, row.extras.label) << row.control;
    }
    // The window's UpDownStates member must be the same widget that is found by that name.
    EXPECT_EQ(window->UpDownStates, window->findChild<QSpinBox*>("UpDownStates"));
}

TEST_F(SectionPagesTest, ChangingAColourWritesItsKeyOnceAndRefreshesOnce) {
    auto* box = find<ColorBox>("ColorBoxBg");
    EXPECT_EQ(box->colour(), 15921133u); // loaded with the section
    EXPECT_TRUE(find<QToolButton>("ColorBoxBgClear")->isEnabled());
    // A completed pick must cause exactly one refresh, counted from here.
    const int refreshes = window->refreshCount();
    box->startPick();
    box->finishPick(true, 0x123456);
    // The colour is stored as decimal integer text, so 0x123456 reads back as "1193046".
    EXPECT_EQ(value("BUTTON", "COLOR"), std::to_string(0x123456));
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_EQ(window->refreshCount(), refreshes + 1);

    // Colours tried in the picker are written at once and taken back on cancel.
    box->startPick();
    box->tryColour(0x00FF00);
    EXPECT_EQ(value("BUTTON", "COLOR"), std::to_string(0x00FF00));
    // Cancelling restores the value held when startPick ran, not the last tried colour, and also
    // resets the box.
    box->finishPick(false, 0);
    EXPECT_EQ(value("BUTTON", "COLOR"), std::to_string(0x123456));
    EXPECT_EQ(box->colour(), 0x123456u);
}

TEST_F(SectionPagesTest, ClearingDeletesTheKeySoTheParentsValueComesBack) {
    window->SelectSection("BUTTON_HUGE"); // PARENTCLASS=BUTTON
    auto* box = find<ColorBox>("ColorBoxBg");
    // BUTTON_HUGE has no COLOR of its own yet, so it shows the value inherited from BUTTON.
    EXPECT_EQ(box->colour(), 15921133u);
    box->startPick();
    box->finishPick(true, 255);
    EXPECT_EQ(value("BUTTON_HUGE", "COLOR"), "255");
    find<QToolButton>("ColorBoxBgClear")->click();
    // After Clear the key is absent from BUTTON_HUGE rather than empty. The Clear button is then
    // disabled because there is nothing left to remove.
    EXPECT_FALSE(value("BUTTON_HUGE", "COLOR"));
    EXPECT_FALSE(find<QToolButton>("ColorBoxBgClear")->isEnabled());
    // Switching away and back reloads the editors, which now show the inherited colour again.
    window->SelectSection("BUTTON");
    window->SelectSection("BUTTON_HUGE");
    EXPECT_EQ(box->colour(), 15921133u);

    // Sliders and panels are written instead, so they stop inheriting.
    find<QToolButton>("TrackBarTransBGClear")->click();
    // For a slider, Clear stores "0" in the section itself instead of removing the key.
    EXPECT_EQ(value("BUTTON_HUGE", "TRANSPARENCY"), "0");
}

TEST_F(SectionPagesTest, PercentSlidersOfAStateShareOneHundred) {
    auto* image = find<QSlider>("TrackBarImgPercent");
    auto* gradient = find<QSlider>("TrackBarGradPercent");
    image->setValue(40);
    EXPECT_EQ(value("BUTTON", "IMAGEPERCENT"), "40");
    // The image and gradient shares of one state may not exceed 100 together. Moving the gradient
    // to 70 lowers the image share from 40 to 30, and the new share reaches the document, the
    // slider and its label.
    gradient->setValue(70);
    EXPECT_EQ(value("BUTTON", "GRADIENTPERCENT"), "70");
    EXPECT_EQ(value("BUTTON", "IMAGEPERCENT"), "30");
    EXPECT_EQ(image->value(), 30);
    EXPECT_EQ(find<QLabel>("TrackBarImgPercentLabel")->text(), "30%");

    // Released near the middle, a percent slider stores 50.
    auto* transparency = find<QSlider>("TrackBarTransBG");
    // setSliderDown(true) puts the slider in the dragged state. The value 47 is not written yet,
    // so the key keeps its earlier 100; the release writes the rounded value and moves the slider
    // to it.
    transparency->setSliderDown(true);
    transparency->setValue(47);
    EXPECT_EQ(value("BUTTON", "TRANSPARENCY"), "100"); // nothing while dragging
    transparency->setSliderDown(false);
    EXPECT_EQ(value("BUTTON", "TRANSPARENCY"), "50");
    EXPECT_EQ(transparency->value(), 50);
}

TEST_F(SectionPagesTest, UseThisStateCopiesTheActiveStateAndUnlocksThePage) {
    // Edits the document directly so that state 2 starts unused and has no COLOR2; reselecting the
    // section loads that into the page.
    window->document()->setValue("BUTTON", "USESTATE2", "0");
    window->document()->removeKey("BUTTON", "COLOR2");
    window->SelectSection("BUTTON");
    auto* use = find<QCheckBox>("CheckBoxUseState2");
    EXPECT_FALSE(use->isChecked());
    EXPECT_FALSE(find("ColorBoxBG2")->isEnabled());
    // Turning the state on writes USESTATE2=1, copies the active state's values into state 2's
    // keys (COLOR2 shows this) and enables that state's editors.
    use->click();
    EXPECT_EQ(value("BUTTON", "USESTATE2"), "1");
    EXPECT_EQ(value("BUTTON", "COLOR2"), "16379622"); // HOTCOLOR
    EXPECT_EQ(find<ColorBox>("ColorBoxBG2")->colour(), 16379622u);
    EXPECT_TRUE(find("ColorBoxBG2")->isEnabled());
    EXPECT_TRUE(find("TrackBarTransBG2")->isEnabled());
    // Turning it off writes 0 and disables the state's editors again.
    use->click();
    EXPECT_EQ(value("BUTTON", "USESTATE2"), "0");
    EXPECT_FALSE(find("ColorBoxBG2")->isEnabled());
}

TEST_F(SectionPagesTest, ChoosersApplyTheirResultsUnlessCancelled) {
    SectionPages& pages = window->sectionPages();
    const std::string mask = "&0001000100100010000200020002000210001000000";
    d->images = {std::nullopt, std::string("ESC"), mask};
    // The test expects the first two clicks to apply nothing: the key keeps the value it was
    // loaded with and the skin stays unchanged. Only the third click stores the mask text and
    // copies it into the ComboMask line edit.
    find<QToolButton>("ComboMaskButton")->click();
    find<QToolButton>("ComboMaskButton")->click();
    EXPECT_EQ(value("BUTTON", "BORDERSMASK"), "&0002000200740026000500050005000530021000000");
    EXPECT_FALSE(window->SkinChanged());
    find<QToolButton>("ComboMaskButton")->click();
    EXPECT_EQ(value("BUTTON", "BORDERSMASK"), mask);
    EXPECT_EQ(find<QLineEdit>("ComboMask")->text().toStdString(), mask);
    // All three clicks asked for an image, including the two that applied nothing. The last
    // request names the key and a border image type.
    ASSERT_EQ(d->asked.size(), 3u);
    EXPECT_EQ(d->asked[2].key, "BORDERSMASK");
    EXPECT_EQ(d->asked[2].type, skin_format::TkvImgType::itisaBorder);

    d->gradients = {{1, "4294967295;0;12;4278190080;100;28;B"}};
    // chooseFor takes a row's table index, so the gradient editor is opened without a click. The
    // stored string parses into two points in the table's first gradient.
    pages.chooseFor(pages.table().indexOf("PanelGradEdit"));
    EXPECT_EQ(value("BUTTON", "GRADIENTDATA"), "4294967295;0;12;4278190080;100;28;B");
    EXPECT_EQ(pages.table().gradient(0).size(), 2u);

    d->glowCounts = {2};
    // The glow chooser writes its count as text both to the key and to the ComboSectionGlowing
    // line edit.
    find<QToolButton>("ComboSectionGlowingButton")->click();
    EXPECT_EQ(value("BUTTON", "GLOW"), "2");
    EXPECT_EQ(window->ComboSectionGlowing->text(), "2");
    EXPECT_EQ(d->asked.back().type, skin_format::TkvImgType::itisaGlow);

    // A texture of the master image is drawn; one naming a missing file says so.
    auto* panel = find<PreviewPanel>("PanelImgEdit");
    d->images = {std::string("&0001000100100010000000000000000010100000000")};
    // The panel's clicked signal is emitted directly to open the texture chooser.
    emit panel->clicked();
    EXPECT_EQ(value("BUTTON", "PATTERN"), "&0001000100100010000000000000000010100000000");
    // grab() renders the panel. An empty text afterwards means the texture was drawn without a
    // message.
    panel->grab();
    EXPECT_TRUE(panel->text().isEmpty()) << panel->text().toStdString();
    // The same kind of mask with a file name appended. The skin has no such file, so after
    // rendering the panel's text ends with the not-found message.
    d->images = {std::string("&") + std::string(32, '0') + "10100000000GONE.BMP"};
    emit panel->clicked();
    panel->grab();
    EXPECT_TRUE(panel->text().endsWith("GONE.BMP doesn`t found")) << panel->text().toStdString();
}

TEST_F(SectionPagesTest, ScaleButtonsSuffixAndTintTheScaledEditors) {
    // The 150 button selects scale mode 2. Only scaled rows get the "*150" suffix on their key, so
    // the PATTERN row changes and the COLOR row does not.
    find<QToolButton>("BtnScale150")->click();
    EXPECT_EQ(window->sectionPages().ScaleMode(), 2);
    core::PropertyTable& table = window->sectionPages().table();
    EXPECT_EQ(table[table.indexOf("PanelImgEdit")].Name, "PATTERN*150");
    EXPECT_EQ(table[table.indexOf("ColorBoxBg")].Name, "COLOR");
    // Scaled editors carry a scaleTint colour property; unscaled editors have no valid one.
    EXPECT_EQ(find("PanelImgEdit")->property("scaleTint").value<QColor>(), QColor(249, 255, 202));
    EXPECT_FALSE(find("ColorBoxBg")->property("scaleTint").isValid());

    d->images = {std::string("&0001000100100010000000000000000010100000000")};
    emit find<PreviewPanel>("PanelImgEdit")->clicked();
    // Writes go to the suffixed key, and the plain key stays absent. The chooser was asked for a
    // texture.
    EXPECT_EQ(value("BUTTON", "PATTERN*150"), "&0001000100100010000000000000000010100000000");
    EXPECT_FALSE(value("BUTTON", "PATTERN"));
    EXPECT_EQ(d->asked.back().type, skin_format::TkvImgType::itisaTexture);

    // Going back saves first (asking) and drops the tint.
    q->saveAnswers = {files::Answer::No};
    find<QToolButton>("BtnScale100")->click();
    // Exactly one save question comes before the mode changes back, and answering No still lets
    // the change go ahead.
    EXPECT_EQ(q->saveQuestions, 1);
    EXPECT_EQ(table[table.indexOf("PanelImgEdit")].Name, "PATTERN");
    // Once back at 100, the rows have their plain keys again and the tint reads as a default,
    // invalid QColor.
    EXPECT_EQ(find("PanelImgEdit")->property("scaleTint").value<QColor>(), QColor());
}

TEST_F(SectionPagesTest, OuterModeAndShiftOnClickWriteTheirKeys) {
    window->document()->setValue("BUTTON", "OUTERMODE", "2");
    window->SelectSection("BUTTON");
    SectionPages& pages = window->sectionPages();
    // OUTERMODE indexes RadioOuterMode directly. Mode 2 leaves the first outer page disabled.
    EXPECT_TRUE(pages.RadioOuterMode[2]->isChecked());
    EXPECT_FALSE(pages.PageControlOuter->widget(0)->isEnabled());
    // Mode 3 enables the second page but keeps the per-side colours off. Only RadioOuter4Colors,
    // which writes mode 4, enables ColorOutT.
    pages.RadioOuterMode[3]->click();
    EXPECT_EQ(value("BUTTON", "OUTERMODE"), "3");
    EXPECT_TRUE(pages.PageControlOuter->widget(1)->isEnabled());
    EXPECT_FALSE(find("ColorOutT")->isEnabled());
    pages.RadioOuter4Colors->click();
    EXPECT_EQ(value("BUTTON", "OUTERMODE"), "4");
    EXPECT_TRUE(find("ColorOutT")->isEnabled());
    // Mode 0 disables the opacity spin box as well.
    pages.RadioOuterMode[0]->click();
    EXPECT_EQ(value("BUTTON", "OUTERMODE"), "0");
    EXPECT_FALSE(find("SpinOuterOpacity")->isEnabled());

    auto* shift = find<CheckGroupBox>("CheckGroupShiftClick");
    // The group box's own check writes SHIFTCLICK to the current section only. BtnShiftAll then
    // copies it to the other button sections, here SPEEDBUTTON and TOOLBUTTON, but not to EDIT.
    shift->check()->click();
    EXPECT_EQ(value("BUTTON", "SHIFTCLICK"), "1");
    EXPECT_FALSE(value("SPEEDBUTTON", "SHIFTCLICK"));
    pages.BtnShiftAll->click();
    EXPECT_EQ(value("SPEEDBUTTON", "SHIFTCLICK"), "1");
    EXPECT_EQ(value("TOOLBUTTON", "SHIFTCLICK"), "1");
    EXPECT_FALSE(value("EDIT", "SHIFTCLICK"));
}

} // namespace
} // namespace skin_editor::ui
