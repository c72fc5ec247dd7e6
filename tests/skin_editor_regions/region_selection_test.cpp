/*
 * Drives RegionSelection, the model behind the image-selection view, through mouse presses and
 * drags, typed edges, zoom, scrolling, border widths, guides and the property value it reads and
 * builds. Points are view pixels that the model maps to picture cells through the zoom factor and
 * the scroll offsets. Most tests therefore first set a viewport, a zoom and a scroll position, as
 * master() does. Mask rectangles are picture cells with right and bottom excluded, while
 * SelectedRect gives the zoomed rectangle. The last test checks addCustomColour on a list of
 * colour strings.
 */
#include "skin-editor/regions/region_selection.h"

#include <gtest/gtest.h>

namespace skin_editor::regions {
namespace {

using skin_format::TkvImgType;

// This is a 200 x 100 master border picture in a square viewport, zoomed about its centre and then
// scrolled back to the top-left, so view pixel p lies on cell p / scale.
RegionSelection master(int scale = 4, int view = 400) {
    RegionSelection s(200, 100, false, TkvImgType::itisaBorder);
    s.setViewport(view, view);
    s.scaleAroundCentre(scale);
    s.SetSBPos(0, 0);
    return s;
}

TEST(RegionSelection, PressAndDragSelectBothCellsUnderThePoints) {
    struct Case {
        const char* what;
        ViewPoint press, to;
        bool drag;
        MaskRect expected;
    };
    // At zoom 4 the press at (9, 9) is cell (2, 2), giving {2, 2, 3, 3}. The upward drag runs from
    // cell (10, 4) to cell (3, 8), and the result spans both: {3, 4, 11, 9}. A drag far past the
    // picture is cut to its 200 x 100 size.
    const Case cases[] = {
        {"press and release on one cell", {9, 9}, {}, false, {2, 2, 3, 3}},
        {"drag up and left", {10 * 4 + 1, 4 * 4 + 3}, {3 * 4, 8 * 4 + 2}, true, {3, 4, 11, 9}},
        {"drag down and right", {0, 0}, {7, 7}, true, {0, 0, 2, 2}},
        {"drag past the picture stops at its edge", {4, 4}, {5000, 5000}, true, {1, 1, 200, 100}},
    };
    for (const Case& c : cases) {
        RegionSelection s = master();
        s.press(c.press);
        if (c.drag)
            s.move(c.to, false);
        s.release();
        EXPECT_EQ(s.maskRect(), c.expected) << c.what;
        // SelectedRect must be the zoomed form of the same mask rectangle in every case.
        EXPECT_EQ(s.SelectedRect(), s.MaskToSel(c.expected)) << c.what;
    }
}

TEST(RegionSelection, PressCountsTheScrollPosition) {
    // With scroll (40, 8) at zoom 4, the press at (1, 1) hits cell ((1 + 40) / 4, (1 + 8) / 4) =
    // (10, 2).
    RegionSelection s = master(4, 100);
    s.SetSBPos(40, 8);
    s.press({1, 1});
    EXPECT_EQ(s.maskRect(), (MaskRect{10, 2, 11, 3}));
}

TEST(RegionSelection, ExternalPictureIsAlwaysWholeAndIgnoresTheMouse) {
    // For an external picture the selection is the whole 30 x 20 picture after reading a value,
    // and the later press and drag leave it so.
    RegionSelection s(30, 20, true, TkvImgType::itisaPngGlyph);
    s.setViewport(200, 200);
    s.fillFromValue("&0001000100020002000000000000000010400000000GLOW.PNG", 0);
    EXPECT_EQ(s.maskRect(), (MaskRect{0, 0, 30, 20}));
    s.press({0, 0});
    s.move({8, 8}, false);
    EXPECT_EQ(s.maskRect(), (MaskRect{0, 0, 30, 20}));
}

TEST(RegionSelection, TypedEdgeMovesTheSelection) {
    RegionSelection s = master(3);
    s.setMaskRect({1, 1, 5, 5});
    // The right edge may go past the old rectangle, while the typed negative top is clamped to 0.
    s.setEdge(Edge::Right, 12);
    s.setEdge(Edge::Top, -3); // no room for negative numbers
    EXPECT_EQ(s.maskRect(), (MaskRect{1, 0, 12, 5}));
    // SelectedRect puts right and bottom at the last cell's start: at zoom 3, right 12 gives (12 -
    // 1) * 3 = 33 and bottom 5 gives 4 * 3 = 12.
    EXPECT_EQ(s.SelectedRect(), (MaskRect{3, 0, 33, 12}));
}

TEST(RegionSelection, ZoomKeepsThePixelUnderThePointer) {
    RegionSelection s(2048, 2048, false, TkvImgType::itisaBorder);
    s.setViewport(1000, 700);
    s.SetSBPos(300, 100);
    const ViewPoint pointer{100, 100};
    // At the starting zoom of 4 with scroll (300, 100), view (100, 100) is picture pixel ((100 +
    // 300) / 4, (100 + 100) / 4) = (100, 50).
    ASSERT_EQ(s.pixelAt(pointer), (ViewPoint{100, 50}));
    s.setMaskRect({10, 10, 20, 20});
    // ScaleImage reports whether the factor changed and moves the scroll so that the same pixel
    // stays under the pointer.
    ASSERT_TRUE(s.ScaleImage(8, pointer));
    EXPECT_EQ(s.FactScale(), 8);
    EXPECT_EQ(s.pixelAt(pointer), (ViewPoint{100, 50}));
    // At zoom 8 the mask {10, 10, 20, 20} shows as {80, 80, 19 * 8, 19 * 8}.
    EXPECT_EQ(s.SelectedRect(), (MaskRect{80, 80, 152, 152}));
    EXPECT_FALSE(s.ScaleImage(8, pointer)) << "the same factor changes nothing";
    // Zoom is kept in 1..15; the wheel goes one step, around the centre from outside the view.
    s.ScaleImage(40, pointer);
    EXPECT_EQ(s.FactScale(), 15);
    // Already at 15, one more step up changes nothing and returns false.
    EXPECT_FALSE(s.zoomByWheel(1, pointer));
    EXPECT_TRUE(s.zoomByWheel(-1, {-5, 9999}));
    EXPECT_EQ(s.FactScale(), 14);
}

TEST(RegionSelection, ScrollingStaysInsideTheZoomedPicture) {
    RegionSelection s(100, 50, false, TkvImgType::itisaBorder);
    s.setViewport(300, 120);
    s.scaleAroundCentre(5); // 500 x 250
    // Offsets are clamped to 0 .. zoomed size minus viewport: 500 - 300 = 200 across, and -4
    // becomes 0.
    s.SetSBPos(9999, -4);
    EXPECT_EQ(s.XOffs(), 200);
    EXPECT_EQ(s.YOffs(), 0);
    s.scrollByWheel(-1, false); // one notch down: 15 * F
    EXPECT_EQ(s.YOffs(), 75);
    s.scrollByWheel(-3, false);
    // Three more notches give 75 + 225 = 300, clamped to 250 - 120 = 130.
    EXPECT_EQ(s.YOffs(), 130);
    s.scrollByWheel(2, true); // Ctrl: horizontally
    // Two notches up with Ctrl move left by 2 * 75 = 150, from 200 to 50.
    EXPECT_EQ(s.XOffs(), 50);
    s.panStart({10, 10});
    // Panning moves the picture with the pointer: 20 to the right lowers XOffs from 50 to 30.
    // Moving 10 up would raise YOffs past its 130 limit, so it stays.
    s.panMove({30, 0});
    EXPECT_EQ(s.XOffs(), 30);
    EXPECT_EQ(s.YOffs(), 130);
    EXPECT_TRUE(s.hasScrollBar());
    s.scaleAroundCentre(1);
    // At zoom 1 the 100 x 50 picture fits the 300 x 120 view, so there is nothing to scroll.
    EXPECT_FALSE(s.hasScrollBar());
}

TEST(RegionSelection, CtrlDragScrollsExceptAtALimit) {
    RegionSelection s = master(4, 100); // 800 x 400 zoomed
    s.SetSBPos(0, 0);
    s.press({10, 10});
    // With Ctrl held, a drag scrolls instead of selecting. The offsets follow the pointer's
    // distance from the press point: (30 - 10, 40 - 10) = (20, 30).
    s.move({30, 40}, true);
    EXPECT_EQ(s.XOffs(), 20);
    EXPECT_EQ(s.YOffs(), 30);
    s.move({20, 20}, true); // back towards the first point: still after it
    EXPECT_EQ(s.XOffs(), 10);
    EXPECT_EQ(s.YOffs(), 10);
    // 700 and 300 are the largest offsets, 800 - 100 and 400 - 100, so a further drag cannot
    // scroll.
    s.SetSBPos(700, 300);
    s.move({60, 60}, true); // at the end already
    EXPECT_EQ(s.XOffs(), 700);
    EXPECT_EQ(s.YOffs(), 300);
}

TEST(RegionSelection, BorderWidthRules) {
    struct Case {
        const char* what;
        bool allEdges;
        Edge edge;
        int value;
        std::array<int, 4> before;
        std::array<int, 4> expected; // L, T, R, B
    };
    // 3 states of a 60 x 40 rectangle with a mask half: w1 = 19, h1 = 19.
    const Case cases[] = {
        {"all edges, too wide for a state", true, Edge::Left, 30, {0, 0, 0, 0}, {9, 9, 9, 9}},
        {"all edges, fits", true, Edge::Bottom, 5, {1, 1, 1, 1}, {5, 5, 5, 5}},
        {"one edge limited to w1", false, Edge::Left, 30, {0, 0, 0, 0}, {19, 0, 0, 0}},
        {"the partner gives way", false, Edge::Right, 12, {10, 0, 0, 0}, {7, 0, 12, 0}},
        {"top and bottom use h1", false, Edge::Top, 15, {0, 0, 0, 8}, {0, 15, 0, 4}},
        {"negative is zero", false, Edge::Top, -4, {0, 3, 0, 0}, {0, 0, 0, 0}},
    };
    // Per case, the four widths are first set one by one with all-edges off; then the option is
    // set and one width typed. With all edges on, every width is capped at half of w1, here 19 / 2
    // = 9. On their own, left and right are capped at w1 and top and bottom at h1. When a width
    // and its partner together pass that cap, the partner shrinks: 12 on the right leaves 19 - 12
    // = 7 on the left.
    for (const Case& c : cases) {
        RegionSelection s = master();
        s.setMaskRect({0, 0, 60, 40});
        s.setStatesCount(3);
        s.setUseMask(true);
        ASSERT_EQ(s.w1(), 19);
        ASSERT_EQ(s.h1(), 19);
        s.setUseForAllEdges(false);
        for (Edge e : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom})
            s.setBorderWidth(e, c.before[static_cast<int>(e)]);
        s.setUseForAllEdges(c.allEdges);
        s.setBorderWidth(c.edge, c.value);
        const std::array<int, 4> got{s.borderWidth(Edge::Left), s.borderWidth(Edge::Top), s.borderWidth(Edge::Right),
                                     s.borderWidth(Edge::Bottom)};
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(RegionSelection, GuidesAndFrameRingFollowTheCells) {
    RegionSelection s = master(4);
    s.setMaskRect({10, 5, 20, 15}); // 10 x 10, one state
    s.setBorderWidth(Edge::Left, 2);
    s.setBorderWidth(Edge::Top, 3);
    s.setBorderWidth(Edge::Right, 1);
    s.setBorderWidth(Edge::Bottom, 4);
    // Guides need a mask wider and taller than a single pixel; otherwise g is empty.
    const auto g = s.guides();
    ASSERT_TRUE(g);
    // Each line lies on the edge between a border and the centre.
    EXPECT_EQ(g->left, (GuideLine{(10 + 2) * 4, 5 * 4 - 16, (10 + 2) * 4, 14 * 4 + 16}));
    EXPECT_EQ(g->right, (GuideLine{(20 - 1) * 4, 5 * 4 - 16, (20 - 1) * 4, 14 * 4 + 16}));
    EXPECT_EQ(g->top, (GuideLine{10 * 4 - 16, (5 + 3) * 4, 19 * 4 + 16, (5 + 3) * 4}));
    EXPECT_EQ(g->bottom, (GuideLine{10 * 4 - 16, (15 - 4) * 4, 19 * 4 + 16, (15 - 4) * 4}));
    // Two states with a mask half: the guides cover the first state's image part.
    s.setStatesCount(2);
    s.setUseMask(true);
    // Two states halve the 10-pixel width, so the first state ends at x 15 and its right guide
    // sits at (15 - 1) * 4. The mask half halves the height, so the bottom guide sits at (10 - 4)
    // * 4.
    EXPECT_EQ(s.guides()->right.x1, (15 - 1) * 4);
    EXPECT_EQ(s.guides()->bottom.y1, (10 - 4) * 4);
    // The frame ring is the whole mask rectangle at zoom 4, {10, 5, 20, 15} * 4, and not only the
    // first state.
    EXPECT_EQ(s.frameRing(), (MaskRect{40, 20, 80, 60}));
    s.setMaskRect({3, 3, 4, 4});
    EXPECT_FALSE(s.guides()) << "no guides on a single pixel";
}

TEST(RegionSelection, OptionGroupsByImageKind) {
    using T = TkvImgType;
    // Each kind turns six option groups on or off: glows share the border set and PNG glyphs have
    // none.
    EXPECT_EQ(optionGroupsFor(T::itisaBorder), (OptionGroups{true, true, true, true, true, false}));
    EXPECT_EQ(optionGroupsFor(T::itisaGlow), optionGroupsFor(T::itisaBorder));
    EXPECT_EQ(optionGroupsFor(T::itisaTexture), (OptionGroups{false, false, true, false, false, true}));
    EXPECT_EQ(optionGroupsFor(T::itisaGlyph), (OptionGroups{true, true, false, false, false, false}));
    EXPECT_EQ(optionGroupsFor(T::itisaPngGlyph), (OptionGroups{false, false, false, false, false, false}));
    // Filling-type names are indexed by the type number.
    EXPECT_EQ(fillingTypeNames()[10], std::string("discrete tiled"));
    EXPECT_EQ(fillingTypeNames()[13], std::string("tile from bottom to top"));
}

TEST(RegionSelection, ValueRoundTrips) {
    struct Case {
        const char* what;
        TkvImgType type;
        const char* value;
        int defImgCount;
        bool translucent;
        const char* file;
        const char* expected;
    };
    // Each value is read and then built again. Most come back unchanged, but translucent pixels, a
    // default image count, a file name and the older ^ form change the result as the case names
    // say. When buildValue returns nothing, the case shows "(none)".
    const Case cases[] = {
        {"border with flags and borders", TkvImgType::itisaBorder, "&0010002000700060000300040005000631005000000", 0,
         false, "", "&0010002000700060000300040005000631005000000"},
        {"texture filling type 10 with its mask", TkvImgType::itisaTexture,
         "&0001000200110012000000000000000011110000000", 0, false, "", "&0001000200110012000000000000000011110000000"},
        {"allow scaling off writes 8", TkvImgType::itisaGlyph, "&0000000000040004000000000000000020208000000",
         0, false, "", "&0000000000040004000000000000000020208000000"},
        {"translucent pixels: own alpha and no mask half", TkvImgType::itisaBorder,
         "&0000000000040004000000000000000011000000000", 0, true, "", "&0000000000040004000000000000000010016000000"},
        {"default image count wins; the file name is upper case", TkvImgType::itisaGlow,
         "&0000000000040004000100010001000110300000000", 3, false, "glow.png",
         "&0000000000040004000100010001000130300000000GLOW.PNG"},
        {"an earlier form is normalised first", TkvImgType::itisaBorder, "^0001^0002^0003^0004^0000^0000^0000^0000^2^0^4",
         0, false, "", "&0001000200030004000000000000000020004000000"},
    };
    for (const Case& c : cases) {
        RegionSelection s(400, 400, false, c.type);
        s.fillFromValue(c.value, c.defImgCount);
        EXPECT_EQ(s.buildValue(c.translucent, c.file).value_or("(none)"), c.expected) << c.what;
    }
    // Filling type 10 keeps the mask half; switching to type 3 clears it and disables the option.
    RegionSelection texture(50, 50, false, TkvImgType::itisaTexture);
    texture.fillFromValue("&0001000200110012000000000000000011110000000", 0);
    EXPECT_EQ(texture.fillingType(), 10);
    EXPECT_TRUE(texture.useMask());
    texture.setFillingType(3);
    EXPECT_FALSE(texture.useMask()) << "only discrete tiling keeps a mask half";
    EXPECT_FALSE(texture.useMaskEnabled());
    RegionSelection fresh(50, 50, false, TkvImgType::itisaBorder);
    // N/A gives the defaults: one state, one width for all edges, and scaling allowed.
    fresh.fillFromValue("N/A", 0);
    EXPECT_EQ(fresh.statesCount(), 1);
    EXPECT_TRUE(fresh.useForAllEdges());
    EXPECT_TRUE(fresh.allowScaling);
}

TEST(RegionSelection, ValueThatDoesNotFitIsRefused) {
    RegionSelection s(20000, 10, false, TkvImgType::itisaBorder);
    // The rectangle is 12000 pixels wide, which the value cannot hold, so buildValue returns
    // nothing.
    s.setMaskRect({0, 0, 12000, 5});
    EXPECT_FALSE(s.buildValue(false, ""));
}

TEST(CustomColours, ReplaceWhiteElseAppendElseFirst) {
    // The colour is written as six upper-case hex digits into the first "FFFFFF" entry, and only
    // that entry changes.
    std::vector<std::string> list{"00FF00", "FFFFFF", "FFFFFF"};
    addCustomColour(list, 0x0000FF);
    EXPECT_EQ(list, (std::vector<std::string>{"00FF00", "0000FF", "FFFFFF"}));
    // In a full list of 18 with no white entry the first entry is replaced and the size stays 18.
    // A list of 17 gets the colour appended, with 1 written as 000001.
    std::vector<std::string> full(18, "123456");
    addCustomColour(full, 0xABCDEF);
    EXPECT_EQ(full.size(), 18u);
    EXPECT_EQ(full[0], "ABCDEF");
    std::vector<std::string> some(17, "123456");
    addCustomColour(some, 1);
    EXPECT_EQ(some.back(), "000001");
}

} // namespace
} // namespace skin_editor::regions
