// Composite elements painted from a loaded skin.

#include "skin-format/element_painter.h"

#include <gtest/gtest.h>

#include "tests/skin_format/composite_skin_support.h"

namespace skin_format {
namespace {

using namespace composite_skin_support;

using ElementPainterTest = CompositeSkinTest;

TEST_F(ElementPainterTest, CompositeElementsShowTheGlyphsOfTheirState) {
    const SkinPicture skin{*data};
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        int w = 0, h = 0;
        elementSize(skin, section("CHECKBOX"), w, h);
        Bitmap32 box(w, h, 0xFFFFFFFFu);
        paintElement(box, {0, 0, w, h}, skin, section("CHECKBOX"), state);
        EXPECT_EQ(count(box, {0, 0, w, h}, kChecked[state]), 64) << "the whole glyph of this state";
        EXPECT_EQ(count(box, {0, 0, w, h}, kChecked[(state + 1) % 3]), 0);
    }

    // A scroll bar: arrow buttons at both ends (the right one has no section or glyph here),
    // the thumb inside the track.
    int w = 0, h = 0;
    elementSize(skin, section("SCROLLBAR1H"), w, h);
    EXPECT_EQ(h, 16);
    Bitmap32 bar(w, h, 0xFFFFFFFFu);
    paintElement(bar, {0, 0, w, h}, skin, section("SCROLLBAR1H"), 0);
    EXPECT_EQ(count(bar, {0, 0, 16, 16}, kArrow), 36) << "the left arrow in the first button";
    EXPECT_EQ(count(bar, {16, 0, w, h}, kArrow), 0);
    EXPECT_GT(count(bar, {16, 0, w - 16, h}, kThumb), 0);
    EXPECT_EQ(count(bar, {0, 0, 16, 16}, kThumb), 0) << "the thumb stays off the buttons";
}

TEST_F(ElementPainterTest, UpDownButtonsTakeTheirGlyphsFromTheLoadedChain) {
    // Only the right button has a section of its own (named without the underscore); the
    // others fall back to UPDOWNBTN.
    manager.setActive(false);
    write("S/Options.dat", fileBytes(root_ / "S" / "Options.dat") + "[UPDOWNBTN]\nGLYPHMASK=" +
                               glyphValue(0, 8, 6, 6, 1) + "\n[UPDOWNBTNRIGHT]\nGLYPHMASK=" +
                               glyphValue(0, 0, 8, 8, 3) + "\n[UPDOWNBTN_RIGHT]\nGLYPHMASK=\n");
    manager.setActive(true);
    const TkvSkinData& loaded = *manager.skinData(96);
    const SkinPicture skin{loaded};
    const int section = FindSection(loaded.gd, "UPDOWNBTN");
    int w = 0, h = 0;
    elementSize(skin, section, w, h);
    Bitmap32 image(w, h, 0xFFFFFFFFu);
    paintElement(image, {0, 0, w, h}, skin, section, 1);
    EXPECT_EQ(count(image, {0, 0, w, h}, kArrow), 3 * 36) << "top, bottom and left";
    EXPECT_EQ(count(image, {0, 0, w, h}, kChecked[1]), 64) << "the right button's own glyph";
}

} // namespace
} // namespace skin_format
