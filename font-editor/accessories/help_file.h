#pragma once
// Where the font editor's HTML help is, and opening it in the desktop's viewer.

#include <filesystem>
#include <optional>

namespace font_editor::accessories {

// help/Ferrow.html beside the program, else in <prefix>/share/ferrow/help.
std::optional<std::filesystem::path> helpFilePath();

// Opens the help file with the desktop's default viewer; false when it is missing or no
// viewer takes it.
bool openHelpFile();

} // namespace font_editor::accessories
