#include "skin-format/section_keys.h"

#include "common/ini_document.h"

namespace skin_format {

// The loader relies on the layout: general keys first, then each state's keys in one order.
static_assert(sectionKeyOf(SectionField::Color, 1) == &stateSectionKeys(1)[0]);
static_assert(sectionKeyOf(SectionField::BorderColor, 2) == &kSectionKeys.back());
static_assert(generalSectionKeys().back().state == kGeneralKey &&
              stateSectionKeys(0)[0].state == 0);

const SectionKey* findSectionKey(std::string_view name) {
    for (const SectionKey& key : kSectionKeys)
        if (common::namesEqual(key.key, name, common::NameMatch::IgnoreCase))
            return &key;
    return nullptr;
}

} // namespace skin_format
