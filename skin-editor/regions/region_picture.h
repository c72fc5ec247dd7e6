#pragma once
// The picture the region selector shows: loaded from the skin folder, tested for alpha,
// laid over a checkerboard for the view, and the zoomed view filled from it on demand.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "skin-format/imaging.h"
#include "skin-format/masks.h"

namespace skin_editor::regions {

using skin_format::Bitmap32;

struct RegionPicture {
    Bitmap32 picture;
    bool IsExternal = false; // a PNG or JPEG file: selected whole
    bool IsAlpha = false;    // 32-bit with at least one pixel whose alpha is not 255
    Bitmap32 viewCopy;       // the picture over the checkerboard; empty when not IsAlpha

    // What the view shows.
    const Bitmap32& view() const { return IsAlpha ? viewCopy : picture; }
    // The picture has alpha and `rect` holds a pixel whose alpha is not 255.
    bool translucentIn(const skin_format::MaskRect& rect) const;
};

struct PictureLoad {
    std::optional<RegionPicture> picture;
    std::string error; // names the file and what is wrong
};

// A file name taken from a value or a dialog, as a name inside the skin folder: nothing for
// an absolute name, a drive path or one with a ".." part, which would leave the folder.
std::optional<std::string> fileNameInsideSkin(std::string_view name);

// Loads `fileName` of the skin folder, or the master image `masterName` when it is empty.
// A missing file gives "<path> file doesn`t found".
PictureLoad loadRegionPicture(const std::filesystem::path& skinDir, std::string_view fileName,
                              std::string_view masterName);

// The same from bytes already read; the file name `name` decides JPEG, PNG or bitmap (the
// master image is always a bitmap of the selector's own, never external).
PictureLoad regionPictureFromBytes(std::string_view bytes, std::string_view name, bool isMaster,
                                   std::string_view nameForMessages = {});

// `picture` blended over a checkerboard of 2 x 2 cells in white and silver (192), opaque.
Bitmap32 overCheckerboard(const Bitmap32& picture);

// Fills `out` (`width` x `height` pixels, `stride` pixels a row, 0xAARRGGBB opaque) with the
// part of `view` zoomed `scale` times whose top-left lies at (left, top) of the zoomed image;
// pixels outside the picture get `background`. Costs one write per output pixel, so a
// strip of the view costs its own size whatever the zoom and the picture.
void renderZoomed(const Bitmap32& view, int scale, int left, int top, int width, int height, std::uint32_t* out,
                  int stride, std::uint32_t background);

} // namespace skin_editor::regions
