#pragma once
// The section picker TFormSelectSection: the sorted section names of one packed skin,
// loaded into a skin manager of the picker's own, with a preview of the clicked section.

#include <QDialog>
#include <string>

#include "skin-format/skin_manager.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace skin_editor::ui {

class TFormSelectSection : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectSection(QWidget* parent = nullptr);
    ~TFormSelectSection() override;

    // Loads skin `name` of `folder` and lists its sections; false when it cannot be loaded.
    bool loadSkin(const std::string& folder, const std::string& name);
    // The clicked section's name; empty before a click.
    std::string selectedSection() const;

    skin_format::TsSkinManager SkinManager;
    QListWidget* ListBox = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QGroupBox* PanelPreview = nullptr;
    QLabel* PaintPanel = nullptr;       // 185 x 73, hidden until a section is clicked

private:
    void sectionClicked();
};

} // namespace skin_editor::ui
