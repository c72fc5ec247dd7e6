#pragma once
// Small pictures for the picture import tests, made in memory: PNG and JPEG through the
// encoders, 32-bit BMP and ICO written byte by byte.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/bitmap.h"
#include "imaging/image_codecs.h"
#include "tests/support/jpeg_encoding.h"

namespace picture_support {

using imaging::Bitmap32;

inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kBlack = 0xFF000000u;

inline std::uint32_t rgb(int r, int g, int b, int a = 255) {
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

inline void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Bottom-up 32-bit rows in BGRA order.
inline void putPixels32(std::string& out, const Bitmap32& image) {
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.pixel(x, y);
            putLe(out, (p & 0xFF) | (p >> 8 & 0xFF) << 8 | (p >> 16 & 0xFF) << 16 | (p >> 24) << 24, 4);
        }
}

inline void putInfoHeader(std::string& out, int width, int height) {
    putLe(out, 40, 4);
    putLe(out, std::uint32_t(width), 4);
    putLe(out, std::uint32_t(height), 4);
    putLe(out, 1, 2);  // planes
    putLe(out, 32, 2); // bits per pixel
    for (int i = 0; i < 6; ++i)
        putLe(out, 0, 4); // no compression, sizes and palette left to the reader
}

// A 32-bit BMP whose fourth bytes carry the pixels' alpha.
inline std::string bmp32(const Bitmap32& image) {
    std::string out = "BM";
    putLe(out, std::uint32_t(54 + image.width * image.height * 4), 4);
    putLe(out, 0, 4);
    putLe(out, 54, 4);
    putInfoHeader(out, image.width, image.height);
    putPixels32(out, image);
    return out;
}

// An icon of one 32-bit entry with an empty AND mask: the alpha bytes decide.
inline std::string ico32(const Bitmap32& image) {
    std::string dib;
    putInfoHeader(dib, image.width, image.height * 2);
    putPixels32(dib, image);
    dib.append(static_cast<std::size_t>((image.width + 31) / 32 * 4 * image.height), '\0');
    std::string out;
    putLe(out, 0, 2);
    putLe(out, 1, 2); // icon
    putLe(out, 1, 2); // one entry
    out.push_back(static_cast<char>(image.width & 0xFF));
    out.push_back(static_cast<char>(image.height & 0xFF));
    out.push_back(0);
    out.push_back(0);
    putLe(out, 1, 2);
    putLe(out, 32, 2);
    putLe(out, std::uint32_t(dib.size()), 4);
    putLe(out, 22, 4);
    return out + dib;
}

inline std::string png(const Bitmap32& image) {
    std::string bytes;
    const std::string error = imaging::encodePng(image, bytes);
    return error.empty() ? bytes : std::string();
}

inline std::string jpeg(const Bitmap32& image) { return test_support::encodeJpeg(image, 100); }

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace picture_support
