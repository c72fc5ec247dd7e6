#include "desktop/theme.h"

#include <QApplication>

#include <map>

#include "skin-controls/skin_style.h"

namespace desktop {

QPalette themePalette(bool dark) {
    // A built-in skin never changes while the program runs: each palette is worked out once.
    static std::map<bool, QPalette> palettes;
    auto it = palettes.find(dark);
    if (it == palettes.end()) {
        skin_controls::SkinStyle style;
        style.setSkin(dark ? kDarkSkin : kLightSkin);
        it = palettes.emplace(dark, style.skinPalette()).first;
    }
    return it->second;
}

void applyTheme(QApplication& app, bool dark) {
    auto* style = qobject_cast<skin_controls::SkinStyle*>(QApplication::style());
    if (!style) {
        style = new skin_controls::SkinStyle;
        QApplication::setStyle(style);
    }
    const char* skin = dark ? kDarkSkin : kLightSkin;
    if (!style->hasSkin() || style->manager().SkinName() != skin)
        style->setSkin(skin);
    // Through the application so every open window and tool tip follows at once.
    app.setPalette(style->skinPalette());
}

} // namespace desktop
