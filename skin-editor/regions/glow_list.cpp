/*
 * Reads and writes a list of glow mask values kept as three kinds of key: a count under the key
 * itself, one value under each indexed name from GlowKeyName, and a margin under the "MARGIN"
 * name. readGlowList trusts the stored count only up to kMaxGlowImages. writeGlowList reads the
 * old count, removes the indexed keys past the new size and rewrites the rest, all inside one
 * EditStep.
 */
#include "skin-editor/regions/glow_list.h"

#include <algorithm>

#include "skin-format/skin_values.h"

namespace skin_editor::regions {

// The int overload passes the decimal text of the index, so index 3 names the same key as the
// string overload given "3".
std::string GlowKeyName(std::string_view key, int index) { return GlowKeyName(key, std::to_string(index)); }

namespace {
int storedCount(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key) {
    // An absent count reads as the default 0. Out-of-range counts are pulled into
    // 0..kMaxGlowImages: a stored 100000 gives 256 and a stored -5 gives 0.
    return std::clamp(skin_format::readInteger(doc, section, key, 0), 0, kMaxGlowImages);
}
} // namespace

GlowList readGlowList(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key) {
    GlowList list;
    const int n = storedCount(doc, section, key);
    for (int i = 0; i < n; ++i)
        list.images.push_back(doc.value(section, GlowKeyName(key, i)).value_or(""));
    // A missing margin reads as 1, the same default GlowList holds.
    list.margin = skin_format::readInteger(doc, section, GlowKeyName(key, "MARGIN"), 1);
    return list;
}

void writeGlowList(skin_format::SkinDocument& doc, std::string_view section, std::string_view key,
                   const GlowList& list) {
    // The count, the images and the margin are one undoable step.
    skin_format::EditStep step(doc, "Glow images of " + std::string(section));
    // The old count must be read before the new count overwrites it, because the removal loop
    // needs it. For example, a stored 5 with a new list of 3 removes indexes 3 and 4.
    const int stored = storedCount(doc, section, key);
    const int count = static_cast<int>(list.images.size());
    for (int i = count; i < stored; ++i)
        doc.removeKey(section, GlowKeyName(key, i));
    doc.setValue(section, key, std::to_string(count));
    for (int i = 0; i < count; ++i)
        doc.setValue(section, GlowKeyName(key, i), list.images[static_cast<std::size_t>(i)]);
    doc.setValue(section, GlowKeyName(key, "MARGIN"), std::to_string(list.margin));
}

} // namespace skin_editor::regions
