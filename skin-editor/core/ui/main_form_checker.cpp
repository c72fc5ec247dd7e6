/*
 * Gives the warnings list what it needs from the main window: the skin data it checks, the refresh
 * after it applies a fix, and the switch to the page of a listed problem. toggleProblemList
 * creates the list on demand with one link object that later lists reuse. When the list closes,
 * the link clears the window's pointer to it, which lets the next toggle open a new one.
 */
#include "skin-editor/core/ui/main_form_checker.h"

#include <QTabWidget>

#include "skin-editor/core/run_values.h"

namespace skin_editor::ui {

const skin_format::TkvSkinData* TMainForm::CheckerLink::checkedSkin() {
    skin_format::TsSkinManager& manager = m_form.PreviewManager;
    if (!m_form.document() || !manager.Active())
        return nullptr;
    // The checked data is that of the first density in use; when no density is in use, density 96
    // is asked for.
    const std::vector<int> densities = manager.densitiesInUse();
    return manager.skinData(densities.empty() ? 96 : densities.front());
}

void TMainForm::CheckerLink::checkerFixed() {
    m_form.SkinChanged(true);
    // Outside opening, the section refresh runs without an error check. While opening, only an
    // active options override is replaced by the fixed document's text before the preview skin
    // reloads.
    if (!core::runFlags().Opening) {
        m_form.UpdateSection(false, true);
    } else if (skin_format::optionsOverride() && m_form.document()) {
        skin_format::setOptionsOverride(m_form.document()->toText());
        m_form.UpdatePreviewManager(false, true);
    }
}

void TMainForm::toggleProblemList() {
    // A second call closes the open list rather than opening another.
    if (m_formOptimize) {
        m_formOptimize->close(); // stores its position and destroys itself
        return;
    }
    // The link is made once and kept, so every later list talks to the same object.
    if (!m_checkerLink)
        m_checkerLink = std::make_unique<CheckerLink>(*this);
    m_formOptimize = new checker::ui::TFormOptimize(*m_checkerLink, m_settingsFile.path(), this);
    m_formOptimize->show();
}

void TMainForm::navigateToProblem(const checker::Navigation& to) {
    // A skin-wide problem leads to the second main tab, and to its general page when one is given;
    // a negative page leaves the current page as it is.
    if (to.skinWide) {
        if (to.page >= 0)
            PageControlGeneral->setCurrentIndex(to.page);
        PageControlMain->setCurrentIndex(1);
        return;
    }
    // A section problem selects the section first, then the optional section page and state page,
    // and only then shows the third main tab.
    SelectSection(QString::fromStdString(to.section));
    if (to.page >= 0)
        sPageControl3->setCurrentIndex(to.page);
    if (to.statePage >= 0)
        PageControlStates->setCurrentIndex(to.statePage);
    PageControlMain->setCurrentIndex(2);
}

} // namespace skin_editor::ui
