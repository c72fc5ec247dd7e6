#include "skin-format/skin_document.h"

namespace skin_format {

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
    doc.m_encoding = decodeText(utf8).encoding == TextEncoding::Ascii ? TextEncoding::Ascii : TextEncoding::Utf8;
    return doc;
}

bool SkinDocument::eraseSection(std::string_view section) {
    const common::IniSection* found = m_ini.findSection(section, m_match);
    if (!found)
        return false;
    std::vector<common::IniSection>& sections = m_ini.editSections();
    sections.erase(sections.begin() + (found - sections.data()));
    return true;
}

} // namespace skin_format
