#pragma once
// The main window's side of the warnings list: the skin it checks, the refresh after a
// fix and the pages a click leads to.

#include "skin-editor/checker/ui/optimize_form.h"
#include "skin-editor/core/ui/main_form.h"

namespace skin_editor::ui {

class TMainForm::CheckerLink : public checker::ui::OptimizeHost {
public:
    explicit CheckerLink(TMainForm& form) : m_form(form) {}

    const skin_format::TkvSkinData* checkedSkin() override;
    skin_format::SkinDocument* checkedDocument() override { return m_form.document(); }
    std::string checkedSkinName() override { return m_form.CurrentSkinName(); }
    void checkerFixed() override;
    void navigate(const checker::Navigation& to) override { m_form.navigateToProblem(to); }
    void optimizeFormClosed() override { m_form.m_formOptimize = nullptr; }

private:
    TMainForm& m_form;
};

} // namespace skin_editor::ui
