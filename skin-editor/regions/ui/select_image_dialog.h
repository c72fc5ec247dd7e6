#pragma once
// The mask region selector TFormSelectImage: a rectangle of a picture drawn on a zoomed
// view or typed, with states, mask, border widths and drawing options. Its state lives in
// RegionSelection; the window copies values between its controls and it.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <string>

#include "skin-editor/regions/region_picture.h"
#include "skin-editor/regions/region_selection.h"
#include "skin-editor/regions/ui/zoom_view.h"

namespace skin_editor::regions::ui {

// The states of the cut image side by side (their image parts), fitted to the widget.
class StatesPreview : public QWidget {
    Q_OBJECT
public:
    StatesPreview(const RegionSelection& selection, const Bitmap32& view, QWidget* parent = nullptr);
    // Where state `index` is drawn, in widget coordinates; empty when there is nothing to show.
    QRect stateRect(int index) const;
    QSize sizeHint() const override { return {240, 72}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const RegionSelection& m_selection;
    QImage m_picture; // the view copy's pixels, not copied
};

class TFormSelectImage : public QDialog {
    Q_OBJECT
public:
    // `settingsFile` (Tessarine.ini) gives the zoom and the window bounds; empty: none.
    TFormSelectImage(QWidget* parent, RegionPicture picture, skin_format::TkvImgType type,
                     std::filesystem::path settingsFile);
    ~TFormSelectImage() override;

    // "Image selection for the <" + sCapt + "> property".
    void setPropertyCaption(const std::string& sCapt);
    // Fills the window from a value; `defImgCount` replaces its state count when not 0.
    void fillFromValue(const std::string& value, int defImgCount);
    // The value the window makes, with `fileName` as its file (empty: the master image);
    // nothing when a number is too wide for its field.
    std::optional<std::string> value(const std::string& fileName) const;

    RegionSelection& selection() { return m_selection; }
    const RegionPicture& picture() const { return m_picture; }
    int FactScale() const { return m_selection.FactScale(); }
    // Zoom around the view's centre (the slider and the buttons).
    void setScale(int scale);

    ZoomView* ImageView;
    QSpinBox* EditLeft;
    QSpinBox* EditTop;
    QSpinBox* EditRight;
    QSpinBox* EditBottom;
    QLabel* LabelW;
    QLabel* LabelH;
    QGroupBox* GroupOptions;
    QSpinBox* SpinStates;
    QCheckBox* CheckUseMask;
    QCheckBox* CheckStretch;
    QCheckBox* CheckActiveOnly;
    QCheckBox* CheckCenterFilling;
    QCheckBox* CheckAllowScaling;
    QGroupBox* GroupTexture;
    QComboBox* ComboFillingType;
    QGroupBox* GroupBorders;
    QSpinBox* SpinBorderLeft;
    QSpinBox* SpinBorderTop;
    QSpinBox* SpinBorderRight;
    QSpinBox* SpinBorderBottom;
    QCheckBox* CheckAllEdges;
    StatesPreview* PanelPreview;
    QSlider* TrackBarScale;
    QLabel* LabelScale;
    QToolButton* BtnZoomOut;
    QToolButton* BtnZoomIn;
    QToolButton* BtnSelectMode;
    QToolButton* BtnPanMode;
    QPushButton* BtnPickColor;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

public slots:
    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRect();
    void showOptions();
    void showBorders();
    void updateZoomButtons();
    void borderEdited(Edge edge, int value);
    void focusMoved(QWidget* now);
    void pickScreenColour();
    void restoreBounds();
    void saveBounds();

    RegionPicture m_picture;
    RegionSelection m_selection;
    std::filesystem::path m_settingsFile;
    bool m_filling = false;
    bool m_placed = false;
};

// A "Name|*.a;*.b" filter list as a Qt file dialog filter.
QString qtPictureFilter(const std::string& filter);

} // namespace skin_editor::regions::ui
