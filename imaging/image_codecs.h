#pragma once
// Reading PNG, JPEG, BMP and ICO images into Bitmap32, writing BMP and PNG, resampling.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "imaging/bitmap.h"

namespace imaging {

// Larger images are refused before anything is allocated for their pixels: 256 MiB holds
// the largest masters skins use many times over. A caller that keeps only a small
// picture passes a lower bound of its own.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImageBytes = 256ull * 1024 * 1024; // of 32-bit pixels

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Ico };

// The format by its signature; the file name plays no part.
ImageFormat sniffImageFormat(std::string_view bytes);

// A decoded image, or the error naming the image and what is wrong with it.
struct ImageResult {
    Bitmap32 bitmap; // empty on failure
    std::string error;
    bool ok() const { return error.empty(); }
};

// Decodes PNG (alpha kept), JPEG (opaque), BMP 1/4/8/16/24/32-bit and ICO (its largest
// entry, PNG or DIB with the AND mask applied). `nameForMessages` names the image in
// errors. hasAlpha is set for PNG with an alpha channel or tRNS, for 32-bit BMP whose
// alpha bytes are not all zero, and for icons.
[[nodiscard]] ImageResult decodeImage(std::string_view bytes, std::string_view nameForMessages);
// The same, refusing from their declared size images of more than `maxPixelBytes` (at
// most kMaxImageBytes) of 32-bit pixels.
[[nodiscard]] ImageResult decodeImageWithin(std::string_view bytes, std::string_view nameForMessages,
                                            std::uint64_t maxPixelBytes);
[[nodiscard]] ImageResult decodeImageFile(const std::filesystem::path& path);

// 24-bit BMP, bottom-up, rows padded to 4 bytes; alpha is dropped. Return an empty text
// on success, else the error; `bytes` is replaced only on success.
[[nodiscard]] std::string encodeBmp24(const Bitmap32& image, std::string& bytes);
[[nodiscard]] std::string writeBmp24File(const std::filesystem::path& path, const Bitmap32& image);

// How PNG rows are laid out: each row filtered as suits it best (photographs, anything),
// or unfiltered at the highest compression, which suits drawn artwork of flat colours
// such as a skin's master: smaller, and about twice as fast to read back.
enum class PngRows { Adaptive, FlatArtwork };

// 8-bit PNG: RGBA when any pixel is not fully opaque, else RGB.
[[nodiscard]] std::string encodePng(const Bitmap32& image, std::string& bytes, PngRows rows = PngRows::Adaptive);
[[nodiscard]] std::string writePngFile(const std::filesystem::path& path, const Bitmap32& image,
                                       PngRows rows = PngRows::Adaptive);

// Resamples to newW x newH with a smooth filter (cubic up, Mitchell down, edges clamped),
// colours weighted by alpha so transparent pixels lend no colour. hasAlpha is kept.
// Returns an empty bitmap when a size is not positive or the result exceeds the limits.
Bitmap32 resizeBitmap(const Bitmap32& src, int newW, int newH);

} // namespace imaging
