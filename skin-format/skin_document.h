#pragma once
// The skin description file (Options.dat) held as an ordered INI document that
// remembers its encoding and writes back unchanged text for an unchanged document.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/ini_document.h"
#include "skin-format/text_encoding.h"

namespace skin_format {

class SkinDocument {
public:
    SkinDocument() = default;

    // The library reads names without regard to case; the skin editor exactly.
    static SkinDocument fromBytes(std::string_view bytes, common::NameMatch match);
    static SkinDocument fromText(std::string_view utf8, common::NameMatch match);

    common::NameMatch match() const { return m_match; }
    TextEncoding encoding() const { return m_encoding; }

    const common::IniDocument& ini() const { return m_ini; }
    common::IniDocument& ini() { return m_ini; }

    bool hasSection(std::string_view section) const { return m_ini.findSection(section, m_match) != nullptr; }
    // The raw value of a key, nullopt when the section or key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const {
        return m_ini.value(section, key, m_match);
    }
    void setValue(std::string_view section, std::string_view key, std::string_view value) {
        m_ini.setValue(section, key, value, m_match);
    }
    bool removeKey(std::string_view section, std::string_view key) { return m_ini.removeKey(section, key, m_match); }
    // Removes the first section of that name with all its lines; false when there is none.
    bool eraseSection(std::string_view section);

    // The text as UTF-8, and as bytes in the encoding it was read in.
    std::string toText() const { return m_ini.toText(); }
    std::string toBytes() const { return encodeText(toText(), m_encoding); }

private:
    common::IniDocument m_ini;
    common::NameMatch m_match = common::NameMatch::IgnoreCase;
    TextEncoding m_encoding = TextEncoding::Ascii;
};

} // namespace skin_format
