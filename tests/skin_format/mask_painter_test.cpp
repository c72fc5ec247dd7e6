/*
 * Checks the painters that draw skin masks, textures, gradients and whole sections into Bitmap32
 * targets. maskOf builds each mask from a bitmap, a state count, equal border widths, a draw mode
 * and an image type, then indexes it. Tests paint into a target filled with a known background and
 * probe pixels, often through labelled bitmaps whose pixels encode their own coordinates, so
 * origin can tell which source pixel landed where. The cases fix state choice, corner, edge and
 * centre fitting, transparency rules, texture fill types, gradient directions, section layering
 * and the preview checkerboard.
 */
#include "skin-format/mask_painter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace skin_format {
namespace {

// Fill of fresh targets; a probe that reads it means nothing was painted there.
constexpr std::uint32_t kBackground = 0xFF102030u;

// Each source pixel says where it lies: 0xFF, x, y, 0x77.
std::uint32_t at(int x, int y) { return 0xFF000077u | (std::uint32_t(x) << 16) | (std::uint32_t(y) << 8); }

// Each pixel holds at(x, y), so coordinates up to 255 can be read back from any painted pixel.
Bitmap32 labelled(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, at(x, y));
    return b;
}

// Opaque grey with all three colour bytes equal to v; for example, grey(128) is 0xFF808080.
std::uint32_t grey(int v) { return 0xFF000000u | std::uint32_t(v) * 0x010101u; }

// Shared by every mask; the orphan case shows that a mask with a null Manager paints nothing.
MaskOwner owner; // painters need a manager; these masks carry their own bitmaps

// R covers the whole bitmap as left, top, right, bottom, and all four borders get the same width.
// indexMask runs last; afterwards Width holds one state's width, which is 90 / 3 = 30 for the
// strip below.
TsMaskData maskOf(Bitmap32 bitmap, int count, int border, int drawMode, int maskType = 0,
                  TkvImgType type = TkvImgType::itisaBorder) {
    TsMaskData m;
    m.R = {0, 0, bitmap.width, bitmap.height};
    m.Bmp = std::make_shared<const Bitmap32>(std::move(bitmap));
    m.Manager = &owner;
    m.ImageCount = std::int16_t(count);
    m.MaskType = std::int16_t(maskType);
    m.DrawMode = std::int16_t(drawMode);
    m.ImgType = type;
    m.WL = m.WT = m.WR = m.WB = std::int16_t(border);
    indexMask(m);
    return m;
}

// A 90-pixel strip of three 30-pixel states in greys 10, 20 and 30. A state past the last uses the
// last (5 gives grey 30), and a negative one uses the first. With draw mode 6, state 0 paints
// nothing while state 1 paints as it does with mode 4.
TEST(BorderPainting, ChoosesTheStateAndSkipsInactiveOnes) {
    Bitmap32 strip(90, 10);
    const std::uint32_t colours[] = {grey(10), grey(20), grey(30)};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 90; ++x)
            strip.setPixel(x, y, colours[x / 30]);
    struct Case {
        int state, drawMode;
        std::uint32_t expected;
    };
    const Case cases[] = {{0, 4, grey(10)}, {1, 4, grey(20)},  {5, 4, grey(30)},
                          {0, 6, kBackground}, {1, 6, grey(20)}, {-3, 4, grey(10)}};
    for (const Case& c : cases) {
        const TsMaskData mask = maskOf(strip, 3, 2, c.drawMode);
        EXPECT_EQ(mask.Width, 30);
        Bitmap32 target(8, 8, kBackground);
        paintBorderMask(target, {0, 0, 8, 8}, &mask, c.state);
        EXPECT_EQ(target.pixel(4, 4), c.expected) << "state " << c.state << " mode " << c.drawMode;
        EXPECT_EQ(target.pixel(0, 0), c.expected) << "state " << c.state << " mode " << c.drawMode;
    }
    Bitmap32 target(8, 8, kBackground);
    const TsMaskData mask = maskOf(strip, 3, 2, 4);
    TsMaskData orphan = mask;
    orphan.Manager = nullptr;
    // A null mask, a mask without a Manager and a one-pixel-wide area must all leave the target
    // untouched.
    paintBorderMask(target, {0, 0, 8, 8}, nullptr, 1);
    paintBorderMask(target, {0, 0, 8, 8}, &orphan, 1);
    paintBorderMask(target, {0, 0, 1, 8}, &mask, 1);
    EXPECT_EQ(target, Bitmap32(8, 8, kBackground));
}

// Where target pixels came from: "x,y" of the source, or "." for the background.
std::string origin(const Bitmap32& target, int x, int y) {
    // Reads back the coordinates that at placed in the second and third bytes.
    const std::uint32_t p = target.pixel(x, y);
    if (p == kBackground)
        return ".";
    return std::to_string((p >> 16) & 0xFF) + "," + std::to_string((p >> 8) & 0xFF);
}

// A 10 x 10 mask with borders 3 in a 20 x 16 target: target x 3..16 is the top edge, fed from mask
// columns 3..6. Tiling maps x to 3 + (x - 3) % 4, so x 16 takes column 4. Stretching spreads the 4
// columns over 14 pixels, so x 9 takes 3 + 6 * 4 / 14 = 4. Without bit 4 the centre stays
// background.
TEST(BorderPainting, FitsCornersEdgesAndCentre) {
    struct Probe {
        int x, y;
        const char* from;
    };
    struct Case {
        const char* name;
        int maskW, border, drawMode, w, h;
        std::vector<Probe> probes;
    };
    // A 10 x 10 mask with borders 3 has a middle of 4; a 30 x 10 mask with borders 10 is
    // fitted into 15: left 8, right 7.
    const Case cases[] = {
        {"corners unscaled, edges tiled, centre empty", 10, 3, 0, 20, 16,
         {{0, 0, "0,0"}, {2, 2, "2,2"}, {19, 0, "9,0"}, {17, 15, "7,9"}, {0, 15, "0,9"},
          {3, 0, "3,0"}, {7, 1, "3,1"}, {16, 0, "4,0"}, {0, 12, "0,4"}, {19, 12, "9,4"}, {10, 15, "6,9"},
          {10, 8, "."}, {3, 3, "."}}},
        {"centre tiled with bit 4", 10, 3, 4, 20, 16, {{3, 3, "3,3"}, {7, 7, "3,3"}, {16, 12, "4,4"}}},
        {"edges and centre stretched with bits 1 and 4", 10, 3, 5, 20, 16,
         {{3, 0, "3,0"}, {9, 0, "4,0"}, {16, 0, "6,0"}, {0, 12, "0,6"}, {16, 12, "6,6"}}},
        {"stretched edges, centre left empty", 10, 3, 1, 20, 16, {{9, 0, "4,0"}, {9, 8, "."}}},
        {"small target: borders cut from the outside in", 30, 10, 4, 15, 20,
         {{0, 0, "0,0"}, {7, 0, "7,0"}, {8, 0, "23,0"}, {14, 0, "29,0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TsMaskData mask = maskOf(labelled(c.maskW, 10), 1, c.border, c.drawMode);
        TsMaskData tall = mask; // the small case fits only the width
        tall.WT = tall.WB = 3;
        Bitmap32 target(c.w, c.h, kBackground);
        // The 30-wide case paints the copy with top and bottom borders 3, so its 20 rows need no
        // cutting. Its right part of 7 starts at mask column 30 - 7 = 23, which target x 8
        // receives.
        paintBorderMask(target, {0, 0, c.w, c.h}, c.maskW == 30 ? &tall : &mask, 1);
        for (const Probe& p : c.probes)
            EXPECT_EQ(origin(target, p.x, p.y), p.from) << p.x << "," << p.y;
    }
}

// MaskType 1 bitmaps are twice as tall: the image on top, its mask below. The mask's grey sets how
// much destination shows: 0 keeps the image, 255 keeps the destination, and 128 mixes about
// evenly, so image grey 200 over black gives grey 100. Magenta image pixels, and with draw mode 20
// the image's own alpha, let the destination show, or the parent bitmap when one is passed.
TEST(BorderPainting, BlendsMaskTypeOneOwnAlphaAndMagenta) {
    const std::uint32_t dest = grey(0);
    const std::uint32_t parentPixel = 0xFF00FF00u;
    struct Case {
        const char* name;
        std::uint32_t image, lower; // lower: the mask part (MaskType 1) or unused
        int maskType, drawMode;
        bool parent;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"mask grey 128 gives the mean", grey(200), grey(128), 1, 4, false, grey(100)},
        {"black mask keeps the image", grey(200), grey(0), 1, 4, false, grey(200)},
        {"white mask keeps the destination", grey(200), grey(255), 1, 4, false, grey(0)},
        {"magenta image leaves the destination", kMagentaPixel, grey(0), 1, 4, false, dest},
        {"magenta image shows the parent", kMagentaPixel, grey(0), 1, 4, true, parentPixel},
        {"plain magenta corner is transparent", kMagentaPixel, 0, 0, 4, false, dest},
        {"transparent corner shows the parent", kMagentaPixel, 0, 0, 4, true, parentPixel},
        {"own alpha blends", 0x80FF0000u, 0, 0, 20, false, 0xFF800000u},
        {"own alpha 0 leaves the destination", 0x00FF0000u, 0, 0, 20, false, dest},
        {"own alpha 0 corner shows the parent", 0x00FF0000u, 0, 0, 20, true, parentPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four columns, with 8 rows when the lower half carries the mask; with borders 2, pixel
        // (0, 0) lies in the top-left corner.
        Bitmap32 bitmap(4, c.maskType == 1 ? 8 : 4);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < 4; ++x)
                bitmap.setPixel(x, y, y < 4 ? c.image : c.lower);
        const TsMaskData mask = maskOf(bitmap, 1, 2, c.drawMode, c.maskType);
        Bitmap32 target(4, 4, dest);
        const Bitmap32 parent(4, 4, parentPixel);
        paintBorderMask(target, {0, 0, 4, 4}, &mask, 1, c.parent ? &parent : nullptr);
        EXPECT_EQ(target.pixel(0, 0), c.expected);
    }
    // Edges and centre of a plain mask are copied as they are, magenta included.
    const TsMaskData plain = maskOf(Bitmap32(6, 6, kMagentaPixel), 1, 2, 4);
    Bitmap32 target(6, 6, dest);
    paintBorderMask(target, {0, 0, 6, 6}, &plain, 1);
    // Only the corner treats magenta as transparent here: (0, 0) keeps the destination while the
    // edge pixel (3, 0) receives magenta.
    EXPECT_EQ(target.pixel(0, 0), dest);
    EXPECT_EQ(target.pixel(3, 0), kMagentaPixel);
}

// Two 2 x 2 glyph states side by side, painted at (1, 1). State 0's magenta column leaves the
// target as it was. Disabled painting mixes half and half with the destination: white over black
// gives grey 127, and blue 0xFF0000FF gives 0xFF00007F. State 7 falls back to the last state, and
// only one state's width is painted.
TEST(GlyphPainting, PlacesTheStateAtFullOrHalfOpacity) {
    Bitmap32 glyphs(4, 2, 0xFFFFFFFFu);
    glyphs.setPixel(1, 0, kMagentaPixel);
    glyphs.setPixel(2, 0, 0xFF0000FFu); // state 1
    glyphs.setPixel(3, 0, 0xFF0000FFu);
    const TsMaskData mask = maskOf(glyphs, 2, 0, 0, 0, TkvImgType::itisaGlyph);
    struct Case {
        int state;
        bool enabled;
        std::uint32_t first, second; // target pixels (1, 1) and (2, 1)
    };
    const Case cases[] = {{0, true, 0xFFFFFFFFu, grey(0)},
                          {0, false, grey(127), grey(0)},
                          {1, true, 0xFF0000FFu, 0xFF0000FFu},
                          {7, false, 0xFF00007Fu, 0xFF00007Fu}};
    for (const Case& c : cases) {
        Bitmap32 target(4, 4, grey(0));
        paintGlyphMask(target, 1, 1, &mask, c.state, c.enabled);
        EXPECT_EQ(target.pixel(1, 1), c.first) << c.state << c.enabled;
        EXPECT_EQ(target.pixel(2, 1), c.second) << c.state << c.enabled;
        EXPECT_EQ(target.pixel(3, 1), grey(0));
        EXPECT_EQ(target.pixel(0, 0), grey(0));
    }
}

// Tile colours map to letters and unknown colours to '?', so each row reads as a string. The area
// spans target x 1..5 and y 1..3.
TEST(TexturePainting, FillsByEachFillingType) {
    // The tile "ab" over "cd" filling the 5 x 3 area at (1, 1) of a 7 x 5 target.
    Bitmap32 tile(2, 2);
    const std::map<std::uint32_t, char> letters = {
        {0xFF0000A0u, 'a'}, {0xFF0000B0u, 'b'}, {0xFF0000C0u, 'c'}, {0xFF0000D0u, 'd'}, {kBackground, '.'}};
    tile.setPixel(0, 0, 0xFF0000A0u);
    tile.setPixel(1, 0, 0xFF0000B0u);
    tile.setPixel(0, 1, 0xFF0000C0u);
    tile.setPixel(1, 1, 0xFF0000D0u);
    // Stretching 2 columns over 5 gives source columns 0, 0, 0, 1, 1 ("aaabb"), and 2 rows over 3
    // gives 0, 0, 1. Half-area types fill only the named side and leave the rest as background.
    // Type 13 aligns the tiles to the bottom, so the bottom and top rows both show "cd".
    const std::vector<std::vector<std::string>> expected = {
        {"ababa", "cdcdc", "ababa"}, // 0 tiled
        {"aaabb", "aaabb", "cccdd"}, // 1 stretched
        {"ababa", "cdcdc", "....."}, // 2 tiled horz top
        {"ab...", "cd...", "ab..."}, // 3 tiled vert left
        {"aaabb", "cccdd", "....."}, // 4 stretch horz top
        {"ab...", "ab...", "cd..."}, // 5 stretch vert left
        {".....", "ababa", "cdcdc"}, // 6 tiled horz bottom
        {"...ab", "...cd", "...ab"}, // 7 tiled vert right
        {".....", "aaabb", "cccdd"}, // 8 stretch horz bottom
        {"...ab", "...ab", "...cd"}, // 9 stretch vert right
        {"aabab", "aabab", "ccdcd"}, // 10 discrete tiled: 3 x 2 whole tiles
        {"aaabb", "cccdd", "aaabb"}, // 11 stretch horizontal
        {"ababa", "ababa", "cdcdc"}, // 12 stretch vertical
        {"cdcdc", "ababa", "cdcdc"}, // 13 tiled from bottom to top
    };
    for (int type = 0; type < 14; ++type) {
        const TsMaskData mask = maskOf(tile, 1, 0, type, 0, TkvImgType::itisaTexture);
        Bitmap32 target(7, 5, kBackground);
        paintTexture(target, {1, 1, 6, 4}, &mask);
        std::vector<std::string> rows;
        for (int y = 0; y < 5; ++y) {
            std::string row;
            for (int x = 0; x < 7; ++x) {
                auto it = letters.find(target.pixel(x, y));
                row += it == letters.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        // Expected picture: a background row, each area row framed by background, then a
        // background row.
        std::vector<std::string> want = {"......."};
        for (const std::string& r : expected[std::size_t(type)])
            want.push_back("." + r + ".");
        want.push_back(".......");
        EXPECT_EQ(rows, want) << "filling type " << type;
    }
}

// Black to white over 5 pixels gives 0, 64, 128, 191, 255, in the middle column or row and along
// the edge. Mode 13 on both points runs the gradient left to right. A point's lowest colour byte
// becomes the pixel's 0x00FF0000 byte, so point 0xFF0000FF paints 0xFFFF0000. Mode 28 carries 16,
// so the points' alpha 0x80 mixes blue half into the black target, giving 0xFF800000.
TEST(GradientPainting, RunsTopToBottomOrLeftToRight) {
    const TsGradArray blackToWhite = {{0, 12, 0xFF000000u, 0}, {1, 12, 0xFFFFFFFFu, 100}};
    const TsGradArray sideways = {{0, 13, 0xFF000000u, 0}, {1, 13, 0xFFFFFFFFu, 100}};
    const TsGradArray threePoints = {{0, 12, 0xFF0000FFu, 0}, {1, 0, 0xFF00FF00u, 50}, {2, 12, 0xFFFF0000u, 100}};
    const TsGradArray translucent = {{0, 28, 0x800000FFu, 0}, {1, 28, 0x800000FFu, 100}};
    struct Case {
        const char* name;
        const TsGradArray& points;
        bool vertical;
        std::vector<std::uint32_t> along; // the 5 pixels along the direction
    };
    const Case cases[] = {
        {"vertical", blackToWhite, true, {grey(0), grey(64), grey(128), grey(191), grey(255)}},
        {"horizontal", sideways, false, {grey(0), grey(64), grey(128), grey(191), grey(255)}},
        {"bands between three points", threePoints, true,
         {0xFFFF0000u, 0xFF808000u, 0xFF00FF00u, 0xFF00FF00u, 0xFF0000FFu}},
        {"opacity with bit 16", translucent, true,
         {0xFF800000u, 0xFF800000u, 0xFF800000u, 0xFF800000u, 0xFF800000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap32 target(5, 5, grey(0));
        paintGradient(target, {0, 0, 5, 5}, c.points);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(target.pixel(c.vertical ? 2 : i, c.vertical ? i : 2), c.along[std::size_t(i)]) << i;
            EXPECT_EQ(target.pixel(c.vertical ? 0 : i, c.vertical ? i : 0), c.along[std::size_t(i)]) << i;
        }
    }
    // Diagonal: the four corners and the centre take the five points.
    const TsGradArray diagonal = {{0, 14, 0xFF0000FFu, 0}, {1, 2, 0xFF00FF00u, 25}, {2, 2, 0xFFFF0000u, 50},
                                  {3, 2, 0xFFFFFFFFu, 75}, {4, 14, 0xFF000000u, 100}};
    // With mode 14 the probes show point 0 at the top-left, 1 top-right, 2 bottom-right, 3
    // bottom-left and 4 in the centre; the 0xF0F0F0 mask keeps only each channel's high nibble.
    Bitmap32 target(101, 101, grey(0));
    paintGradient(target, {0, 0, 101, 101}, diagonal);
    EXPECT_EQ(target.pixel(50, 50), grey(0));
    // Corner pixels lie just inside their triangles: nearly the corner's colour alone.
    EXPECT_EQ(target.pixel(0, 0) & 0xF0F0F0, 0xF00000u);
    EXPECT_EQ(target.pixel(100, 0) & 0xF0F0F0, 0x00F000u);
    EXPECT_EQ(target.pixel(100, 100) & 0xF0F0F0, 0x0000F0u);
    EXPECT_EQ(target.pixel(0, 100) & 0xF0F0F0, 0xF0F0F0u);
}

// Each case paints a 10 x 10 section over a grey(0) parent. Section fields pick from masks by
// position: TextureIndex 0 the grey texture, ImgTR and ImgBL value 1 the blue glyph, and
// BorderIndex 2 the red border mask.
TEST(SectionPainting, LaysBackgroundCornersAndBorder) {
    const std::uint32_t parentPixel = grey(0);
    const TsGradArray blackToWhite = {{0, 12, 0xFF000000u, 0}, {1, 12, 0xFFFFFFFFu, 100}};
    std::vector<TsMaskData> masks;
    masks.push_back(maskOf(Bitmap32(2, 2, grey(200)), 1, 0, 0, 0, TkvImgType::itisaTexture)); // 0
    masks.push_back(maskOf(Bitmap32(2, 2, 0xFF0000FFu), 1, 0, 0, 0, TkvImgType::itisaGlyph)); // 1
    masks.push_back(maskOf(Bitmap32(6, 6, 0xFFFF0000u), 1, 1, 0));                          // 2

    struct Probe {
        int x, y;
        std::uint32_t pixel;
    };
    struct Case {
        const char* name;
        SectionPaintData data;
        int state;
        std::vector<Probe> probes;
    };
    // Every state's Props get the same colour and transparency, so states differ only where a case
    // changes them.
    auto section = [](std::int32_t colour, int transparency) {
        SectionPaintData d;
        for (SectionPaintState& s : d.Props) {
            s.Color = colour;
            s.Transparency = transparency;
        }
        return d;
    };
    std::vector<Case> cases;
    cases.push_back({"plain colour", section(0x0000FF, 0), 0, {{5, 5, 0xFFFF0000u}, {0, 0, 0xFFFF0000u}}});
    // Transparency 50 mixes colour 200 evenly with the parent's 0, giving grey 100; transparency
    // 100 leaves the parent showing.
    cases.push_back({"half transparent", section(0xC8C8C8, 50), 0, {{5, 5, grey(100)}}});
    cases.push_back({"fully transparent", section(0xC8C8C8, 100), 0, {{5, 5, parentPixel}}});
    {
        SectionPaintData d = section(0xFFFFFF, 0);
        // Only state 1 gets the gradient, so painting state 0 shows the plain white colour.
        d.Props[1].GradientPercent = 100;
        d.Props[1].GradientArray = blackToWhite;
        cases.push_back({"gradient of the active state", d, 1, {{5, 0, grey(0)}, {5, 9, grey(255)}}});
        cases.push_back({"normal state has no gradient", d, 0, {{5, 0, grey(255)}}});
    }
    {
        SectionPaintData d = section(0x000000, 0);
        // ImagePercent 50 over a black colour gives half of the texture's grey 200.
        d.Props[0].ImagePercent = 50;
        d.Props[0].TextureIndex = 0;
        cases.push_back({"texture share", d, 0, {{5, 5, grey(100)}}});
        // Gradient 100 plus image 50 sums to 150 and is scaled to 100. On the bottom row the white
        // gradient weighs 2/3 and the texture 1/3: 255 * 2 / 3 + 200 / 3 is about 236.
        d.Props[0].GradientPercent = 100;
        d.Props[0].GradientArray = blackToWhite;
        cases.push_back({"shares scaled to 100", d, 0, {{5, 9, grey(236)}}});
    }
    {
        SectionPaintData d = section(0xFFFFFF, 0);
        // With States 2 only states 0 and 1 exist, so state 2 paints with Props[1]'s green.
        d.States = 2;
        d.Props[1].Color = 0x00FF00;
        d.Props[2].Color = 0x000000;
        cases.push_back({"state limited to States - 1", d, 2, {{5, 5, 0xFF00FF00u}}});
    }
    {
        SectionPaintData d = section(0xFFFFFF, 0);
        // The 2 x 2 glyph sits in the top-right and bottom-left corners; (7, 0) and the top-left
        // corner stay white.
        d.ImgTR = 1;
        d.ImgBL = 1;
        cases.push_back({"corner pictures", d, 0,
                         {{9, 0, 0xFF0000FFu}, {8, 1, 0xFF0000FFu}, {7, 0, grey(255)}, {0, 9, 0xFF0000FFu},
                          {0, 0, grey(255)}}});
    }
    {
        SectionPaintData d = section(0xFFFFFF, 0);
        // Mask 2 has a 1-pixel red border and draw mode 0, so its centre stays empty and the white
        // section colour shows at (5, 5).
        d.BorderIndex = 2;
        cases.push_back({"border image", d, 0, {{0, 0, 0xFFFF0000u}, {5, 5, grey(255)}}});
    }
    {
        SectionPaintData d = section(0xFFFFFF, 0);
        // A drawn border of width 2 colours columns 0 and 1, leaving column 2 white. With radius 4
        // the corner pixel shows the parent, and magenta as border colour draws no border at all.
        d.BorderWidth = 2;
        for (SectionPaintState& s : d.Props)
            s.BorderColor = 0x0000FF;
        cases.push_back({"calculated border", d, 0, {{0, 0, 0xFFFF0000u}, {1, 5, 0xFFFF0000u}, {2, 5, grey(255)}}});
        d.BorderRadius = 4;
        cases.push_back({"rounded corners show the parent", d, 0, {{0, 0, parentPixel}, {0, 5, 0xFFFF0000u}}});
        for (SectionPaintState& s : d.Props)
            s.BorderColor = 0xFF00FF;
        cases.push_back({"magenta draws no border", d, 0, {{0, 5, grey(255)}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap32 target(10, 10, parentPixel);
        paintSection(target, {0, 0, 10, 10}, c.data, masks, c.state);
        for (const Probe& p : c.probes)
            EXPECT_EQ(target.pixel(p.x, p.y), p.pixel) << p.x << "," << p.y;
    }
}

// An empty gradient shows the bare checkerboard: 5-pixel squares of white and 0xFFCCCCCC, offset
// on alternate rows of squares, with (0, 0) white.
TEST(GradientPreview, ShowsTheCheckerboardThroughATranslucentGradient) {
    const Bitmap32 empty = gradientPreview(20, 12, {});
    // Squares start at x = 5 on the first row of squares and at x = 0 on the second.
    EXPECT_EQ(empty.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(empty.pixel(5, 4), 0xFFCCCCCCu);
    EXPECT_EQ(empty.pixel(10, 4), 0xFFFFFFFFu);
    EXPECT_EQ(empty.pixel(15, 0), 0xFFCCCCCCu);
    EXPECT_EQ(empty.pixel(0, 5), 0xFFCCCCCCu);
    EXPECT_EQ(empty.pixel(5, 9), 0xFFFFFFFFu);
    EXPECT_EQ(empty.pixel(5, 10), 0xFFCCCCCCu);

    // Opaque black down to transparent black: the top is black, the bottom shows the squares.
    const TsGradArray fade = ParseGradientString(TGradBuilder().AsString());
    const Bitmap32 preview = gradientPreview(20, 100, fade);
    EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFFu, 0u);
    EXPECT_GT(preview.pixel(0, 99) & 0xFFu, 0xC0u);
    EXPECT_NE(preview.pixel(0, 99), preview.pixel(5, 99));
}

} // namespace
} // namespace skin_format
