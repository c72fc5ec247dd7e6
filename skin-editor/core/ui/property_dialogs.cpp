/*
 * Supplies the dialogs the property rows open for the running window, and a shared open-file
 * dialog. WindowDialogs forwards the image chooser and the glow list to the region dialogs with a
 * context built from the window, and the gradient builder to the skin-controls dialog. chooseFiles
 * turns a "Name|*.a;*.b" filter into Qt's form and returns the chosen paths as plain strings.
 */
#include "skin-editor/core/ui/property_dialogs.h"

#include <QFileDialog>

#include "skin-controls/gradient_builder_dialog.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/regions/ui/image_chooser.h"

namespace skin_editor::ui {

namespace {

// The region selector, the glow image list and the gradient builder, over the window's
// open skin and settings as they are at the moment a dialog opens.
class WindowDialogs : public PropertyDialogs {
public:
    explicit WindowDialogs(TMainForm& form) : m_form(form) {}

    std::optional<std::string> chooseImage(QWidget* parent, const std::string& value, const std::string& section,
                                           const std::string& key, int defImgCount,
                                           skin_format::TkvImgType type) override {
        return regions::ui::ChooseImage(parent, context(), value, section, key, defImgCount, type);
    }

    int editGradient(QWidget* parent, const skin_format::TsGradArray& gradient, std::string& text) override {
        return skin_controls::EditGradient(parent, gradient, text);
    }

    std::optional<int> editGlowList(QWidget* parent, const std::string& section, const std::string& key,
                                    skin_format::TkvImgType type) override {
        return regions::ui::EditGlowList(parent, context(), section, key, type);
    }

private:
    // Built anew on each call, so a dialog sees the document, skin folder and settings as they are
    // when it opens, not as they were when this object was made.
    regions::ui::ImageChooserContext context() const {
        regions::ui::ImageChooserContext c;
        c.document = m_form.document();
        c.skinDir = m_form.SkinDir();
        // The file as found in the skin folder, whatever the letter case of its key.
        const files::SkinWorkspace& workspace = m_form.workspace();
        // With no master image set, the name stays empty.
        if (!workspace.masterImage().empty())
            c.masterImageName = workspace.masterImageFile().filename().string();
        c.useOneBitmapOnly = m_form.settings().masterOnly;
        c.settingsFile = m_form.settingsFile();
        // Captures a pointer to the window, so the chooser can mark the skin changed after it
        // writes into the document.
        c.markChanged = [form = &m_form] { form->SkinChanged(true); };
        return c;
    }

    TMainForm& m_form;
};

} // namespace

std::vector<std::string> PropertyDialogs::chooseFiles(QWidget* parent, const std::string& title,
                                                     const std::string& folder, const std::string& filter,
                                                     bool several) {
    // "Images (*.bmp, *.png)|*.bmp;*.png" becomes Qt's "Images (*.bmp, *.png) (*.bmp *.png)".
    const QStringList parts = QString::fromStdString(filter).split('|');
    // Without a '|' there is only one part, and the whole filter is used as it stands.
    QString qtFilter = parts.value(0);
    if (parts.size() > 1)
        qtFilter += " (" + parts[1].split(';').join(' ') + ")";
    QStringList chosen;
    const QString caption = QString::fromStdString(title), start = QString::fromStdString(folder);
    // The single-file dialog returns an empty string on cancel, which adds nothing to the list, so
    // both branches give an empty list when cancelled.
    if (several)
        chosen = QFileDialog::getOpenFileNames(parent, caption, start, qtFilter);
    else if (const QString one = QFileDialog::getOpenFileName(parent, caption, start, qtFilter); !one.isEmpty())
        chosen << one;
    std::vector<std::string> files;
    for (const QString& file : chosen)
        files.push_back(file.toStdString());
    return files;
}

// The returned object holds a reference to the window and must not outlive it.
std::unique_ptr<PropertyDialogs> makeDefaultPropertyDialogs(TMainForm& form) {
    return std::make_unique<WindowDialogs>(form);
}

} // namespace skin_editor::ui
