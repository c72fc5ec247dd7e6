#pragma once
// The core's one 32-bit image: rows of pixels 0xAARRGGBB, top row first.

#include <cstdint>
#include <vector>

namespace imaging {

struct Bitmap32 {
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // the source carried an alpha channel (PNG with alpha, 32-bit BMP with alpha)
    std::vector<std::uint32_t> pixels;

    Bitmap32() = default;
    Bitmap32(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void setPixel(int x, int y, std::uint32_t p) { pixels[static_cast<std::size_t>(y) * width + x] = p; }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    bool operator==(const Bitmap32&) const = default;
};

} // namespace imaging
