// Every picture decoder (PNG, JPEG, BMP, ICO), chosen by the data's signature.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "imaging/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The picture import's bound keeps a run from allocating 256 MiB.
    const imaging::ImageResult image = imaging::decodeImageWithin(bytes, "fuzz", 16u << 20);
    if (image.ok())
        (void)imaging::resizeBitmap(image.bitmap, 7, 5);
    return 0;
}
