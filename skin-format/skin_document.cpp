/*
 * SkinDocument holds a parsed INI document with its name-matching mode and text encoding, and
 * makes structural edits through its own methods. With a recorder attached, an edit that changes
 * the text records a SectionChange holding the section's index and copies of it before and after;
 * an edit that changes nothing records nothing. revert and reapply restore one side only while the
 * section at that index still equals the other, so changes are undone newest first and redone
 * oldest first. The copy and move operations do not carry the recorder over.
 */
#include "skin-format/skin_document.h"

#include <algorithm>
#include <utility>

namespace skin_format {

using common::IniDocument;
using common::IniSection;

// A newline joins the parts, so for names without newlines each pair gets its own id: section "A"
// with key "BC" differs from "AB" with "C".
std::string keyMergeId(std::string_view section, std::string_view key) {
    std::string id;
    id.reserve(section.size() + key.size() + 1);
    id.append(section).append(1, '\n').append(key);
    return id;
}

SkinDocument::SkinDocument(const SkinDocument& other)
    : m_ini(other.m_ini), m_match(other.m_match), m_encoding(other.m_encoding) {}

SkinDocument::SkinDocument(SkinDocument&& other) noexcept
    : m_ini(std::move(other.m_ini)), m_match(other.m_match), m_encoding(other.m_encoding) {}

SkinDocument& SkinDocument::operator=(const SkinDocument& other) {
    if (this != &other) {
        m_ini = other.m_ini;
        m_match = other.m_match;
        m_encoding = other.m_encoding;
        m_recorder = nullptr;
    }
    return *this;
}

SkinDocument& SkinDocument::operator=(SkinDocument&& other) noexcept {
    if (this != &other) {
        m_ini = std::move(other.m_ini);
        m_match = other.m_match;
        m_encoding = other.m_encoding;
        m_recorder = nullptr;
    }
    return *this;
}

SkinDocument SkinDocument::fromBytes(std::string_view bytes, common::NameMatch match) {
    DecodedText decoded = decodeText(bytes);
    SkinDocument doc = fromText(decoded.utf8, match);
    doc.m_encoding = decoded.encoding;
    return doc;
}

SkinDocument SkinDocument::fromText(std::string_view utf8, common::NameMatch match) {
    SkinDocument doc;
    doc.m_ini = common::IniDocument::parse(utf8);
    doc.m_match = match;
    // ASCII when decodeText reports it, UTF-8 otherwise; fromBytes then overwrites this with the
    // encoding found in the bytes.
    doc.m_encoding = decodeText(utf8).encoding == TextEncoding::Ascii ? TextEncoding::Ascii : TextEncoding::Utf8;
    return doc;
}

std::optional<std::size_t> SkinDocument::indexOf(std::string_view section) const {
    const IniDocument& ini = m_ini;
    const IniSection* found = ini.findSection(section, m_match);
    if (!found)
        return std::nullopt;
    // The position is the found pointer's distance from the start of the section vector.
    return std::size_t(found - ini.sections().data());
}

// ---------------------------------------------------------------------------- the writes

void SkinDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // Without a recorder the write goes straight through, even when the value is unchanged.
    if (!m_recorder) {
        m_ini.setValue(section, key, value, m_match);
        return;
    }
    const IniDocument& ini = m_ini;
    const IniSection* found = ini.findSection(section, m_match);
    SectionChange change;
    if (found) {
        // Only the first line holding the key is compared; when it already has this exact value
        // nothing is written or recorded.
        for (const common::IniLine& line : found->lines)
            if (line.hasKey && common::namesEqual(line.key, key, m_match)) {
                if (line.value == value)
                    return; // the text stays as it is
                break;
            }
        change.index = std::size_t(found - ini.sections().data());
        // Copied before the write so the change can restore it.
        change.before = *found;
    } else {
        // A missing section has no before copy; the after copy is read from this position once the
        // write has run.
        change.index = ini.sections().size();
    }
    m_ini.setValue(section, key, value, m_match);
    change.kind = SectionChange::Kind::SetKey;
    change.section = section;
    change.key = key;
    change.after = ini.sections()[change.index];
    m_recorder->record(std::move(change));
}

bool SkinDocument::removeKey(std::string_view section, std::string_view key) {
    if (!m_recorder)
        return m_ini.removeKey(section, key, m_match);
    const std::optional<std::size_t> index = indexOf(section);
    if (!index)
        return false;
    const IniDocument& ini = m_ini;
    const IniSection& found = ini.sections()[*index];
    // An absent key returns false with nothing written or recorded.
    if (std::none_of(found.lines.begin(), found.lines.end(), [&](const common::IniLine& line) {
            return line.hasKey && common::namesEqual(line.key, key, m_match);
        }))
        return false;
    SectionChange change;
    change.before = found;
    m_ini.removeKey(section, key, m_match);
    change.kind = SectionChange::Kind::RemoveKey;
    change.section = section;
    change.key = key;
    change.index = *index;
    change.after = ini.sections()[*index];
    m_recorder->record(std::move(change));
    return true;
}

bool SkinDocument::addSection(std::string_view section) {
    // A name already present under the document's matching returns false.
    if (hasSection(section))
        return false;
    IniSection added;
    added.name = section;
    std::vector<IniSection>& sections = m_ini.editSections();
    sections.push_back(std::move(added));
    if (m_recorder) {
        SectionChange change;
        change.kind = SectionChange::Kind::AddSection;
        change.section = section;
        // An added section has no before copy, so reverting erases it and reapplying inserts it
        // again.
        change.index = sections.size() - 1;
        change.after = sections.back();
        m_recorder->record(std::move(change));
    }
    return true;
}

bool SkinDocument::renameSection(std::string_view from, std::string_view to) {
    const std::optional<std::size_t> index = indexOf(from);
    if (!index)
        return false;
    // Fails when another section already has the new name; finding the same section again, as in a
    // change of case, is allowed.
    if (const std::optional<std::size_t> other = indexOf(to); other && *other != *index)
        return false;
    std::vector<IniSection>& sections = m_ini.editSections();
    IniSection& s = sections[*index];
    // An identical name succeeds without a recorded change.
    if (s.name == to)
        return true;
    std::optional<IniSection> before;
    if (m_recorder)
        before = s;
    s.name = to;
    if (m_recorder) {
        SectionChange change;
        change.kind = SectionChange::Kind::RenameSection;
        change.section = from;
        // The new name travels in the change's key field.
        change.key = to;
        change.index = *index;
        change.before = std::move(before);
        change.after = s;
        m_recorder->record(std::move(change));
    }
    return true;
}

bool SkinDocument::clearSection(std::string_view section) {
    const std::optional<std::size_t> index = indexOf(section);
    if (!index)
        return false;
    const IniDocument& ini = m_ini;
    // Clearing an empty section succeeds without a recorded change.
    if (ini.sections()[*index].lines.empty())
        return true;
    std::optional<IniSection> before;
    if (m_recorder)
        before = ini.sections()[*index];
    IniSection& s = m_ini.editSections()[*index];
    s.lines.clear();
    if (m_recorder) {
        SectionChange change;
        change.kind = SectionChange::Kind::ClearSection;
        change.section = section;
        change.index = *index;
        change.before = std::move(before);
        change.after = s;
        m_recorder->record(std::move(change));
    }
    return true;
}

bool SkinDocument::eraseSection(std::string_view section) {
    const std::optional<std::size_t> index = indexOf(section);
    if (!index)
        return false;
    std::vector<IniSection>& sections = m_ini.editSections();
    std::optional<IniSection> before;
    // Moved out before the erase, since the slot is discarded anyway; the change has no after
    // copy.
    if (m_recorder)
        before = std::move(sections[*index]);
    sections.erase(sections.begin() + std::ptrdiff_t(*index));
    if (m_recorder) {
        SectionChange change;
        change.kind = SectionChange::Kind::EraseSection;
        change.section = section;
        change.index = *index;
        change.before = std::move(before);
        m_recorder->record(std::move(change));
    }
    return true;
}

bool SkinDocument::replaceSectionText(std::string_view section, std::string_view body) {
    // The body is parsed under a header for the section so its lines read as that section's.
    std::string text = "[";
    text.append(section).append("]\n").append(body);
    IniDocument parsed = IniDocument::parse(text);
    if (parsed.sections().size() != 1)
        return false; // a "[name]" line in the body
    IniSection& replacement = parsed.editSections().front();
    const std::optional<std::size_t> index = indexOf(section);
    std::vector<IniSection>& sections = m_ini.editSections();
    SectionChange change;
    if (index) {
        IniSection& s = sections[*index];
        if (m_recorder)
            change.before = s;
        s.lines = std::move(replacement.lines);
        // The text after the section is kept unless the body brings its own.
        if (!replacement.triviaAfter.empty())
            s.triviaAfter = std::move(replacement.triviaAfter);
        // An unchanged result records nothing; without a recorder before is empty and not
        // compared.
        if (m_recorder && *change.before == s)
            return true;
        change.index = *index;
    } else {
        IniSection added;
        added.name = section;
        added.lines = std::move(replacement.lines);
        added.triviaAfter = std::move(replacement.triviaAfter);
        sections.push_back(std::move(added));
        change.index = sections.size() - 1;
    }
    if (m_recorder) {
        change.kind = SectionChange::Kind::ReplaceSection;
        change.section = section;
        change.after = sections[change.index];
        m_recorder->record(std::move(change));
    }
    return true;
}

// ---------------------------------------------------------------------------- undo and redo

bool SkinDocument::putBack(std::size_t index, const std::optional<IniSection>& now,
                           const std::optional<IniSection>& wanted) {
    const IniDocument& ini = m_ini;
    const std::vector<IniSection>& current = ini.sections();
    // With an expected section the index must hold one equal to it; without one the index is an
    // insertion point and may equal the size. Otherwise nothing changes and false is returned.
    if (now ? index >= current.size() || current[index] != *now : index > current.size())
        return false;
    if (!now && !wanted)
        return true;
    std::vector<IniSection>& sections = m_ini.editSections();
    // Replace when both sides exist, erase when only the current one does, insert when only the
    // wanted one does.
    if (now && wanted)
        sections[index] = *wanted;
    else if (now)
        sections.erase(sections.begin() + std::ptrdiff_t(index));
    else
        sections.insert(sections.begin() + std::ptrdiff_t(index), *wanted);
    return true;
}

// Puts before back over after: a recorded AddSection is erased, an EraseSection reinserted at its
// index.
bool SkinDocument::revert(const SectionChange& change) { return putBack(change.index, change.after, change.before); }

bool SkinDocument::reapply(const SectionChange& change) { return putBack(change.index, change.before, change.after); }

} // namespace skin_format
