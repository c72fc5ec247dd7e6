#include "desktop/theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace desktop {

QPalette themePalette(bool dark) {
    struct Colours {
        QRgb window, windowText, base, alternateBase, button, light, midlight, mid, darkShade,
            shadow, highlight, highlightedText, toolTipBase, link, placeholder, disabledText,
            disabledBase;
    };
    static constexpr Colours lightColours = {
        0xEFECE9, 0x403F3E, 0xFFFFFF, 0xF6F4F2, 0xE4E1DE, 0xFFFFFF, 0xF4F2F0, 0xB5B2AF, 0x8A8784,
        0x55524F, 0x3A6BA5, 0xFFFFFF, 0xFFFBE8, 0x2F6DB5, 0x8F8C89, 0x9D9A97, 0xEAE7E4,
    };
    static constexpr Colours darkColours = {
        0x403F3E, 0xEFECE9, 0x302F2E, 0x383736, 0x4B4A49, 0x5E5D5C, 0x535251, 0x2E2D2C, 0x252423,
        0x141312, 0x3A6BA5, 0xFFFFFF, 0x2B2A29, 0x7DB3F0, 0x8F8C89, 0x8A8785, 0x3A3938,
    };
    const Colours& c = dark ? darkColours : lightColours;

    QPalette p;
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::WindowText, QColor(c.windowText));
    p.setColor(QPalette::Base, QColor(c.base));
    p.setColor(QPalette::AlternateBase, QColor(c.alternateBase));
    p.setColor(QPalette::Text, QColor(c.windowText));
    p.setColor(QPalette::Button, QColor(c.button));
    p.setColor(QPalette::ButtonText, QColor(c.windowText));
    p.setColor(QPalette::BrightText, QColor(0xFF5A4A));
    p.setColor(QPalette::Light, QColor(c.light));
    p.setColor(QPalette::Midlight, QColor(c.midlight));
    p.setColor(QPalette::Mid, QColor(c.mid));
    p.setColor(QPalette::Dark, QColor(c.darkShade));
    p.setColor(QPalette::Shadow, QColor(c.shadow));
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
    p.setColor(QPalette::ToolTipBase, QColor(c.toolTipBase));
    p.setColor(QPalette::ToolTipText, QColor(c.windowText));
    p.setColor(QPalette::Link, QColor(c.link));
    p.setColor(QPalette::LinkVisited, QColor(c.link));
    p.setColor(QPalette::PlaceholderText, QColor(c.placeholder));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(c.disabledText));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(c.disabledBase));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(c.mid));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(c.disabledText));
    return p;
}

void applyTheme(QApplication& app, bool dark) {
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Through the application so every open window and tool tip follows at once.
    app.setPalette(themePalette(dark));
}

} // namespace desktop
