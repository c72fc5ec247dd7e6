/*
 * Checks that `applyTheme` installs the skinned style with the matching built-in skin, and a
 * palette that stays readable in both light and dark mode. `luminance` and `contrast` follow the
 * WCAG relative-luminance and contrast-ratio formulas. Each text/background role pair must reach
 * 4.5:1.
 */
#include "font-editor/accessories/theme.h"

#include <QApplication>
#include <QStyle>

#include "skin-controls/skin_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fa = font_editor::accessories;

namespace {

double luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        // Linearises one sRGB channel: values up to 0.03928 lie on the linear segment, and the
        // rest follow the 2.4 power curve.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance plus 0.05 is divided by the darker plus 0.05, so black on white gives
    // 1.05/0.05 = 21 and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Theme, BothThemesKeepTextReadableAndDisabledTextApart) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        fa::applyTheme(*qApp, dark);
        // The theme is a built-in skin worn through the skinned style.
        const auto* style = qobject_cast<skin_controls::SkinStyle*>(QApplication::style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->manager().SkinName(), dark ? "Nightfall" : "Daylight");
        const QPalette p = QApplication::palette();
        EXPECT_EQ(p.color(QPalette::Window), fa::symbolPaper(dark));
        EXPECT_EQ(p.color(QPalette::WindowText), fa::symbolInk(dark));
        for (auto [text, ground] : {std::pair{QPalette::WindowText, QPalette::Window},
                                    {QPalette::Text, QPalette::Base},
                                    {QPalette::ButtonText, QPalette::Button},
                                    {QPalette::ToolTipText, QPalette::ToolTipBase},
                                    {QPalette::HighlightedText, QPalette::Highlight}})
            EXPECT_GE(contrast(p.color(text), p.color(ground)), 4.5) << text;
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText),
                  p.color(QPalette::Active, QPalette::ButtonText));
    }
    // Puts the light theme back so that later tests in the same process see it.
    fa::applyTheme(*qApp, false);
}

} // namespace
