#pragma once
// The glow image list dialog TFormGlowing: the mask values stored under one glow key, added
// and edited through the image chooser, and the internal margin.

#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <map>
#include <memory>
#include <string>

#include "skin-editor/regions/glow_list.h"
#include "skin-editor/regions/region_picture.h"
#include "skin-editor/regions/ui/image_chooser.h"

namespace skin_editor::regions::ui {

// Shows the first state of the selected image over the checkerboard.
class GlowPreview : public QFrame {
    Q_OBJECT
public:
    explicit GlowPreview(QWidget* parent = nullptr);
    void setImage(QImage image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

class TFormGlowing : public QDialog {
    Q_OBJECT
public:
    TFormGlowing(QWidget* parent, const ImageChooserContext& context, std::string section, std::string key,
                 skin_format::TkvImgType type, const GlowList& list);

    GlowList list() const;

    QListWidget* ListBoxGlow;
    QPushButton* BtnAdd;
    QPushButton* BtnEdit;
    QPushButton* BtnRemove;
    GlowPreview* PanelPreview;
    QSpinBox* SpinMargin;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

private:
    void addClicked();
    void editClicked();
    void removeClicked();
    void updateButtons();
    void updatePreview();

    const ImageChooserContext& m_context;
    std::string m_section;
    std::string m_key;
    skin_format::TkvImgType m_type;
    // Pictures decoded for the preview, by file name (empty: the master image).
    std::map<std::string, std::shared_ptr<const Bitmap32>> m_pictures;
};

} // namespace skin_editor::regions::ui
