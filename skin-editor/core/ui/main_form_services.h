#pragma once
// What the skin editor's main window is given. Tests pass scripted questions and
// temporary folders; the program passes nothing and gets the dialogs and its own folders.

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin-editor/core/ui/property_dialogs.h"
#include "skin-editor/files/skin_workspace.h"

namespace skin_editor::ui {

class TFormSelectSection;

struct MainFormServices {
    std::filesystem::path programDir;    // empty: the program's folder
    std::filesystem::path catalogueFile; // empty: Sections.ini found beside the program
    std::filesystem::path settingsFile;  // empty: Tessarine.ini in the settings folder
    std::unique_ptr<files::SkinQuestions> questions; // null: the dialogs
    std::vector<std::string> arguments;  // the command line without the program
    std::unique_ptr<PropertyDialogs> propertyDialogs; // null: the real dialogs
    // Shows the loaded section picker and answers true on "Ok"; null: shown modally.
    std::function<bool(TFormSelectSection&)> sectionPicker;
    // Starts the preview program with "/kvpreview"; null: a detached process.
    std::function<bool(const QString& program)> startPreviewProgram;
    // Asks for the preview program when it is missing (empty: cancelled); null: the dialog.
    std::function<QString()> searchPreviewProgram;
};

} // namespace skin_editor::ui
