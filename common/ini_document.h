#pragma once
// An INI text held as ordered sections of ordered lines, for settings, language
// and skin description files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class NameMatch { Exact, IgnoreCase };

struct IniLine {
    bool hasKey = false; // false for a line without "=": kept, but matched by no key
    std::string key;     // trimmed text before the first "="; the whole line when !hasKey
    std::string value;   // trimmed text after the first "="

    // What was read, so an unchanged line is written back exactly as it stood.
    std::string raw;
    std::vector<std::string> triviaBefore; // blank and ";" lines just above this line
};

struct IniSection {
    std::string name;
    std::vector<IniLine> lines;

    std::string rawHeader;
    std::vector<std::string> triviaAfter; // blank and ";" lines after the last line
};

class IniDocument {
public:
    // Empty lines, ";" lines and lines before the first section match no key but are
    // kept for writing back.
    static IniDocument parse(std::string_view text);

    const std::vector<IniSection>& sections() const { return m_sections; }
    std::vector<IniSection>& sections() { return m_sections; }

    const IniSection* findSection(std::string_view name, NameMatch match) const;
    IniSection* findSection(std::string_view name, NameMatch match);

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
    std::vector<IniSection> m_sections;
    std::vector<std::string> m_head; // lines before the first section
    std::string m_lineEnd = "\n";
    bool m_finalLineEnd = true;
};

bool namesEqual(std::string_view a, std::string_view b, NameMatch match);
std::string_view trimBlanks(std::string_view text);
// Splits at CR, LF or CR LF; a final line ending does not start another line.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace common
