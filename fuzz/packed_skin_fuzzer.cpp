// Packed skin files: entries, sizes, streams and the preview block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skin-format/packed_skin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skin_format;
    const std::string_view packed(reinterpret_cast<const char*>(data), size);
    PackedEntries entries;
    // A smaller bound than a real load's keeps each run fast; the checks are the same.
    (void)readPackedEntries(packed, "fuzz.asz", entries, 64u << 20);
    std::string png;
    (void)readPackedPreview(packed, png);
    return 0;
}
