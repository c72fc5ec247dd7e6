#include "skin-format/inheritance.h"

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

// Calls `visit` with each ancestor of `start`, nearest first, until it returns true. A loop,
// not recursion, so that long chains cannot exhaust the stack; a missing parent or one
// already visited ends the chain.
template <class Visit>
void walkAncestors(const SkinDocument& doc, const IniSection& start, Visit visit) {
    std::unordered_set<const IniSection*> visited{&start};
    const IniSection* current = &start;
    while (const std::string* parent = parentName(*current, doc.match())) {
        current = doc.ini().findSection(*parent, doc.match());
        if (!current || !visited.insert(current).second)
            return;
        if (visit(*current))
            return;
    }
}

std::int32_t integerIn(const IniSection& section, std::string_view key, common::NameMatch match) {
    const std::string* text = lineValue(section, key, match);
    if (!text)
        return kAbsentInteger;
    return parseIntegerValue(section.name, key, *text).value_or(kAbsentInteger);
}

const std::string* inheritedText(const SkinDocument& doc, std::string_view section,
                                 std::string_view key) {
    const IniSection* own = doc.ini().findSection(section, doc.match());
    if (!own)
        return nullptr;
    const std::string* found = lineValue(*own, key, doc.match());
    if (found && *found != kAbsentText)
        return found;
    found = nullptr;
    walkAncestors(doc, *own, [&](const IniSection& ancestor) {
        const std::string* text = lineValue(ancestor, key, doc.match());
        if (text && *text != kAbsentText)
            found = text;
        return found != nullptr;
    });
    return found;
}

} // namespace

std::optional<std::string> parentClassOf(const SkinDocument& doc, std::string_view section) {
    const IniSection* own = doc.ini().findSection(section, doc.match());
    const std::string* parent = own ? parentName(*own, doc.match()) : nullptr;
    return parent ? std::optional<std::string>(*parent) : std::nullopt;
}

std::int32_t ReadInheritedInteger(const SkinDocument& doc, std::string_view section,
                                  std::string_view key, std::int32_t fallback, bool raw,
                                  std::optional<std::int32_t> limit) {
    std::int32_t result = kAbsentInteger;
    bool ownValue = false;
    if (const IniSection* own = doc.ini().findSection(section, doc.match())) {
        result = integerIn(*own, key, doc.match());
        ownValue = result != kAbsentInteger;
        if (!ownValue && parentName(*own, doc.match())) {
            // Every step up the chain reads with fallback -1, so a negative or missing
            // ancestor value arrives here as -1.
            result = -1;
            walkAncestors(doc, *own, [&](const IniSection& ancestor) {
                const std::int32_t value = integerIn(ancestor, key, doc.match());
                if (value == kAbsentInteger)
                    return false;
                result = value < 0 ? -1 : value;
                return true;
            });
        }
    }
    // An own value, negative or not, is kept; only what came from elsewhere falls back.
    if (!ownValue && !raw && result < 0)
        result = fallback;
    if (limit && result > *limit)
        result = *limit;
    return result;
}

std::string ReadInheritedString(const SkinDocument& doc, std::string_view section,
                                std::string_view key, std::string_view fallback) {
    const std::string* text = inheritedText(doc, section, key);
    return text ? *text : std::string(fallback);
}

bool ReadInheritedBoolean(const SkinDocument& doc, std::string_view section, std::string_view key,
                          bool fallback) {
    const std::string* text = inheritedText(doc, section, key);
    return text ? parseBoolean(*text) : fallback;
}

} // namespace skin_format
