/*
 * Checks the button art and cursors. Each button tag from 1 to kButtonCount has its own picture in
 * light and dark themes; the icon gives the art unscaled at 24 and at 48 (the scale-2 art) and
 * centred at 32; and tags outside that range have no icon, image or name. Tool cursors are either
 * standard shapes or bitmaps whose hot spot is opaque. The program icon must be mostly opaque at
 * 48 x 48.
 */
#include "font-editor/accessories/icons.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fa = font_editor::accessories;

namespace {

// Counts every pixel that is not fully transparent.
int opaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// Converting both sides to one format makes comparisons depend on pixels only.
QImage plain(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

class ButtonImages : public ::testing::TestWithParam<bool> {};

TEST_P(ButtonImages, EveryTagHasItsOwnCrispPicture) {
    const bool dark = GetParam();
    std::set<std::string> seen;
    for (int tag = 1; tag <= fa::kButtonCount; ++tag) {
        SCOPED_TRACE(tag);
        const QIcon icon = fa::buttonIcon(tag, dark);
        ASSERT_FALSE(icon.isNull());
        const QImage art = fa::buttonImage(tag, dark, false, 1);
        ASSERT_EQ(art.size(), QSize(fa::kIconArtSide, fa::kIconArtSide));
        // Every tag draws a picture of its own, not an empty or borrowed one.
        EXPECT_GE(opaquePixels(art), 40);
        // The raw bytes of the scale-2 image serve as a key, so two tags with identical art
        // collide in the set.
        const QImage twice = plain(fa::buttonImage(tag, dark, false, 2));
        EXPECT_TRUE(seen.insert(std::string(reinterpret_cast<const char*>(twice.constBits()),
                                            twice.sizeInBytes()))
                        .second)
            << "same picture as another tag";
        // The icon hands out the art pixel for pixel, never a smoothed copy.
        EXPECT_EQ(plain(icon.pixmap(QSize(24, 24), 1.0).toImage()), plain(art));
        EXPECT_EQ(plain(icon.pixmap(QSize(48, 48), 1.0).toImage()), twice);
        const QImage at32 = plain(icon.pixmap(QSize(32, 32), 1.0).toImage());
        ASSERT_EQ(at32.size(), QSize(32, 32));
        // At 32 the 24-pixel art sits centred with a (32 - 24) / 2 = 4 pixel margin.
        EXPECT_EQ(at32.copy(4, 4, 24, 24), plain(art));
        EXPECT_FALSE(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).isNull());
        EXPECT_NE(plain(icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage()), plain(art));
    }
}

// Names the two instances Dark and Light after the parameter.
INSTANTIATE_TEST_SUITE_P(BothThemes, ButtonImages, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Dark" : "Light"; });

TEST(ButtonImagesAcrossThemes, DarkPicturesDifferFromLightOnes) {
    for (int tag = 1; tag <= fa::kButtonCount; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_NE(plain(fa::buttonImage(tag, false)), plain(fa::buttonImage(tag, true)));
    }
}

TEST(ButtonImagesAcrossThemes, OnlyTheColourButtonHasADownPicture) {
    for (bool dark : {false, true})
        for (int tag = 1; tag <= fa::kButtonCount; ++tag) {
            SCOPED_TRACE(tag);
            const bool differs =
                plain(fa::buttonImage(tag, dark, true)) != plain(fa::buttonImage(tag, dark, false));
            // Asking for the down picture changes the art only for SwapColours.
            EXPECT_EQ(differs, tag == font_editor::button::SwapColours);
        }
}

TEST(ButtonImagesAcrossThemes, TagsOutsideTheButtonsHaveNone) {
    // 0, -1 and one past the last tag all fall outside the buttons.
    for (int tag : {0, -1, fa::kButtonCount + 1}) {
        EXPECT_TRUE(fa::buttonIcon(tag, false).isNull());
        EXPECT_TRUE(fa::buttonImage(tag, false).isNull());
        EXPECT_STREQ(fa::buttonName(tag), "");
    }
    std::set<std::string> names;
    for (int tag = 1; tag <= fa::kButtonCount; ++tag)
        names.insert(fa::buttonName(tag));
    EXPECT_EQ(int(names.size()), fa::kButtonCount);
    EXPECT_FALSE(names.count(""));
}

TEST(ProgramIcon, ExistsAtTheAboutBoxSize) {
    const QPixmap pixmap = fa::programIcon().pixmap(QSize(48, 48), 1.0);
    ASSERT_EQ(pixmap.size(), QSize(48, 48));
    // At least 48 * 40 = 1920 of the 2304 pixels must be drawn.
    EXPECT_GE(opaquePixels(pixmap.toImage()), 48 * 40);
}

TEST(Cursors, TheTableHasTwelveEntries) {
    // Numbers 10 and 11 map to standard shapes, and 0 to the arrow; the other ten are bitmaps,
    // each distinct.
    EXPECT_EQ(fa::toolCursor(10).shape(), Qt::ArrowCursor);
    EXPECT_EQ(fa::toolCursor(11).shape(), Qt::PointingHandCursor);
    std::set<std::string> pictures;
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        SCOPED_TRACE(number);
        const QCursor cursor = fa::toolCursor(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QImage image = plain(cursor.pixmap().toImage());
        ASSERT_FALSE(image.isNull());
        const QPoint hot = cursor.hotSpot();
        ASSERT_TRUE(image.rect().contains(hot));
        // The hot spot sits on a drawn pixel: the point the tool acts on is visible.
        EXPECT_EQ(qAlpha(image.pixel(hot)), 255);
        EXPECT_TRUE(pictures
                        .insert(std::string(reinterpret_cast<const char*>(image.constBits()),
                                            image.sizeInBytes()))
                        .second);
    }
    EXPECT_EQ(fa::toolCursor(0).shape(), Qt::ArrowCursor);
}

} // namespace
