// Mask values in every form, their canonical form, and gradient strings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin-format/gradients.h"
#include "skin-format/mask_values.h"

// Feeds each input as one string to every mask-value and gradient parser and discards the results.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skin_format;
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    (void)IsMaskValue(value);
    (void)NormalizeMaskValue(NormalizeMaskValue(value));
    const CanonicalMask parsed = parseMaskValue(value);
    (void)writeCanonicalMask(parsed);
    (void)readCanonicalMask(value);
    (void)ParseGradientString(value);
    return 0;
}
