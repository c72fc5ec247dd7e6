/*
 * Parses INI text into a head of lines before the first section and a list of sections, each
 * holding its key lines together with the blank and ";" lines above them, so toText can write
 * unchanged lines back verbatim and rebuild only new or changed ones. Section lookups go through a
 * case-insensitive map from a name to its first section, plus a per-section link to the next
 * section of the same name. That index is marked stale whenever mutable access is handed out;
 * reads then scan linearly, and setValue and removeKey rebuild it before editing.
 */
#include "common/ini_document.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace common {

// Every byte up to and including the space counts as blank, so tabs and other control bytes are
// trimmed too.
std::string_view trimBlanks(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Example: "a\r\nb\n\nc" gives "a", "b", "" and "c"; a CR LF pair ends one line because the LF
// right after a CR is skipped.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

namespace {

// The first "=" splits key from value, so a value may itself contain "="; a line without one keeps
// the whole trimmed line as its key.
IniLine parseLine(std::string_view line) {
    IniLine entry;
    if (auto eq = line.find('='); eq != std::string_view::npos) {
        entry.hasKey = true;
        entry.key = trimBlanks(line.substr(0, eq));
        entry.value = trimBlanks(line.substr(eq + 1));
    } else {
        entry.key = line;
    }
    return entry;
}

// Only the first and last characters are checked, so "[]" is a header with an empty name and
// "[a]b]" one named "a]b".
bool isSectionHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace

// The first break sets the ending toText writes after every line: "\r\n" when a CR is followed by
// LF, else that single CR or LF; text without a break keeps "\n".
IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    if (auto brk = text.find_first_of("\r\n"); brk != std::string_view::npos)
        doc.m_lineEnd = text.substr(brk, 2) == "\r\n" ? "\r\n" : std::string(1, text[brk]);
    doc.m_finalLineEnd = text.empty() || text.back() == '\n' || text.back() == '\r';

    std::vector<std::string> trivia;
    for (std::string_view raw : splitLines(text)) {
        std::string_view line = trimBlanks(raw);
        if (doc.m_sections.empty() && !isSectionHeader(line)) {
            doc.m_head.emplace_back(raw);
            continue;
        }
        if (line.empty() || line.front() == ';') {
            trivia.emplace_back(raw);
            continue;
        }
        if (isSectionHeader(line)) {
            // Blank and comment lines just above a header stay with the section before it, as its
            // trailing lines.
            if (!doc.m_sections.empty())
                doc.m_sections.back().triviaAfter = std::move(trivia);
            trivia.clear();
            IniSection section;
            section.name = trimBlanks(line.substr(1, line.size() - 2));
            section.rawHeader = raw;
            doc.m_sections.push_back(std::move(section));
            continue;
        }
        // parseLine gets the trimmed line while raw keeps the original spacing; toText reparses
        // raw to see whether it can still be written back.
        IniLine entry = parseLine(line);
        entry.raw = raw;
        entry.triviaBefore = std::move(trivia);
        trivia.clear();
        doc.m_sections.back().lines.push_back(std::move(entry));
    }
    if (!doc.m_sections.empty())
        doc.m_sections.back().triviaAfter = std::move(trivia);
    doc.rebuildIndex();
    return doc;
}

std::size_t IniDocument::NameHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull; // FNV-1a over the names as namesEqual folds them
    for (char c : name) {
        // Only ASCII letters are folded, as namesEqual folds them, so names equal under NameEqual,
        // such as "Main" and "MAIN", hash alike.
        hash ^= static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void IniDocument::rebuildIndex() {
    m_indexStale = true; // until complete, should an allocation fail
    m_firstByName.clear();
    m_nextSameName.assign(m_sections.size(), kNoSection);
    // From the end, so each name ends up at its first position and links to the later ones.
    for (std::size_t i = m_sections.size(); i-- > 0;) {
        // Example with sections "A", "B", "a": i=2 maps "a" to 2, i=1 maps "B" to 1, i=0 finds "a"
        // by folding case, links 0 to 2 and maps the name to 0, giving the chain 0 → 2.
        auto [it, added] = m_firstByName.try_emplace(m_sections[i].name, i);
        if (!added) {
            m_nextSameName[i] = it->second;
            it->second = i;
        }
    }
    m_indexStale = false;
}

// Expects the index to have been usable before the push_back, as setValue ensures through
// findForEdit; linking at the chain's tail keeps each chain in section order.
void IniDocument::indexAppended() {
    const std::size_t last = m_sections.size() - 1;
    m_indexStale = true; // until complete, should an allocation fail
    m_nextSameName.push_back(kNoSection);
    auto [it, added] = m_firstByName.try_emplace(m_sections[last].name, last);
    if (!added) {
        std::size_t i = it->second;
        while (m_nextSameName[i] != kNoSection)
            i = m_nextSameName[i];
        m_nextSameName[i] = last;
    }
    m_indexStale = false;
}

// Exact walks the case-insensitive chain to the first byte-for-byte match, e.g. chain "A" → "a"
// with Exact "a" gives the second section.
std::size_t IniDocument::indexedFind(std::string_view name, NameMatch match) const {
    auto it = m_firstByName.find(name);
    if (it == m_firstByName.end())
        return kNoSection;
    std::size_t i = it->second;
    if (match == NameMatch::Exact)
        while (i != kNoSection && m_sections[i].name != name)
            i = m_nextSameName[i];
    return i;
}

const IniSection* IniDocument::findSection(std::string_view name, NameMatch match) const {
    // While the index is stale, the scan gives the same first match, since a const method cannot
    // rebuild the index.
    if (indexUsable()) {
        const std::size_t i = indexedFind(name, match);
        return i == kNoSection ? nullptr : &m_sections[i];
    }
    for (const auto& section : m_sections)
        if (namesEqual(section.name, name, match))
            return &section;
    return nullptr;
}

IniSection* IniDocument::editSection(std::string_view name, NameMatch match) {
    IniSection* found = const_cast<IniSection*>(std::as_const(*this).findSection(name, match));
    m_indexStale = true; // the caller may rename it
    return found;
}

IniSection* IniDocument::findForEdit(std::string_view name, NameMatch match) {
    if (!indexUsable())
        rebuildIndex();
    const std::size_t i = indexedFind(name, match);
    return i == kNoSection ? nullptr : &m_sections[i];
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key,
                                              NameMatch match) const {
    const IniSection* s = findSection(section, match);
    if (!s)
        return std::nullopt;
    for (const auto& line : s->lines)
        if (line.hasKey && namesEqual(line.key, key, match))
            return line.value;
    return std::nullopt;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value,
                           NameMatch match) {
    // A missing section is appended with an empty raw header, so toText writes it as "[name]"; s
    // is taken again after the push_back, which may move every section.
    IniSection* s = findForEdit(section, match);
    if (!s) {
        IniSection added;
        added.name = section;
        m_sections.push_back(std::move(added));
        indexAppended();
        s = &m_sections.back();
    }
    for (auto& line : s->lines) {
        if (line.hasKey && namesEqual(line.key, key, match)) {
            line.value = value;
            return;
        }
    }
    IniLine added;
    added.hasKey = true;
    added.key = key;
    added.value = value;
    s->lines.push_back(std::move(added));
}

bool IniDocument::removeKey(std::string_view section, std::string_view key, NameMatch match) {
    IniSection* s = findForEdit(section, match);
    if (!s)
        return false;
    // The blank and comment lines recorded above each removed line go with it.
    auto removed = std::erase_if(s->lines, [&](const IniLine& line) {
        return line.hasKey && namesEqual(line.key, key, match);
    });
    return removed > 0;
}

std::string IniDocument::toText() const {
    std::vector<std::string_view> out;
    std::deque<std::string> made; // texts of new or changed lines; a deque keeps views valid
    for (const auto& line : m_head)
        out.push_back(line);
    for (const auto& section : m_sections) {
        // A header is reused verbatim while it still parses to the section's name, so "[ Main ]"
        // survives unless the section was renamed.
        const std::string_view header = trimBlanks(section.rawHeader);
        if (isSectionHeader(header) && trimBlanks(header.substr(1, header.size() - 2)) == section.name) {
            out.push_back(section.rawHeader);
        } else {
            made.push_back("[" + section.name + "]");
            out.push_back(made.back());
        }
        for (const auto& line : section.lines) {
            for (const auto& t : line.triviaBefore)
                out.push_back(t);
            // A line whose key or value changed, or an added line with no raw text, is rebuilt as
            // "key=value" without its original spacing.
            const IniLine reread = parseLine(trimBlanks(line.raw));
            if (!line.raw.empty() && reread.hasKey == line.hasKey && reread.key == line.key &&
                reread.value == line.value) {
                out.push_back(line.raw);
            } else {
                made.push_back(line.hasKey ? line.key + "=" + line.value : line.key);
                out.push_back(made.back());
            }
        }
        for (const auto& t : section.triviaAfter)
            out.push_back(t);
    }
    std::string text;
    // The last line gets a line end only when the read text ended with one: lines "[S]" and "k=v"
    // with no final break give "[S]\nk=v".
    for (std::size_t i = 0; i < out.size(); ++i) {
        text += out[i];
        if (i + 1 < out.size() || m_finalLineEnd)
            text += m_lineEnd;
    }
    return text;
}

} // namespace common
