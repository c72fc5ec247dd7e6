/*
 * Carries the options dialog's values between the settings and the dialog. atStart copies them in
 * from the loaded settings, and showWith then lays the main window's run values over them.
 * writeOnClose copies every field back into the settings and saves them in one pass through
 * saveOptions. writeHints saves only the Hints key, on its own.
 */
#include "skin-editor/settings/options_dialog_state.h"

namespace skin_editor::settings {

OptionsDialogState OptionsDialogState::atStart(const TessarineSettings& settings) {
    OptionsDialogState s;
    s.skinsFolder = settings.skinsPath;
    s.previewProgram = settings.demoFileName;
    s.outputFolder = settings.outputPath;
    s.autoPack = settings.autoPackSkins;
    s.masterOnly = settings.masterOnly;
    // Values outside the lists select no item, as a list box given such an index does.
    s.autoSave = settings.autoSaveChanges >= 0 && settings.autoSaveChanges <= 2 ? settings.autoSaveChanges : -1;
    s.hints = settings.hints >= 0 && settings.hints <= 2 ? settings.hints : -1;
    s.lists = settings.lists;
    return s;
}

void OptionsDialogState::showWith(const std::string& skinPath, const std::string& preview,
                                  std::optional<int> appScale) {
    skinsFolder = skinPath;
    previewProgram = preview;
    if (appScale)
        scaling = TessarineSettings::isPlatformScaling(*appScale) ? kScalingAuto : std::max(0, *appScale);
}

int OptionsDialogState::appScaleOf(int scalingItem) {
    // Maps a list item back to the stored scale: the "Auto" item or any higher index gives
    // kPlatformScaling (6), and 2 gives 2, while a cleared selection (-1) gives 0.
    return scalingItem >= kScalingAuto ? TessarineSettings::kPlatformScaling : std::max(0, scalingItem);
}

std::string OptionsDialogState::writeHints(const std::filesystem::path& file) const {
    return SettingsFile(file).writeInteger("Options", "Hints", hints);
}

std::string OptionsDialogState::writeOnClose(const std::filesystem::path& file, TessarineSettings& settings) const {
    settings.outputPath = outputFolder;
    settings.masterOnly = masterOnly;
    settings.autoPackSkins = autoPack;
    settings.autoSaveChanges = autoSave;
    settings.hints = hints;
    settings.skinsPath = skinsFolder;
    settings.demoFileName = previewProgram;
    settings.lists = lists;
    // The returned text is the save's error, empty on success; `settings` is changed even when the
    // save fails.
    return settings.saveOptions(file);
}

} // namespace skin_editor::settings
