#pragma once
// The skin editor's light and dark appearance on Fusion. A local stand-in until the
// shared palette library of both editors lands.

class QApplication;

namespace skin_editor::ui {

// The names under which the appearance is kept (Options/AppSkin): the first and second
// built-in skin.
inline constexpr const char* kLightAppSkin = "Daylight";
inline constexpr const char* kDarkAppSkin = "Nightfall";

void applyAppTheme(QApplication& app, bool dark);

} // namespace skin_editor::ui
