#pragma once
// Every caption, hint and message text of the font editor, looked up by section and key.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/ini_document.h"

namespace font_editor::model {

class LanguageTexts {
public:
    // Without a file every text is its section's default.
    LanguageTexts() = default;

    // Reads the language file; a missing or unreadable file leaves the defaults.
    static LanguageTexts load(const std::filesystem::path& file);
    static LanguageTexts fromText(std::string_view text);

    // The kept text, or the default of its section (" " for Hint, Font, Component
    // and Error, empty for SpinEdit and GroupBox). Names match without regard to case.
    std::string text(std::string_view section, std::string_view key) const;
    std::string text(std::string_view section, int key) const {
        return text(section, std::to_string(key));
    }
    // Shorthand for the reader messages' pieces: section Error, key n.
    std::string error(int n) const { return text("Error", n); }

    static std::string defaultFor(std::string_view section);

private:
    common::IniDocument m_document;
};

} // namespace font_editor::model
