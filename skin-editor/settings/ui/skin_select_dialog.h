#pragma once
// The skin selection dialog TFormSkinSelect with its preview window TFormSkinPreview: the
// user picks a skin of a folder, seeing it painted by the skin format's painters.

#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

#include "skin-editor/settings/skin_preview.h"
#include "skin-editor/settings/skin_selection.h"
#include "skin-editor/settings/ui/path_field.h"
#include "skin-format/skin_manager.h"

namespace skin_editor::settings::ui {

// The preview window: a skin manager of its own paints a window of the chosen skin.
class TFormSkinPreview : public QWidget {
    Q_OBJECT
public:
    explicit TFormSkinPreview(QWidget* parent = nullptr);

    skin_format::TsSkinManager PreviewManager; // inactive at start

    // Loads the skin (switching the manager on) and paints once; false when it failed.
    bool showSkin(const std::string& folder, const std::string& name);
    // Hides the window and switches the manager off.
    void switchOff();
    // The picture as painted last, texts included.
    const QImage& picture() const { return m_picture; }

    // The skin library's errors; a message box unless replaced.
    std::function<void(const QString&)> onError;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QImage m_picture;
};

class TFormSkinSelect : public QDialog {
    Q_OBJECT
public:
    // `wantedName` is preselected when the folder lists it.
    TFormSkinSelect(const QString& wantedName, const QString& folder, skin_format::TkvSkinTypes kinds,
                    QWidget* parent = nullptr);

    QString chosenName() const { return QString::fromStdString(m_selection.selectedName()); }
    QString folder() const { return DirectoryEdit->text(); }

    void accept() override;

    PathField* DirectoryEdit;
    QListWidget* ListBoxSkins;
    QGroupBox* PanelPreview;
    TFormSkinPreview* FormSkinPreview = nullptr; // made on showing
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void folderChanged();
    void listClicked();

    skin_format::TkvSkinTypes m_kinds;
    SkinSelection m_selection;
};

// Runs the dialog; on OK `name` is the chosen skin and `folder` the folder shown, which is
// also remembered for the user ("IntSkinsPath" of the organisation "Vorins").
bool SelectSkin(QString& name, QString& folder, skin_format::TkvSkinTypes kinds, QWidget* parent = nullptr);

} // namespace skin_editor::settings::ui
