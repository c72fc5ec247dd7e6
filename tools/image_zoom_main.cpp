// Enlarges an image by a whole factor, each pixel a square of that side, into a PNG: for
// looking at small images such as a skin's master image pixel by pixel.
//   image-zoom <input image> <output.png> [factor, default 8] [WIDTHxHEIGHT]
// The last argument keeps only that many pixels from the top-left corner.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "imaging/image_codecs.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: image-zoom <input image> <output.png> [factor 1-64, default 8] [WIDTHxHEIGHT]\n");
        return 2;
    }
    int factor = 8;
    int keepWidth = 0, keepHeight = 0;
    if (argc == 5) {
        const std::string_view text = argv[4];
        const std::size_t x = text.find('x');
        const char* first = text.data();
        const auto w = std::from_chars(first, first + (x == std::string_view::npos ? 0 : x), keepWidth);
        const auto h = x == std::string_view::npos
                           ? w
                           : std::from_chars(first + x + 1, first + text.size(), keepHeight);
        if (x == std::string_view::npos || w.ec != std::errc() || h.ec != std::errc() ||
            h.ptr != first + text.size() || keepWidth < 1 || keepHeight < 1) {
            std::fprintf(stderr, "image-zoom: the part to keep is WIDTHxHEIGHT, e.g. 51x38\n");
            return 2;
        }
    }
    if (argc >= 4) {
        const std::string_view text = argv[3];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
        if (error != std::errc() || end != text.data() + text.size() || factor < 1 || factor > 64) {
            std::fprintf(stderr, "image-zoom: the factor must be a whole number from 1 to 64\n");
            return 2;
        }
    }
    const imaging::ImageResult input = imaging::decodeImageFile(argv[1]);
    if (!input.ok()) {
        std::fprintf(stderr, "image-zoom: %s\n", input.error.c_str());
        return 1;
    }
    const imaging::Bitmap32& source = input.bitmap;
    const int width = keepWidth > 0 ? std::min(keepWidth, source.width) : source.width;
    const int height = keepHeight > 0 ? std::min(keepHeight, source.height) : source.height;
    // Nearest neighbour on purpose: a smooth filter would blur the single-pixel details.
    imaging::Bitmap32 zoomed(width * factor, height * factor);
    zoomed.hasAlpha = source.hasAlpha;
    for (int y = 0; y < zoomed.height; ++y)
        for (int x = 0; x < zoomed.width; ++x)
            zoomed.setPixel(x, y, source.pixel(x / factor, y / factor));
    if (const std::string error = imaging::writePngFile(argv[2], zoomed); !error.empty()) {
        std::fprintf(stderr, "image-zoom: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
