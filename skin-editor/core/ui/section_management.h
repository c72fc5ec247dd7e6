#pragma once
// The main window's commands on whole sections: the style buffer ("Copy style", "Paste
// style"), the manual edit page, "Create new" with its menu of missing standard sections,
// "Import", "Clear", "Delete" and "Upd borders". The rules are core::section_commands'
// and core::section_import's; this class asks, calls them and refreshes the window.

#include <QObject>
#include <string>
#include <vector>

class QMenu;
class QTreeWidgetItem;

namespace skin_editor::ui {

class TMainForm;

class SectionManagement : public QObject {
    Q_OBJECT
public:
    explicit SectionManagement(TMainForm& form);

    // The style buffer (lines "key=value"); it lives for the run.
    std::vector<std::string> sMemory;
    // The manual edit text was changed by the user.
    bool DirectMemoChanged = false;
    // The drop-down menu of "Create new".
    QMenu* PopupMissed = nullptr;

    void CopyStyle();
    void PasteStyle();
    // Fills the manual edit text from CurrentSection.
    void TabSheetDirectShow();
    // Writes a changed manual edit text back into CurrentSection.
    void SaveDirectMemo();
    void UpdateMissedSections();
    void CreateMissedSection(const std::string& caption);
    void CreateNew();
    void ClearSection();
    void DeleteSections();
    void Import();
    void UpdBorders();
    // The window is being destroyed: its widgets' last events are no longer ours.
    void detachFromWindow() { m_detached = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_detached = false;
    void memoChanged();
    void memoExit();
    // Text of every tree node, and of the section nodes only.
    std::vector<std::string> nodeTexts(bool sectionsOnly) const;
    void refreshSelected();

    TMainForm& m_form;
};

} // namespace skin_editor::ui
