#pragma once
// The one image chooser behind every image editor of the skin editor: where the picture
// comes from, the region selector run on it, and the glow image list dialog.

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "skin-format/mask_values.h"
#include "skin-format/skin_document.h"

namespace skin_editor::regions::ui {

class TFormSelectImage;
class TFormGlowing;

struct ImageChooserContext {
    skin_format::SkinDocument* document = nullptr; // the glow list writes its keys here
    std::filesystem::path skinDir;                 // the open skin's folder
    std::string masterImageName;                   // empty: no master image loaded
    bool useOneBitmapOnly = false;                 // "Use one bitmap only for storing all images"
    std::filesystem::path settingsFile;            // Tessarine.ini (Selection/Scale, Options/SelForm*)
    std::function<bool(const QString& question)> askYesNo;   // null: a message box
    std::function<std::optional<std::filesystem::path>(const QString& filter, const std::filesystem::path& startDir)>
        openPicture;                               // null: a file dialog
    std::function<int(TFormSelectImage&)> runSelector; // null: exec(); tests script the selector here
    std::function<void()> markChanged;             // the window's changed flag
    std::function<void(const QString& error)> showError; // null: a message box
    std::function<int(TFormGlowing&)> runGlowList;        // null: exec(); tests script the glow dialog here
};

// nullopt: the file dialog was cancelled; "ESC": the selection of a newly chosen file was cancelled.
std::optional<std::string> ChooseImage(QWidget* parent, const ImageChooserContext& context, const std::string& value,
                                       const std::string& section, const std::string& key, int defImgCount,
                                       skin_format::TkvImgType type);
std::string SelectImageRect(QWidget* parent, const ImageChooserContext& context, const std::string& str,
                            const std::string& caption, skin_format::TkvImgType type, const std::string& fileName,
                            bool isNew, int defImgCount);
// The glow image list: the count when confirmed (count, images and margin written), nullopt when cancelled.
std::optional<int> EditGlowList(QWidget* parent, const ImageChooserContext& context, const std::string& section,
                                const std::string& key, skin_format::TkvImgType type);

} // namespace skin_editor::regions::ui
