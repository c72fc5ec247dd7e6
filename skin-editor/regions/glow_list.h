#pragma once
// The glow image list of one key: its count under the key, one mask value under each
// indexed name and the internal margin.

#include <string>
#include <string_view>
#include <vector>

#include "skin-format/scale_variants.h"
#include "skin-format/skin_document.h"

namespace skin_editor::regions {

using skin_format::GlowKeyName;
std::string GlowKeyName(std::string_view key, int index);

// More images than this are not read: a damaged count must not make the editor loop for ever.
inline constexpr int kMaxGlowImages = 256;

struct GlowList {
    std::vector<std::string> images;
    int margin = 1;
    bool operator==(const GlowList&) const = default;
};

// The count (0 when absent or not a number, at most kMaxGlowImages), each image (empty when
// absent) and the margin (1 when absent).
GlowList readGlowList(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key);

// Writes the count, the images and the margin as one undoable step; the images the stored
// count had beyond the new list are removed. Keys that stay keep their place in the section.
void writeGlowList(skin_format::SkinDocument& doc, std::string_view section, std::string_view key,
                   const GlowList& list);

} // namespace skin_editor::regions
