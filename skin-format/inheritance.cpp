#include "skin-format/inheritance.h"

#include <algorithm>
#include <unordered_set>

#include "skin-format/skin_values.h"

namespace skin_format {

namespace {

constexpr std::int32_t kAbsentInteger = -2;
constexpr std::string_view kAbsentText = "?";

using common::IniSection;

const std::string* lineValue(const IniSection& section, std::string_view key,
                             common::NameMatch match) {
    for (const auto& line : section.lines)
        if (line.hasKey && common::namesEqual(line.key, key, match))
            return &line.value;
    return nullptr;
}

const std::string* parentName(const IniSection& section, common::NameMatch match) {
    const std::string* parent = lineValue(section, "PARENTCLASS", match);
    if (!parent || parent->empty() || *parent == kAbsentText ||
        common::namesEqual(*parent, section.name, match))
        return nullptr;
    return parent;
}

std::int32_t integerIn(const IniSection& section, std::string_view key, common::NameMatch match) {
    const std::string* text = lineValue(section, key, match);
    if (!text)
        return kAbsentInteger;
    return parseIntegerValue(section.name, key, *text).value_or(kAbsentInteger);
}

// Up to this many sections a chain is checked for loops by a scan; past it by a hash set.
constexpr std::size_t kShortChain = 32;

} // namespace

std::optional<std::string> parentClassOf(const SkinDocument& doc, std::string_view section) {
    const IniSection* own = doc.ini().findSection(section, doc.match());
    const std::string* parent = own ? parentName(*own, doc.match()) : nullptr;
    return parent ? std::optional<std::string>(*parent) : std::nullopt;
}

std::int32_t ReadInheritedInteger(const SkinDocument& doc, std::string_view section,
                                  std::string_view key, std::int32_t fallback, bool raw,
                                  std::optional<std::int32_t> limit) {
    return InheritanceChain(doc, section).readInteger(key, fallback, raw, limit);
}

std::string ReadInheritedString(const SkinDocument& doc, std::string_view section,
                                std::string_view key, std::string_view fallback) {
    return InheritanceChain(doc, section).readString(key, fallback);
}

bool ReadInheritedBoolean(const SkinDocument& doc, std::string_view section, std::string_view key,
                          bool fallback) {
    return InheritanceChain(doc, section).readBoolean(key, fallback);
}

InheritanceChain::InheritanceChain(const SkinDocument& doc, std::string_view section)
    : m_match(doc.match()) {
    const IniSection* current = doc.ini().findSection(section, m_match);
    if (!current)
        return;
    m_sections.push_back(current);
    m_namesParent = parentName(*current, m_match) != nullptr;
    // A loop, not recursion, so that long chains cannot exhaust the stack.
    std::unordered_set<const IniSection*> longChain;
    while (const std::string* parent = parentName(*current, m_match)) {
        current = doc.ini().findSection(*parent, m_match);
        if (!current)
            return;
        if (m_sections.size() < kShortChain) {
            if (std::find(m_sections.begin(), m_sections.end(), current) != m_sections.end())
                return;
        } else {
            if (longChain.empty())
                longChain.insert(m_sections.begin(), m_sections.end());
            if (!longChain.insert(current).second)
                return;
        }
        m_sections.push_back(current);
    }
}

std::int32_t InheritanceChain::readInteger(std::string_view key, std::int32_t fallback, bool raw,
                                           std::optional<std::int32_t> limit) const {
    std::int32_t result = kAbsentInteger;
    bool ownValue = false;
    if (!m_sections.empty()) {
        result = integerIn(*m_sections.front(), key, m_match);
        ownValue = result != kAbsentInteger;
        if (!ownValue && m_namesParent) {
            // Each step up the chain reads with fallback -1, not raw: the parent hands down its
            // own value as it is, but a negative value from further up has passed the parent's
            // defaulting and arrives as -1, as does a missing one.
            result = -1;
            for (std::size_t i = 1; i < m_sections.size(); ++i) {
                const std::int32_t value = integerIn(*m_sections[i], key, m_match);
                if (value != kAbsentInteger) {
                    result = i == 1 || value >= 0 ? value : -1;
                    break;
                }
            }
        }
    }
    // An own value, negative or not, is kept; only what came from elsewhere falls back.
    if (!ownValue && !raw && result < 0)
        result = fallback;
    if (limit && result > *limit)
        result = *limit;
    return result;
}

const std::string* InheritanceChain::text(std::string_view key) const {
    for (const IniSection* section : m_sections)
        if (const std::string* found = lineValue(*section, key, m_match); found && *found != kAbsentText)
            return found;
    return nullptr;
}

std::string InheritanceChain::readString(std::string_view key, std::string_view fallback) const {
    const std::string* found = text(key);
    return found ? *found : std::string(fallback);
}

bool InheritanceChain::readBoolean(std::string_view key, bool fallback) const {
    const std::string* found = text(key);
    return found ? parseBoolean(*found) : fallback;
}

} // namespace skin_format
