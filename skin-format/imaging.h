#pragma once
// The images of skins: the imaging library's names in this namespace, and the conversion
// between skin colours and pixels.

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/image_codecs.h"

namespace skin_format {

using imaging::Bitmap32;
using imaging::decodeImage;
using imaging::decodeImageFile;
using imaging::encodeBmp24;
using imaging::encodePng;
using imaging::ImageFormat;
using imaging::ImageResult;
using imaging::kMaxImageBytes;
using imaging::kMaxImageSide;
using imaging::resizeBitmap;
using imaging::sniffImageFormat;
using imaging::writeBmp24File;
using imaging::writePngFile;

// Skin colours are 0x00BBGGRR (red in the low byte); pixels are 0xAARRGGBB. Only these
// two helpers convert between them.
constexpr std::uint32_t pixelFromColour(std::uint32_t colour, std::uint8_t alpha = 255) {
    return (std::uint32_t{alpha} << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
constexpr std::uint32_t colourFromPixel(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

inline constexpr std::uint32_t kMagentaPixel = 0xFFFF00FFu; // transparent colour of images without alpha

} // namespace skin_format
