/*
 * Decides where the image chooser takes its picture from, and builds the texts it shows.
 * routeImageChoice weighs the held value, whether a master image is loaded, the one-bitmap setting
 * and the image kind. fileNameOfValue runs a value through the mask normaliser and keeps what
 * follows the fixed fields. pictureFilter, chosenFileName and selectorCaption give the dialog
 * filter, the name a picked file is stored under and the window caption.
 */
#include "skin-editor/regions/image_choice.h"

#include "skin-format/text_encoding.h"

namespace skin_editor::regions {

bool isPngOnly(TkvImgType type) { return type == TkvImgType::itisaGlow || type == TkvImgType::itisaPngGlyph; }

ImageRoute routeImageChoice(std::string_view value, bool masterLoaded, bool useOneBitmapOnly, TkvImgType type) {
    const bool none = value.empty() || value == kNoImage;
    // PNG-only kinds skip the master branch even when a master is loaded, so they only ever get
    // ValueFile or FileDialog.
    if (masterLoaded && !isPngOnly(type)) {
        // A value whose first character is one of these four goes to rectangle selection on the
        // master image, whatever follows it.
        if (!value.empty() && std::string_view("#@^~").find(value.front()) != std::string_view::npos)
            return ImageRoute::MasterRect;
        if (none)
            return useOneBitmapOnly ? ImageRoute::MasterRect : ImageRoute::AskMaster;
        return ImageRoute::ValueFile;
    }
    // Without a master (or for PNG-only kinds), an empty value opens the file dialog and any other
    // value uses the file it names.
    return none ? ImageRoute::FileDialog : ImageRoute::ValueFile;
}

std::string fileNameOfValue(std::string_view value) {
    // Through the normaliser, so that every accepted form keeps the file it names (a bare
    // file name, the "!" and "~" forms) instead of falling back to the master image.
    const std::string canonical = skin_format::NormalizeMaskValue(value);
    // A canonical form no longer than the fixed fields carries no file name, which stands for the
    // master image, so an empty string comes back.
    if (canonical.size() <= skin_format::kCanonicalMaskLength)
        return {};
    return canonical.substr(skin_format::kCanonicalMaskLength);
}

std::string pictureFilter(TkvImgType type) {
    switch (type) {
    case TkvImgType::itisaTexture: return "Images (*.bmp, *.jpg)|*.bmp;*.jpg";
    case TkvImgType::itisaGlow:
    case TkvImgType::itisaPngGlyph: return "PNG Images (*.png)|*.png";
    case TkvImgType::itisaBorder:
    // Borders and plain glyphs leave the switch and share the BMP/PNG filter below.
    case TkvImgType::itisaGlyph: break;
    }
    return "Images (*.bmp, *.png)|*.bmp;*.png";
}

std::string chosenFileName(std::string_view path) {
    // Both separators are searched, so mixed paths work: "C:\\skins/a.png" gives "A.PNG".
    const std::size_t slash = path.find_last_of("/\\");
    return skin_format::upperAscii(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string selectorCaption(std::string_view sectionAndKey) {
    return "Image selection for the <" + std::string(sectionAndKey) + "> property";
}

} // namespace skin_editor::regions
