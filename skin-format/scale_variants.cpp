/*
 * Handles keys with scale variants, written as a base key followed by a '*' suffix that names a
 * density from kScaleDensities. chooseScaleVariant tries the suffixes in the order
 * scaleVariantOrder gives for a target density. It returns the first non-empty value together with
 * that density.
 */
#include "skin-format/scale_variants.h"

#include <algorithm>
#include <utility>

#include "skin-format/skin_document.h"

namespace skin_format {

bool isScaleVariantKey(std::string_view key) {
    return key.find('*') != std::string_view::npos;
}

std::string_view scaleVariantBaseKey(std::string_view key) {
    // Without '*', find gives npos and the whole key is returned.
    return key.substr(0, key.find('*'));
}

std::optional<ScaleDensity> scaleVariantDensity(std::string_view key) {
    auto star = key.find('*');
    if (star == std::string_view::npos)
        return std::nullopt;
    std::string_view suffix = key.substr(star);
    for (const ScaleDensity& density : kScaleDensities)
        if (!density.suffix.empty() && density.suffix == suffix)
            return density;
    return std::nullopt;
}

// With densities a < b < c < d and a target between b and c, rotate gives c, d, a, b and the
// reverse gives c, d, b, a. A target above d gives d, c, b, a, and one at or below a keeps the
// table order.
std::array<ScaleDensity, 4> scaleVariantOrder(int targetPpi) {
    std::array<ScaleDensity, 4> order = kScaleDensities;
    // The table is in increasing order: rotate the lower densities to the end,
    // then reverse them so the nearest lower one comes first.
    auto firstHigh = std::find_if(order.begin(), order.end(),
                                  [targetPpi](const ScaleDensity& d) { return d.ppi >= targetPpi; });
    auto lowStart = std::rotate(order.begin(), firstHigh, order.end());
    std::reverse(lowStart, order.end());
    return order;
}

std::optional<ScaledValue> chooseScaleVariant(const SkinDocument& document, std::string_view section,
                                              std::string_view key, int targetPpi) {
    // A key that already names a variant is not looked up again.
    if (isScaleVariantKey(key))
        return std::nullopt;
    for (const ScaleDensity& density : scaleVariantOrder(targetPpi)) {
        std::string variant(key);
        variant += density.suffix;
        std::optional<std::string> value = document.value(section, variant);
        // An empty value is skipped like an absent one, and a table entry with an empty suffix
        // reads the plain key.
        if (value && !value->empty())
            return ScaledValue{std::move(*value), density.ppi};
    }
    return std::nullopt;
}

std::string GlowKeyName(std::string_view key, std::string_view suffix) {
    const std::size_t star = key.find('*');
    if (star == std::string_view::npos)
        return std::string(key) + std::string(suffix);
    // The suffix goes before the star, so the result stays a variant of the suffixed base:
    // "CLOSE*x" with "GLOW" gives "CLOSEGLOW*x".
    return std::string(key.substr(0, star)) + std::string(suffix) + std::string(key.substr(star));
}

} // namespace skin_format
