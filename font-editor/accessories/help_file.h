#pragma once
// Where the font editor's HTML help is, and opening it in the desktop's viewer.

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

namespace font_editor::accessories {

// help/Ferrow.html beside the program, else in <prefix>/share/ferrow/help.
std::optional<std::filesystem::path> helpFilePath();

// Opens a local file in a viewer and calls `done` with false when nothing could open it.
// `done` may be called at once or later from the event loop (when the viewer's launcher
// has ended), or never when the launcher keeps running with the file shown.
using FileOpener = std::function<void(const QString& file, std::function<void(bool opened)> done)>;

// The desktop's viewer: xdg-open when it is installed, watched until it ends (it fails
// when no browser takes the file, which Qt's own opening does not tell); else Qt's
// QDesktopServices.
FileOpener desktopFileOpener();

// Opens the help file `file` (usually helpFilePath()) with `opener`. When there is no
// file or nothing opens it, `failed` gets one clear line that names the help file.
void openHelpFile(const std::optional<std::filesystem::path>& file, const FileOpener& opener,
                  std::function<void(const QString& message)> failed);

// The lines `failed` gets.
QString helpFileMissingText();
QString helpFileNotOpenedText(const QString& file);

} // namespace font_editor::accessories
