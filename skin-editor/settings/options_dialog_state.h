#pragma once
// What the options dialog holds and writes: its fields, filled from the settings at start
// and from the main window's run values when shown, written back in one pass on closing.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "skin-editor/settings/tessarine_settings.h"

namespace skin_editor::settings {

enum AutoSaveMode { asNone = 0, asBeforeClosing = 1, asAfterEachChange = 2 };
enum HintsMode { hmNone = 0, hmNormal = 1, hmStatusBar = 2 };

inline constexpr std::array<const char*, 3> kAutoSaveItems = {"None", "Save current skin before closing only",
                                                             "Save after each changing"};
inline constexpr std::array<const char*, 3> kHintsItems = {"None", "Normal hints", "Show on statusbar"};
inline constexpr std::array<const char*, 5> kScalingItems = {"100%", "125%", "150%", "200%", "Auto"};
inline constexpr int kScalingAuto = 4;

struct OptionsDialogState {
    std::string skinsFolder;    // "Directory with sources of skins:"
    std::string outputFolder;   // "Packed skins output:"
    bool autoPack = false;      // "Use autopacking"
    bool masterOnly = false;    // "Use one bitmap only for storing all images"
    std::string previewProgram; // "Preview application:"
    int autoSave = asNone;      // item index; -1 none
    int hints = hmNormal;       // item index; -1 none
    int scaling = 0;            // item index of "Scaling:"
    SectionLists lists = defaultSectionLists();

    // The dialog's start: the values read from the settings file at program start.
    static OptionsDialogState atStart(const TessarineSettings& settings);
    // Showing: the run values of the main window. `appScale` as in the settings file (above
    // 3 the platform's scaling); none leaves 100 %.
    void showWith(const std::string& skinPath, const std::string& preview, std::optional<int> appScale);

    bool outputEnabled() const { return autoPack; }
    bool tooltips() const { return hints == hmNormal; }
    bool statusBarHints() const { return hints == hmStatusBar; }
    // The editor's scale mode for the "Scaling:" item: 0..3, or the platform's (6).
    static int appScaleOf(int scalingItem);

    // The hints mode is written at once at each change.
    std::string writeHints(const std::filesystem::path& file) const;
    // The closing pass; `settings` takes the new values too (its SkinsPath and
    // DemoFileName become the main window's SkinPath and PreviewProgram).
    std::string writeOnClose(const std::filesystem::path& file, TessarineSettings& settings) const;
};

} // namespace skin_editor::settings
