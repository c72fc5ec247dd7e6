/*
 * Holds a parsed INI document of texts and answers lookups by section and key, matched without
 * regard to case, falling back to a default for each section.
 */
#include "font-editor/model/language_texts.h"

#include "common/file_io.h"

namespace font_editor::model {

LanguageTexts LanguageTexts::load(const std::filesystem::path& file) {
    std::string bytes;
    // An unreadable file yields a default object, in which every lookup falls back.
    if (!common::readFile(file, bytes).empty())
        return {};
    return fromText(bytes);
}

LanguageTexts LanguageTexts::fromText(std::string_view text) {
    LanguageTexts texts;
    texts.m_document = common::IniDocument::parse(text);
    return texts;
}

std::string LanguageTexts::defaultFor(std::string_view section) {
    using common::NameMatch;
    using common::namesEqual;
    // SpinEdit and GroupBox get an empty text; every other section gets a single space.
    if (namesEqual(section, "SpinEdit", NameMatch::IgnoreCase) ||
        namesEqual(section, "GroupBox", NameMatch::IgnoreCase))
        return {};
    return " ";
}

std::string LanguageTexts::text(std::string_view section, std::string_view key) const {
    if (auto value = m_document.value(section, key, common::NameMatch::IgnoreCase))
        return *value;
    return defaultFor(section);
}

} // namespace font_editor::model
