/*
 * Checks the about dialog built from language texts and an ink colour: the title comes from the
 * texts, the name, version and description labels use the ink, the icon is 48 x 48, and OK starts
 * with focus and accepts on Return.
 */
#include "font-editor/accessories/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using font_editor::accessories::TfrmAbout;
using font_editor::model::LanguageTexts;

namespace {

TEST(AboutBox, ShowsNameVersionAndDescriptionInTheThemeInk) {
    const LanguageTexts texts =
        LanguageTexts::fromText("[Component]\n7=About\n22=A bitmap font editor\n");
    const QColor ink(0xEFECE9);
    TfrmAbout about(texts, ink);

    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.lbName->text(), "Ferrow");
    const QString text = about.lbAbout->text();
    EXPECT_TRUE(text.contains("2.0"));
    const auto at = text.indexOf("A bitmap font editor");
    ASSERT_GT(at, 0) << "the description sits in the middle of the text";
    // The description is 20 characters long, so text must still follow it: it is neither at the
    // start nor at the end.
    EXPECT_LT(at + 20, text.size());
    EXPECT_EQ(about.lbName->palette().color(QPalette::WindowText), ink);
    EXPECT_EQ(about.lbAbout->palette().color(QPalette::WindowText), ink);
    ASSERT_NE(about.iIcon->pixmap().isNull(), true);
    EXPECT_EQ(about.iIcon->size(), QSize(48, 48));

    // The zero-delay timer fires only once exec() has started its modal loop, so focus is checked
    // on the shown dialog and Return ends that loop.
    QTimer::singleShot(0, &about, [&] {
        EXPECT_EQ(about.focusWidget(), about.sbOK);
        QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

} // namespace
