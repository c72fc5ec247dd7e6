// Enlarges an image by a whole factor, each pixel a square of that side, into a PNG: for
// looking at small images such as a skin's master image pixel by pixel.
//   image-zoom <input image> <output.png> [factor, default 8]

#include <charconv>
#include <cstdio>
#include <string_view>

#include "imaging/image_codecs.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: image-zoom <input image> <output.png> [factor 1-64, default 8]\n");
        return 2;
    }
    int factor = 8;
    if (argc == 4) {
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
    // Nearest neighbour on purpose: a smooth filter would blur the single-pixel details.
    imaging::Bitmap32 zoomed(source.width * factor, source.height * factor);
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
