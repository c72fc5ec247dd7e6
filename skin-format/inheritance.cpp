/*
 * Reads skin values that a section may inherit through PARENTCLASS links. InheritanceChain walks
 * the parents on each lookup and stops at a missing section or a loop. InheritanceIndex records
 * each section's parent by position once and, per key and kind, memoizes which section up the line
 * holds the key, so repeated reads skip the walk. Both read integers by the same rules: the own
 * value as is, the direct parent's as is, a negative value from further up as -1, then the
 * fallback. Both read text from the nearest section whose value is not "?". The ReadInherited
 * functions build a chain for a single read.
 */
#include "skin-format/inheritance.h"

#include <algorithm>
#include <unordered_set>

#include "skin-format/skin_values.h"

namespace skin_format {

namespace {

// kAbsentInteger marks a missing or unreadable integer, and kAbsentText marks a value written as
// absent, which counts as missing everywhere.
constexpr std::int32_t kAbsentInteger = -2;
constexpr std::string_view kAbsentText = "?";

using common::IniSection;

const std::string* lineValue(const IniSection& section, std::string_view key,
                             common::NameMatch match) {
    // Returns the first line with the key; later lines with the same key are never seen.
    for (const auto& line : section.lines)
        if (line.hasKey && common::namesEqual(line.key, key, match))
            return &line.value;
    return nullptr;
}

const std::string* parentName(const IniSection& section, common::NameMatch match) {
    const std::string* parent = lineValue(section, "PARENTCLASS", match);
    // There is no parent when PARENTCLASS is missing, empty or "?", or when it names the section
    // itself, which would loop at once.
    if (!parent || parent->empty() || *parent == kAbsentText ||
        common::namesEqual(*parent, section.name, match))
        return nullptr;
    return parent;
}

std::int32_t integerIn(const IniSection& section, std::string_view key, common::NameMatch match) {
    const std::string* text = lineValue(section, key, match);
    if (!text)
        return kAbsentInteger;
    // An unparsable value reads as absent, so inheritance continues past it.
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
    // Set from the name alone, so a section naming a parent that does not exist still reads a
    // missing integer as -1 rather than -2.
    m_namesParent = parentName(*current, m_match) != nullptr;
    // A loop, not recursion, so that long chains cannot exhaust the stack.
    std::unordered_set<const IniSection*> longChain;
    while (const std::string* parent = parentName(*current, m_match)) {
        current = doc.ini().findSection(*parent, m_match);
        if (!current)
            return;
        // For short chains a linear search is enough: A→B→A stops with the chain A, B.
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
            // Example: if the direct parent holds -5, the result is -5; if only the grandparent
            // holds -5, it is -1; if no section holds the key, it stays -1.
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
    // The limit caps from above only; a negative value passes it.
    if (limit && result > *limit)
        result = *limit;
    return result;
}

// Starts with the own section, so an own value other than "?" wins.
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

InheritanceIndex::InheritanceIndex(const SkinDocument& doc) : m_doc(doc) {
    const auto& sections = doc.ini().sections();
    // The vector positions follow doc.ini().sections(), because parents are found by pointer
    // difference into that array.
    m_parent.assign(sections.size(), kNone);
    m_namesParent.assign(sections.size(), false);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string* parent = parentName(sections[i], doc.match());
        if (!parent)
            continue;
        m_namesParent[i] = true;
        // A named parent that is not found leaves kNone, while m_namesParent still records that a
        // parent was named.
        if (const IniSection* found = doc.ini().findSection(*parent, doc.match()))
            m_parent[i] = static_cast<std::uint32_t>(found - sections.data());
    }
}

InheritanceIndex::Section InheritanceIndex::section(std::string_view name) const {
    const IniSection* found = m_doc.ini().findSection(name, m_doc.match());
    return {*this, found ? static_cast<std::uint32_t>(found - m_doc.ini().sections().data()) : kNone};
}

bool InheritanceIndex::holds(std::uint32_t at, std::string_view key, Kind kind) const {
    const IniSection& section = m_doc.ini().sections()[at];
    if (kind == IntegerKind)
        return integerIn(section, key, m_doc.match()) != kAbsentInteger;
    const std::string* text = lineValue(section, key, m_doc.match());
    return text && *text != kAbsentText;
}

std::uint32_t InheritanceIndex::holderFrom(std::uint32_t at, std::string_view key, Kind kind) const {
    // There is one memo vector per key and kind, created on first use with every section unknown
    // and then reused by later reads.
    auto [it, added] = m_holders[kind].try_emplace(std::string(key));
    std::vector<std::uint32_t>& holder = it->second;
    if (added)
        holder.assign(m_parent.size(), kUnknown);
    // Walk up to a section already known, one holding the key, the end, or back into the
    // walk itself (a loop without the key); everything walked shares that answer.
    m_path.clear();
    std::uint32_t found = kNone;
    for (std::uint32_t current = at; current != kNone; current = m_parent[current]) {
        if (holder[current] == kVisiting)
            break;
        // A section resolved by an earlier walk answers for this one.
        if (holder[current] != kUnknown) {
            found = holder[current];
            break;
        }
        // A holding section is returned without being memoized for itself; the sections walked
        // below it are memoized.
        if (holds(current, key, kind)) {
            found = current;
            break;
        }
        holder[current] = kVisiting;
        m_path.push_back(current);
    }
    // Example: with A→B→C and only C holding the key, A and B both record C, so a later read from
    // B stops at once.
    for (std::uint32_t walked : m_path)
        holder[walked] = found;
    return found;
}

std::int32_t InheritanceIndex::Section::readInteger(std::string_view key, std::int32_t fallback, bool raw,
                                                    std::optional<std::int32_t> limit) const {
    std::int32_t result = kAbsentInteger;
    bool ownValue = false;
    if (m_at != kNone) {
        const auto& sections = m_index.m_doc.ini().sections();
        const common::NameMatch match = m_index.m_doc.match();
        result = integerIn(sections[m_at], key, match);
        ownValue = result != kAbsentInteger;
        if (!ownValue && m_index.m_namesParent[m_at]) {
            // As InheritanceChain::readInteger: the parent's own value as it is, a negative
            // one from further up as -1.
            result = -1;
            const std::uint32_t parent = m_index.m_parent[m_at];
            // The walk starts at the parent because the own value was already read; holder ==
            // parent matches the chain's i == 1 case.
            const std::uint32_t holder =
                parent == kNone ? kNone : m_index.holderFrom(parent, key, IntegerKind);
            if (holder != kNone) {
                const std::int32_t value = integerIn(sections[holder], key, match);
                result = holder == parent || value >= 0 ? value : -1;
            }
        }
    }
    if (!ownValue && !raw && result < 0)
        result = fallback;
    if (limit && result > *limit)
        result = *limit;
    return result;
}

std::string InheritanceIndex::Section::readString(std::string_view key, std::string_view fallback) const {
    // Text is looked up from the section itself, so its own value counts first.
    const std::uint32_t holder = m_at == kNone ? kNone : m_index.holderFrom(m_at, key, TextKind);
    if (holder == kNone)
        return std::string(fallback);
    // holds found a value here through the same first-line lookup, so the pointer is not null.
    return *lineValue(m_index.m_doc.ini().sections()[holder], key, m_index.m_doc.match());
}

bool InheritanceIndex::Section::readBoolean(std::string_view key, bool fallback) const {
    const std::uint32_t holder = m_at == kNone ? kNone : m_index.holderFrom(m_at, key, TextKind);
    if (holder == kNone)
        return fallback;
    return parseBoolean(*lineValue(m_index.m_doc.ini().sections()[holder], key, m_index.m_doc.match()));
}

} // namespace skin_format
