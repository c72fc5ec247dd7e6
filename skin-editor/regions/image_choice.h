#pragma once
// Where the image chooser takes a picture from: the master image, the file a value names,
// or a file the user picks; and the open dialog's filter for each image kind.

#include <optional>
#include <string>
#include <string_view>

#include "skin-format/mask_values.h"

namespace skin_editor::regions {

using skin_format::TkvImgType;

inline constexpr const char* kNoImage = "N/A";
inline constexpr const char* kCancelledNew = "ESC";
inline constexpr const char* kAskMasterQuestion = "Do you want to select an image from main image?";

// Glows and alpha glyphs are only ever PNG files.
bool isPngOnly(TkvImgType type);

enum class ImageRoute {
    MasterRect,      // select a rectangle of the master image
    ValueFile,       // the picture the value names (the master image when it names none)
    AskMaster,       // ask kAskMasterQuestion: yes MasterRect, no FileDialog
    FileDialog,      // pick a file; its selection is new
};

// `value` as the editor holds it (empty counts as "N/A").
ImageRoute routeImageChoice(std::string_view value, bool masterLoaded, bool useOneBitmapOnly, TkvImgType type);

// The file name a value names (after the fixed positions of its canonical form), empty for
// the master image.
std::string fileNameOfValue(std::string_view value);

// The open dialog's filter, "Name|*.ext;*.ext" form.
std::string pictureFilter(TkvImgType type);

// The name a picked file is used under: its name without folder, in upper case.
std::string chosenFileName(std::string_view path);

// The caption text "Image selection for the <section:key> property".
std::string selectorCaption(std::string_view sectionAndKey);

} // namespace skin_editor::regions
