/*
 * Tests the font preview window: it draws a whole font in the symbol colours inside a scroll box,
 * optionally renders sample text in a chosen colour scheme, and places the image with
 * previewImageOffset. The fixture builds a FontStore of solid square glyphs, opens the window on
 * it and reads back the label pixmaps. The font image is taken once per showing: it stays fixed
 * while the window is open and is rebuilt only after hide. The sample text, by contrast, is
 * redrawn when fontChanged() is called. Wheel events go to the scroll area's viewport.
 */
#include "font-editor/accessories/font_preview_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

#include "font-editor/accessories/core/font_preview_layout.h"
#include "font-editor/accessories/core/text_preview.h"

using font_editor::accessories::TfrmView;
using font_editor::model::FontStore;
using font_editor::model::GlyphRecord;
using font_editor::model::LanguageTexts;
namespace model = font_editor::model;

namespace {

const LanguageTexts kTexts = LanguageTexts::fromText("[Component]\n6=Font preview\n");
const QColor kInk(0x10, 0x20, 0x30);
const QColor kPaper(0xF0, 0xE0, 0xD0);

// first..last of solid square glyphs of `side` pixels standing on the baseline.
std::unique_ptr<FontStore> solidFont(int first, int last, int side) {
    // Glyph bits are packed row after row, most significant bit first: for side 3 the nine pixels
    // fill byte 0 with 0xFF and set 0x80 in byte 1; yOffset of -side stands the square on the
    // baseline.
    auto store = std::make_unique<FontStore>();
    store->font.first = static_cast<std::uint8_t>(first);
    store->font.last = static_cast<std::uint8_t>(last);
    store->ascent = side;
    store->descent = 1;
    for (int c = first; c <= last; ++c) {
        GlyphRecord& g = store->glyph(static_cast<std::uint8_t>(c));
        g.width = g.height = static_cast<std::uint8_t>(side);
        g.yOffset = -side;
        for (int k = 0; k < side * side; ++k)
            g.bits[static_cast<std::size_t>(k / 8)] |= static_cast<std::uint8_t>(0x80u >> (k % 8));
    }
    return store;
}

class FontPreviewWindowTest : public ::testing::Test {
protected:
    // The store is filled before the window is built on it, and the colours are set before
    // showPreview so the first drawing already uses them.
    void open(std::unique_ptr<FontStore> font) {
        store = std::move(font);
        window = std::make_unique<TfrmView>(*store, kTexts);
        window->setSymbolColours(kInk, kPaper);
        window->showPreview();
    }
    QImage image() const { return window->iFontView->pixmap().toImage(); }
    // A delta of 120 is one wheel notch, and a negative delta scrolls down; the event goes to the
    // viewport because that is the widget that receives the wheel in a scroll area.
    void wheel(int delta) {
        QWidget* viewport = window->stbBox->viewport();
        const QPointF at(10, 10);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    std::unique_ptr<FontStore> store;
    // Declared after store, so it is destroyed first and never outlives the font it was built on.
    std::unique_ptr<TfrmView> window;
};

TEST_F(FontPreviewWindowTest, StartsAt450By300WithItsTitleAndAnEmptyStatusBar) {
    open(solidFont(65, 66, 3));
    EXPECT_EQ(window->windowTitle(), "Font preview");
    // Outer sizes, frame included.
    const QSize frame = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->frameGeometry().size(), QSize(450, 300));
    EXPECT_EQ(window->minimumSize() + frame, QSize(300, 200));
    EXPECT_TRUE(window->StatusBar->isVisible());
    EXPECT_TRUE(window->StatusBar->currentMessage().isEmpty());
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isModal());
}

TEST_F(FontPreviewWindowTest, DrawsTheFontInTheSymbolColoursCentredInTheBox) {
    open(solidFont(65, 66, 3));
    // Two glyphs of 3 x 3, ascent 3, descent 1: cells 5 x 6, one row; 10 x 7.
    const QImage drawn = image();
    ASSERT_EQ(drawn.size(), QSize(10, 7));
    EXPECT_EQ(drawn.pixelColor(0, 0), kPaper);
    EXPECT_EQ(drawn.pixelColor(1, 3), kInk);   // top-left pixel of 'A'
    EXPECT_EQ(drawn.pixelColor(3, 5), kInk);   // its bottom-right one
    EXPECT_EQ(drawn.pixelColor(4, 5), kPaper);
    EXPECT_EQ(drawn.pixelColor(6, 3), kInk);   // 'B'
    const QSize box = window->stbBox->viewport()->size();
    // The image is centred with integer halves: in a 400-pixel-wide viewport, for example, it
    // would sit at (400 - 10) / 2 = 195.
    EXPECT_EQ(window->iFontView->pos(), QPoint((box.width() - 10) / 2, (box.height() - 7) / 2));
}

TEST_F(FontPreviewWindowTest, ALargeFontStartsTwoPixelsInAndTheWheelScrollsFivePixels) {
    // 256 glyphs of 40 pixels make an image larger than the box, so placement falls back to two
    // pixels in on both axes.
    open(solidFont(0, 255, 40));
    EXPECT_EQ(window->iFontView->pos(), QPoint(2, 2));
    QScrollBar* bar = window->stbBox->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(0);
    // Each notch moves the bar by five pixels, and the bar rises again by the same step when
    // scrolled back.
    wheel(-120);
    EXPECT_EQ(bar->value(), 5);
    wheel(-120);
    EXPECT_EQ(bar->value(), 10);
    wheel(120);
    EXPECT_EQ(bar->value(), 5);
}

TEST_F(FontPreviewWindowTest, IsASnapshotUntilHiddenAndHidingEmptiesTheImage) {
    open(solidFont(65, 66, 3));
    const QImage first = image();
    // Changing the font and asking again only brings the open window to the front.
    store->glyph(65).bits.fill(0);
    window->showPreview();
    EXPECT_EQ(image(), first);

    // Hiding drops the pixmap and shrinks and hides the label, so the next showing has to draw
    // from scratch.
    window->hide();
    EXPECT_TRUE(window->iFontView->pixmap().isNull());
    EXPECT_EQ(window->iFontView->size(), QSize(2, 2));
    EXPECT_TRUE(window->iFontView->isHidden());

    window->showPreview();
    // Redrawn from the changed store: 'A' is now blank, so the pixels differ, but the layout and
    // therefore the size stay the same.
    EXPECT_NE(image(), first);
    EXPECT_EQ(image().size(), first.size());
}

TEST_F(FontPreviewWindowTest, SampleTextIsDrawnAsTheDeviceDrawsItInTheChosenColours) {
    open(solidFont(65, 66, 3));
    for (GlyphRecord& g : store->glyphs)
        g.xAdvance = 4;
    EXPECT_TRUE(window->stbText->isHidden());
    using namespace font_editor::accessories;
    struct Case {
        QString text;
        int size;
        int colours;
        DisplayColours expected;
    };
    // Colour index 0 uses the window's symbol colours with alpha masked off; indexes 1 and 2 are
    // the fixed OLED and e-paper schemes.
    const Case cases[] = {
        {"AB", 1, 0, {kInk.rgb() & 0xFFFFFFu, kPaper.rgb() & 0xFFFFFFu}},
        {"BA\nA", 3, 1, kOledColours},
        {"A", 2, 2, kEpaperColours},
    };
    for (const Case& c : cases) {
        window->seTextSize->setValue(c.size);
        window->cmbColours->setCurrentIndex(c.colours);
        window->edText->setText(c.text);
        ASSERT_TRUE(window->stbText->isVisible()) << c.text.toStdString();
        const model::PlainImage expected =
            drawTextPreview(*store, textCodes(c.text.toStdU32String()), c.size, c.expected);
        const QImage shown = window->iTextView->pixmap().toImage();
        ASSERT_EQ(shown.size(), QSize(expected.width, expected.height)) << c.text.toStdString();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu, expected.pixel(x, y)) << x << "," << y;
    }
    // The text follows the font while open.
    store->glyph(65).bits.fill(0);
    window->fontChanged();
    const model::PlainImage after = drawTextPreview(*store, textCodes(U"A"), 2, kEpaperColours);
    // Polls until the centre of the redrawn text turns paper colour, since the cleared 'A' no
    // longer puts ink there.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return (window->iTextView->pixmap().toImage().pixel(after.width / 2, after.height / 2) & 0xFFFFFFu) ==
               kEpaperColours.paper;
    }));
    window->edText->clear();
    EXPECT_TRUE(window->stbText->isHidden());
}

TEST(FontPreviewPlacement, CentresWhenTheImageFitsElseTwoPixelsIn) {
    struct Case {
        int box, image, offset;
    };
    // 100 and 40 give (100 - 40) / 2 = 30, and 101 also gives 30 by integer division; an exact fit
    // gives 0; any image larger than the box gets 2.
    const Case cases[] = {{100, 40, 30}, {101, 40, 30}, {40, 40, 0}, {39, 40, 2}, {10, 400, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(font_editor::accessories::previewImageOffset(c.box, c.image), c.offset) << c.box << " " << c.image;
}

} // namespace
