#pragma once
// Reads of section keys that follow PARENTCLASS when a section lacks the key.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_format {

// The section `section` names in PARENTCLASS; nullopt when the key is absent, empty, "?"
// or the section's own name.
std::optional<std::string> parentClassOf(const SkinDocument& doc, std::string_view section);

// The section's own value unless absent, not a number or -2 (an own negative value is
// kept); otherwise the first such value up the PARENTCLASS chain: the parent's own value as
// it is, a negative value further up as -1 (each parent reads with fallback -1, not raw).
// Not raw: a value not the section's own that is below 0 becomes `fallback`.
// Raw: absent everywhere gives -1 when the section names a parent and -2 when it names
// none. Then capped at `limit`. A missing parent section or a chain that comes back to a
// section already visited ends the search as absent.
std::int32_t ReadInheritedInteger(const SkinDocument& doc, std::string_view section,
                                  std::string_view key, std::int32_t fallback, bool raw = false,
                                  std::optional<std::int32_t> limit = std::nullopt);

// The first value other than "?" along the chain; `fallback` when there is none.
std::string ReadInheritedString(const SkinDocument& doc, std::string_view section,
                                std::string_view key, std::string_view fallback = {});

// The inherited text is true exactly for "TRUE" and "1"; `fallback` when there is none.
bool ReadInheritedBoolean(const SkinDocument& doc, std::string_view section, std::string_view key,
                          bool fallback);

// The PARENTCLASS chain of one section, found once for many reads: the first section of that
// name, then its ancestors nearest first, up to a missing parent or one already in the chain.
// Reads give what the ReadInherited* functions give; the document must outlive it unchanged.
class InheritanceChain {
public:
    InheritanceChain(const SkinDocument& doc, std::string_view section);

    std::int32_t readInteger(std::string_view key, std::int32_t fallback, bool raw = false,
                             std::optional<std::int32_t> limit = std::nullopt) const;
    std::string readString(std::string_view key, std::string_view fallback = {}) const;
    bool readBoolean(std::string_view key, bool fallback) const;

private:
    const std::string* text(std::string_view key) const;

    std::vector<const common::IniSection*> m_sections; // empty: the document lacks the section
    common::NameMatch m_match;
    bool m_namesParent = false; // the section's own PARENTCLASS names another section
};

// Inherited reads of many sections of one document, for loading them all: each key's
// place along every PARENTCLASS chain is found once and shared by the sections below it,
// so the work grows with the sections and keys, not with the chains' lengths. Reads give
// what InheritanceChain gives; the document must outlive it unchanged.
class InheritanceIndex {
public:
    explicit InheritanceIndex(const SkinDocument& doc);

    // The reads of one section, as InheritanceChain(doc, name) makes them.
    class Section {
    public:
        std::int32_t readInteger(std::string_view key, std::int32_t fallback, bool raw = false,
                                 std::optional<std::int32_t> limit = std::nullopt) const;
        std::string readString(std::string_view key, std::string_view fallback = {}) const;
        bool readBoolean(std::string_view key, bool fallback) const;

    private:
        friend class InheritanceIndex;
        Section(const InheritanceIndex& index, std::uint32_t at) : m_index(index), m_at(at) {}
        const InheritanceIndex& m_index;
        std::uint32_t m_at; // kNone: the document lacks the section
    };
    Section section(std::string_view name) const;

private:
    enum Kind { IntegerKind, TextKind };
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::uint32_t kUnknown = UINT32_MAX - 1;
    static constexpr std::uint32_t kVisiting = UINT32_MAX - 2;

    bool holds(std::uint32_t at, std::string_view key, Kind kind) const;
    // The first section from `at` up its chain holding the key, or kNone.
    std::uint32_t holderFrom(std::uint32_t at, std::string_view key, Kind kind) const;

    const SkinDocument& m_doc;
    std::vector<std::uint32_t> m_parent;  // the first section of the PARENTCLASS name, or kNone
    std::vector<bool> m_namesParent;      // the section's own PARENTCLASS names another one
    mutable std::unordered_map<std::string, std::vector<std::uint32_t>> m_holders[2];
    mutable std::vector<std::uint32_t> m_path;
};

} // namespace skin_format
