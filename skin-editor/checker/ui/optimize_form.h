#pragma once
// The warnings list: the checker's problems grouped by section in a small window that
// stays on top of the editor; a click takes the editor to the page of a problem.

#include <QWidget>
#include <filesystem>
#include <string>

#include "skin-editor/checker/skin_checker.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace skin_editor::checker::ui {

// What the window needs from the editor.
class OptimizeHost {
public:
    virtual ~OptimizeHost() = default;
    // The skin as the editor's preview loaded it and the document it was loaded from;
    // null when no skin is open.
    virtual const skin_format::TkvSkinData* checkedSkin() = 0;
    virtual skin_format::SkinDocument* checkedDocument() = 0;
    virtual std::string checkedSkinName() = 0;
    // A run changed the document.
    virtual void checkerFixed() = 0;
    virtual void navigate(const Navigation& to) = 0;
    // The window was closed (it is deleted soon after) or is being destroyed; said once.
    virtual void optimizeFormClosed() = 0;
};

class TFormOptimize : public QWidget {
public:
    // `owner` is the editor's main window: the window stays on top of it and keeps to its
    // screen's work area. Its position is kept in `settingsFile`.
    TFormOptimize(OptimizeHost& host, std::filesystem::path settingsFile, QWidget* owner);
    ~TFormOptimize() override;

    // Clears the list and runs every check.
    void ListGenerate();
    // Writes Options/FormOptimizeTop, FormOptimizeLeft and FormOptimizeHeight.
    void storePosition();
    // The problems of the last run, in the order found.
    const std::vector<CheckItem>& items() const { return m_items; }

    QTreeWidget* ListView = nullptr;
    QCheckBox* CheckSlow = nullptr; // "Search for places which may be slow potentially"

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyPosition();
    void itemClicked(QTreeWidgetItem* item);
    void reportClosed();

    OptimizeHost& m_host;
    std::filesystem::path m_settingsFile;
    std::vector<CheckItem> m_items;
    bool m_positioned = false;
    bool m_closedReported = false;
};

} // namespace skin_editor::checker::ui
