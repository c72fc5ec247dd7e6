#pragma once
// The picture import dialog (frmBmpImp): a window of a picture beside its black-and-white
// result, with threshold, inversion and grey weighting.

#include <QDialog>
#include <QString>

#include "font-editor/dialogs/dialog_support.h"
#include "font-editor/import/picture_import.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QWidget;

namespace font_editor::dialogs {

// The modal picture import dialog; its values and thresholding live in a PictureImport.
class TfrmBmpImp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBmpImp(const DialogContext& context, QWidget* parent = nullptr);

    // The open dialog's filters for pictures, separated by ";;".
    static QString openFilter();

    // Reads the picture and sets the title, scroll bars and views for it. Returns the
    // error text naming the file, empty on success; on failure the dialog is not to be
    // shown.
    QString loadPicture(const QString& path);

    const import::PictureImport& picture() const { return m_picture; }

    // Controls by their names.
    QWidget* inputArea;  // the 100 x 100 backdrop of inputView
    QWidget* frontArea;  // the 100 x 100 backdrop of iFront
    QLabel* inputView;
    QLabel* iFront;
    QScrollBar* sbH;
    QScrollBar* sbV;
    QLabel* lbLevel;
    QSlider* TrackBar;
    QLabel *lbRed, *lbGreen, *lbBlue;
    QSlider *TrackBarR, *TrackBarG, *TrackBarB;
    QGroupBox* GroupBox;
    QRadioButton *rbSrV, *rbUs, *rbRS, *rbReg;
    QCheckBox* chInvert;
    QPushButton* sbOK;
    QPushButton* sbCancel;

private:
    void buildUi();
    void applyLanguage();
    void modeClicked(int tag);
    void colourSliderMoved(int tag, int position);
    void syncColourSliders();
    void showWindow();
    void showResult();

    DialogContext m_context;
    import::PictureImport m_picture;
    QButtonGroup* m_modes = nullptr;
};

} // namespace font_editor::dialogs
