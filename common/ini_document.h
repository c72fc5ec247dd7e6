#pragma once
// An INI text held as ordered sections of ordered lines, for settings, language
// and skin description files.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {

enum class NameMatch { Exact, IgnoreCase };

// Inline: the loader compares keys some million times per large skin.
inline bool namesEqual(std::string_view a, std::string_view b, NameMatch match) {
    if (a.size() != b.size())
        return false;
    if (match == NameMatch::Exact)
        return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i];
        const char y = b[i];
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

struct IniLine {
    bool hasKey = false; // false for a line without "=": kept, but matched by no key
    std::string key;     // trimmed text before the first "="; the whole line when !hasKey
    std::string value;   // trimmed text after the first "="

    // What was read, so an unchanged line is written back exactly as it stood.
    std::string raw;
    std::vector<std::string> triviaBefore; // blank and ";" lines just above this line

    bool operator==(const IniLine&) const = default;
};

struct IniSection {
    std::string name;
    std::vector<IniLine> lines;

    std::string rawHeader;
    std::vector<std::string> triviaAfter; // blank and ";" lines after the last line

    // Equal sections write the same text.
    bool operator==(const IniSection&) const = default;
};

class IniDocument {
public:
    // Empty lines, ";" lines and lines before the first section match no key but are
    // kept for writing back.
    static IniDocument parse(std::string_view text);

    // Reading never touches the name index, so lookups stay fast however a document is
    // held; only the edit accessors below mark it for rebuilding.
    const std::vector<IniSection>& sections() const { return m_sections; }
    // For any change, renaming, adding and removing sections included. Lookups see such
    // changes made before the next setValue or removeKey, which index the names again: a
    // reference kept past one of those must not be used to rename sections.
    std::vector<IniSection>& editSections() {
        m_indexStale = true;
        return m_sections;
    }

    // The first section of that name.
    const IniSection* findSection(std::string_view name, NameMatch match) const;
    // The same, for changes; renaming through it is as through editSections().
    IniSection* editSection(std::string_view name, NameMatch match);

    // The value of the first line with that key in the first section of that name.
    std::optional<std::string> value(std::string_view section, std::string_view key,
                                     NameMatch match) const;

    // Replaces the first line with that key, or appends one; adds the section when absent.
    void setValue(std::string_view section, std::string_view key, std::string_view value,
                  NameMatch match);

    // Removes every line with that key from the first section of that name.
    bool removeKey(std::string_view section, std::string_view key, NameMatch match);

    // Unchanged lines, comments and blank lines as they were read, every line ended the
    // way the file's first line was; new or changed lines as "[name]" and "key=value".
    std::string toText() const;

private:
    // Case-insensitive hash and equality of section names, for lookups by string_view.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const {
            return namesEqual(a, b, NameMatch::IgnoreCase);
        }
    };
    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

    bool indexUsable() const { return !m_indexStale && m_nextSameName.size() == m_sections.size(); }
    void rebuildIndex();
    void indexAppended();
    std::size_t indexedFind(std::string_view name, NameMatch match) const;
    IniSection* findForEdit(std::string_view name, NameMatch match);

    std::vector<IniSection> m_sections;
    // Where each name first occurs (case ignored) and, per section, the next one of the same
    // name, so lookups do not scan every section of a large skin.
    std::unordered_map<std::string, std::size_t, NameHash, NameEqual> m_firstByName;
    std::vector<std::size_t> m_nextSameName;
    bool m_indexStale = false; // mutable access was handed out since the index was built
    std::vector<std::string> m_head; // lines before the first section
    std::string m_lineEnd = "\n";
    bool m_finalLineEnd = true;
};

std::string_view trimBlanks(std::string_view text);
// Splits at CR, LF or CR LF; a final line ending does not start another line.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace common
