/*
 * Switches the application to the Fusion style and gives it a light or a dark palette, depending
 * on dark.
 */
#include "skin-editor/core/ui/app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace skin_editor::ui {

void applyAppTheme(QApplication& app, bool dark) {
    // The style name is compared without regard to case, and the style is replaced only when it is
    // not Fusion already.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QColor window = dark ? QColor(0x3C3D40) : QColor(0xEDEDEA);
    const QColor text = dark ? QColor(0xECECE8) : QColor(0x333435);
    const QColor base = dark ? QColor(0x2C2D30) : QColor(0xFFFFFF);
    const QColor button = dark ? QColor(0x47484C) : QColor(0xE2E2DE);
    // The two-colour constructor derives the remaining roles from button and window, and the calls
    // below then override the roles this appearance sets.
    QPalette p(button, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, dark ? QColor(0x343538) : QColor(0xF5F5F2));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    // The highlight and placeholder colours are the same in both appearances.
    p.setColor(QPalette::Highlight, QColor(0x3F6FA8));
    p.setColor(QPalette::HighlightedText, QColor(0xFFFFFF));
    p.setColor(QPalette::PlaceholderText, QColor(0x8E8E8C));
    // Disabled text in the three text roles is greyed the same way in both appearances.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x8E8E8C));
    app.setPalette(p);
}

} // namespace skin_editor::ui
