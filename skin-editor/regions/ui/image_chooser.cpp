/*
 * Decides where the picture for one image value comes from, runs the region selector on it, and
 * runs the glow list dialog against the document. ChooseImage turns the value, the master image
 * state, the single-bitmap option and the image type into a route, asking the user when the route
 * is AskMaster. It then calls SelectImageRect with the file that route names, which is empty for
 * the master image. Each hook in ImageChooserContext, when set, replaces a message box, a file
 * dialog or exec(), so callers can script every dialog.
 */
#include "skin-editor/regions/ui/image_chooser.h"

#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>

#include "skin-editor/regions/image_choice.h"
#include "skin-editor/regions/region_picture.h"
#include "skin-editor/regions/ui/glow_dialog.h"
#include "skin-editor/regions/ui/select_image_dialog.h"
#include "skin-editor/settings/tessarine_settings.h"

namespace skin_editor::regions::ui {

namespace {

bool ask(QWidget* parent, const ImageChooserContext& context, const QString& question) {
    if (context.askYesNo)
        return context.askYesNo(question);
    return QMessageBox::question(parent, "Confirm", question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void showError(QWidget* parent, const ImageChooserContext& context, const QString& error) {
    if (context.showError)
        context.showError(error);
    else
        QMessageBox::critical(parent, "Error", error);
}

std::optional<std::filesystem::path> openPicture(QWidget* parent, const ImageChooserContext& context,
                                                 const QString& filter) {
    if (context.openPicture)
        return context.openPicture(filter, context.skinDir);
    const QString file =
        QFileDialog::getOpenFileName(parent, QString(), QString::fromStdString(context.skinDir.string()), filter);
    // A cancelled dialog returns an empty name, which becomes nullopt.
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

} // namespace

std::string SelectImageRect(QWidget* parent, const ImageChooserContext& context, const std::string& str,
                            const std::string& caption, skin_format::TkvImgType type, const std::string& fileName,
                            bool isNew, int defImgCount) {
    // A failed load reports its error and leaves the value as it was.
    PictureLoad load = loadRegionPicture(context.skinDir, fileName, context.masterImageName);
    if (!load.picture) {
        showError(parent, context, QString::fromStdString(load.error));
        return str;
    }
    std::string result = str;
    TFormSelectImage form(parent, std::move(*load.picture), type, context.settingsFile);
    form.setPropertyCaption(caption);
    form.fillFromValue(str, defImgCount);
    const int answer = context.runSelector ? context.runSelector(form) : form.exec();
    // An accepted form whose value cannot be built leaves result at str, without marking the
    // document changed.
    if (answer == QDialog::Accepted) {
        if (const auto made = form.value(fileName)) {
            result = *made;
            if (context.markChanged)
                context.markChanged();
        }
    } else if (isNew) {
        result = kCancelledNew;
    }
    // The zoom is saved whether or not the form was accepted, and the next TFormSelectImage reads
    // it back in its constructor.
    if (!context.settingsFile.empty())
        settings::SettingsFile(context.settingsFile).writeInteger("Selection", "Scale", form.TrackBarScale->value());
    return result;
}

std::optional<std::string> ChooseImage(QWidget* parent, const ImageChooserContext& context, const std::string& value,
                                       const std::string& section, const std::string& key, int defImgCount,
                                       skin_format::TkvImgType type) {
    // For example, section Button and key Glow give the caption Button:Glow.
    const std::string caption = section + ":" + key;
    ImageRoute route =
        routeImageChoice(value, !context.masterImageName.empty(), context.useOneBitmapOnly, type);
    if (route == ImageRoute::AskMaster)
        route = ask(parent, context, kAskMasterQuestion) ? ImageRoute::MasterRect : ImageRoute::FileDialog;

    std::string result;
    switch (route) {
    case ImageRoute::MasterRect:
        result = SelectImageRect(parent, context, value, caption, type, "", false, defImgCount);
        break;
    case ImageRoute::ValueFile:
        result = SelectImageRect(parent, context, value, caption, type, fileNameOfValue(value), false, defImgCount);
        break;
    case ImageRoute::AskMaster:
    case ImageRoute::FileDialog: {
        const auto chosen = openPicture(parent, context, qtPictureFilter(pictureFilter(type)));
        if (!chosen)
            return std::nullopt;
        // isNew is true only on this route, so only a file picked just now can end as
        // kCancelledNew.
        result = SelectImageRect(parent, context, value, caption, type, chosenFileName(chosen->string()), true,
                                 defImgCount);
        break;
    }
    }
    // An empty value that is still empty afterwards, as after a failed load or a cancelled
    // selection on the master image, is reported as kNoImage.
    if (result.empty() && value.empty())
        result = kNoImage;
    return result;
}

std::optional<int> EditGlowList(QWidget* parent, const ImageChooserContext& context, const std::string& section,
                                const std::string& key, skin_format::TkvImgType type) {
    // Without a document there is nowhere to read the list from or write it to.
    if (!context.document)
        return std::nullopt;
    TFormGlowing form(parent, context, section, key, type, readGlowList(*context.document, section, key));
    const int answer = context.runGlowList ? context.runGlowList(form) : form.exec();
    if (answer != QDialog::Accepted)
        return std::nullopt;
    const GlowList list = form.list();
    writeGlowList(*context.document, section, key, list);
    if (context.markChanged)
        context.markChanged();
    // The count is taken from the list just written, so it matches the stored images.
    return static_cast<int>(list.images.size());
}

} // namespace skin_editor::regions::ui
