#pragma once
// Scale variants: keys followed by "*125", "*150" or "*200" that hold a value
// drawn for a higher pixel density, and the choice among them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace skin_format {

class SkinDocument;

// One row of the fixed density table.
struct ScaleDensity {
    int index;
    int ppi;
    int percent;
    std::string_view suffix; // appended to the base key; empty for 96 ppi
};

inline constexpr std::array<ScaleDensity, 4> kScaleDensities{{
    {0, 96, 100, ""},
    {1, 120, 125, "*125"},
    {2, 144, 150, "*150"},
    {3, 192, 200, "*200"},
}};

// A key naming a scale variant (it contains "*"); such a key is never a mask
// or property of its own.
bool isScaleVariantKey(std::string_view key);

// The key a variant belongs to: the text before the first "*" (the key itself
// when it has none).
std::string_view scaleVariantBaseKey(std::string_view key);

// The density a variant key was drawn for, from its suffix; nothing for a plain
// key or an unknown suffix.
std::optional<ScaleDensity> scaleVariantDensity(std::string_view key);

// The densities to try at target density `targetPpi`: those at least as high in
// increasing order, then the lower ones in decreasing order.
std::array<ScaleDensity, 4> scaleVariantOrder(int targetPpi);

// A value chosen among the variants of a key.
struct ScaledValue {
    std::string value;
    int ppi; // the density it was drawn for: the mask's DivPPI
};

// The first non-empty value of `key` + suffix in `section`, trying the densities
// in scaleVariantOrder. Nothing when every variant is absent or empty, or when
// `key` is itself a variant.
std::optional<ScaledValue> chooseScaleVariant(const SkinDocument& document, std::string_view section,
                                              std::string_view key, int targetPpi);

// The name of one entry of a glow image list stored under `key`: the suffix (an index or
// "MARGIN") goes before the scale part, so GLOW*125 with 0 gives GLOW0*125.
std::string GlowKeyName(std::string_view key, std::string_view suffix);

} // namespace skin_format
