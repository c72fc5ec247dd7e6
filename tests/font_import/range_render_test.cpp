/*
 * Tests rendering a range of 8-bit codes from a font face into a FontStore, through renderRange or
 * a RangeRenderer opened from a family name, a font file or an already opened FontFace. Each
 * rendered glyph is compared with a direct FreeType rendering of the same character, or with a
 * second render, or checked against its own box and the store's ascent, descent and line height.
 * Other tests cover the baseline choice made by baselineBottom, the pixel size chosen for a
 * requested line height, the clipping of large glyphs to 100 by 100 pixels, and style faces.
 * Failures are checked too: a face that will not open must leave the store exactly as it was. The
 * fixture asserts that the DejaVu and Liberation fonts are installed, since every rendering test
 * reads them.
 */
#include "font-editor/import/range_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/font_faces.h"
#include "font_files.h"

namespace font_editor::import {
namespace {

using font_files::kDejaVuSans;
using font_files::kLiberationSans;

// Only the point size, character set and style are set here. Every other field keeps its
// ImportSettings default.
ImportSettings settingsOf(int size, std::uint8_t charset = kDefaultCharSet,
                          ImportStyle style = {}) {
    ImportSettings settings;
    settings.size = size;
    settings.charset = charset;
    settings.style = style;
    return settings;
}

class RangeRendering : public ::testing::Test {
protected:
    // A missing font fails setup with an assertion that names the package to install, rather than
    // letting the comparisons fail later.
    void SetUp() override {
        ASSERT_TRUE(font_files::installed(kDejaVuSans, "fonts-dejavu-core"));
        ASSERT_TRUE(font_files::installed(kLiberationSans, "fonts-liberation2"));
    }
    std::unique_ptr<model::FontStore> store = std::make_unique<model::FontStore>();
};

// The space has no ink, so its box takes the advance as its width and no rows, and it holds no
// bitmap bytes.
TEST_F(RangeRendering, SpaceTakesItsAdvanceAsWidthAndNoHeight) {
    const RenderResult result =
        renderRange(*store, FontSource::installed("DejaVu Sans"), settingsOf(8), 32, 255);
    ASSERT_TRUE(result.ok) << result.error;
    const model::GlyphRecord& space = store->glyph(32);
    EXPECT_GT(space.xAdvance, 0);
    EXPECT_EQ(space.width, space.xAdvance);
    EXPECT_EQ(space.height, 0);
    EXPECT_EQ(space.xOffset, 0);
    EXPECT_EQ(model::byteCount(space.width, space.height), 0);
    EXPECT_EQ(store->currentGlyph, 32);
    EXPECT_EQ(store->font.yAdvance, store->ascent + store->descent);
    // A letter on the baseline ends on the baseline row.
    EXPECT_EQ(store->glyph('x').yOffset, 1 - store->glyph('x').height);
}

// With a one-code range, the baseline is that glyph's own bottom row. So ascent is its height
// minus one, descent is 1, and the line height equals the glyph height, even for descenders, marks
// and the space.
TEST_F(RangeRendering, SingleCodeRangeSitsOnItsOwnBottom) {
    for (int code : {int('A'), int('g'), int('_'), int('.'), int('\''), int(' '), 0xC0}) {
        const RenderResult result =
            renderRange(*store, FontSource::fontFile(kDejaVuSans), settingsOf(20), code, code);
        ASSERT_TRUE(result.ok) << result.error;
        const model::GlyphRecord& g = store->glyph(static_cast<std::uint8_t>(code));
        EXPECT_EQ(g.yOffset, 1 - g.height) << code;
        EXPECT_EQ(store->ascent, g.height - 1) << code;
        EXPECT_EQ(store->descent, 1) << code;
        EXPECT_EQ(store->font.yAdvance, g.height) << code;
        EXPECT_EQ(store->currentGlyph, code);
    }
}

TEST_F(RangeRendering, LeftOutCodesAreEmptyAndTakeNoPartInTheLines) {
    CodeSet only;
    for (int c : {'0', '1', 'x'})
        only.set(static_cast<std::size_t>(c));
    ImportSettings settings = settingsOf(12);
    auto whole = std::make_unique<model::FontStore>();
    ASSERT_TRUE(renderRange(*whole, FontSource::fontFile(kDejaVuSans), settings, '0', 'x').ok);
    std::string error;
    // Renders the same range as the full render above, but only the codes in the set take part.
    auto renderer = RangeRenderer::open(FontSource::fontFile(kDejaVuSans), settings, kDefaultDpi, &error);
    ASSERT_TRUE(renderer) << error;
    // A stale width on a left-out code must be wiped. Left-out codes are reset to an empty
    // GlyphRecord rather than kept.
    store->glyph('5').width = 9; // stale values are cleared
    renderer->render(*store, '0', 'x', &only);
    for (int c = '0'; c <= 'x'; ++c) {
        const model::GlyphRecord& g = store->glyph(static_cast<std::uint8_t>(c));
        if (only.test(static_cast<std::size_t>(c)))
            EXPECT_EQ(g, whole->glyph(static_cast<std::uint8_t>(c))) << c;
        else
            EXPECT_EQ(g, model::GlyphRecord{}) << c;
    }
    // No descender among the kept codes: the descent is the digits' own.
    EXPECT_LT(store->descent, whole->descent);
}

TEST_F(RangeRendering, PixelHeightSetsTheFacesLineHeight) {
    struct Case {
        const std::string* file;
        int lineHeight;
    };
    const Case cases[] = {{&kDejaVuSans, 8},      {&kDejaVuSans, 12}, {&kDejaVuSans, 16},
                          {&kDejaVuSans, 32},     {&kLiberationSans, 10}, {&kLiberationSans, 24},
                          {&kLiberationSans, 64}};
    for (const Case& c : cases) {
        // With pixelHeight set, the point size of 99 is ignored and the face is sized to fit the
        // requested line height.
        ImportSettings settings = settingsOf(99); // points play no part
        settings.pixelHeight = c.lineHeight;
        std::string error;
        auto renderer = RangeRenderer::open(FontSource::fontFile(*c.file), settings, kDefaultDpi, &error);
        ASSERT_TRUE(renderer) << error;
        // The cell never exceeds the requested height, and its pixel size matches fitPixelSize on
        // the same face.
        EXPECT_LE(renderer->cellHeight(), c.lineHeight) << *c.file << " " << c.lineHeight;
        // One pixel more of em would pass the height: the largest that fits.
        auto face = FontFace::open(*c.file, 0, &error);
        ASSERT_TRUE(face);
        EXPECT_EQ(fitPixelSize(face->handle(), c.lineHeight), renderer->pixelSize());
        ImportSettings bigger = settingsOf(1);
        bigger.pixelHeight = 0;
        // One point at 72 * (n + 1) dots per inch is n + 1 pixels an em. Its cell passes the line
        // height, which shows that n was the largest size that fits.
        auto next = RangeRenderer::open(FontSource::fontFile(*c.file), bigger, 72.0 * (renderer->pixelSize() + 1), &error);
        ASSERT_TRUE(next);
        EXPECT_GT(next->cellHeight(), c.lineHeight) << *c.file << " " << c.lineHeight;
        // The chosen size also comes within two pixels of the requested height.
        EXPECT_GE(renderer->cellHeight(), c.lineHeight - 2) << *c.file << " " << c.lineHeight;
    }
}

TEST(BaselineBottom, MostFrequentNonzeroBottomWithTiesToTheSmaller) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> entries; // code, bottom
        int first, last;
        int baseline;
    };
    // The baseline is the most frequent non-zero bottom among codes first to last. In the third
    // case, 12 and 15 occur twice each and 30 once, so the tie goes to the smaller value, 12. With
    // no non-zero bottoms the result is 0.
    const Case cases[] = {
        {"most frequent", {{65, 12}, {66, 12}, {67, 15}, {68, 9}}, 65, 68, 12},
        {"tie takes the smaller", {{65, 15}, {66, 12}, {67, 15}, {68, 12}}, 65, 68, 12},
        {"tie in the other order", {{65, 12}, {66, 15}, {67, 12}, {68, 15}, {69, 30}}, 65, 69, 12},
        {"zeros do not count", {{65, 0}, {66, 0}, {67, 0}, {68, 7}}, 65, 68, 7},
        {"all zero", {}, 32, 255, 0},
        {"outside the range ignored", {{10, 5}, {11, 5}, {12, 5}, {65, 8}}, 65, 66, 8},
    };
    for (const Case& c : cases) {
        BottomTable bottoms{};
        for (auto [code, bottom] : c.entries)
            bottoms[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(bottom);
        EXPECT_EQ(baselineBottom(bottoms, c.first, c.last), c.baseline) << c.what;
    }
}

TEST_F(RangeRendering, CodesAreDrawnAsTheCharactersOfTheirSet) {
    struct Case {
        std::uint8_t charset;
        int code;
        char32_t character;
    };
    const Case cases[] = {
        {1, 'A', U'A'},         {1, 0x80, U'\u20AC'},   {1, 192, U'\u0410'}, // Cyrillic capital A
        {1, 0xDE, U'\u042E'},                                                // Cyrillic capital Yu
        {1, 255, U'\u044F'},                                                 // Cyrillic small ya
        {0, 200, U'\u0418'},                                                 // whatever the set
        {161, 200, U'\u0418'},  {204, 0xA8, U'\u0401'}, // Cyrillic capital Io below 192
        {161, 0xA2, U'\u0386'},                         // Greek
    };
    // The whole range 32 to 255 is rendered in the given character set. The glyph at each code
    // must match, row for row and in advance, a direct rendering of the listed character at the
    // same size.
    for (const Case& c : cases) {
        const RenderResult result = renderRange(*store, FontSource::fontFile(kDejaVuSans),
                                                settingsOf(12, c.charset), 32, 255);
        ASSERT_TRUE(result.ok) << result.error;
        const font_files::DirectGlyph direct =
            font_files::renderDirectly(kDejaVuSans, 12, c.character);
        ASSERT_TRUE(direct.ok);
        const model::GlyphRecord& g = store->glyph(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(font_files::glyphRows(g), direct.rows)
            << "set " << int(c.charset) << " code " << c.code;
        EXPECT_EQ(g.xAdvance, direct.advance) << "set " << int(c.charset) << " code " << c.code;
    }
}

TEST_F(RangeRendering, LargeInkBoxesKeepTheirTopLeft100By100Pixels) {
    const RenderResult result =
        renderRange(*store, FontSource::fontFile(kDejaVuSans), settingsOf(100), 32, 255);
    ASSERT_TRUE(result.ok) << result.error;
    // At 100 points, no glyph box may exceed 100 pixels on either side.
    for (int c = 32; c <= 255; ++c) {
        EXPECT_LE(store->glyph(static_cast<std::uint8_t>(c)).width, 100) << c;
        EXPECT_LE(store->glyph(static_cast<std::uint8_t>(c)).height, 100) << c;
    }
    // At 133 pixels an em, W is wider than the editor's 100 pixels.
    const model::GlyphRecord& w = store->glyph('W');
    // The cut W keeps exactly the top-left 100 columns of each row of its direct rendering.
    EXPECT_EQ(w.width, 100);
    const font_files::DirectGlyph direct = font_files::renderDirectly(kDejaVuSans, 100, U'W');
    ASSERT_GT(direct.rows.size(), 0u);
    ASSERT_GT(direct.rows[0].size(), 100u);
    const std::vector<std::string> rows = font_files::glyphRows(w);
    for (std::size_t y = 0; y < rows.size(); ++y)
        EXPECT_EQ(rows[y], direct.rows[y].substr(0, 100)) << "row " << y;

    // The cut codes are reported: exactly those whose whole glyph exceeds 100 pixels. The
    // direct rendering may differ by a pixel, so glyphs of 100 or 101 pixels are not judged.
    std::vector<int> expected;
    std::vector<int> reported;
    for (int c = 32; c <= 126; ++c) {
        const font_files::DirectGlyph whole = font_files::renderDirectly(kDejaVuSans, 100, char32_t(c));
        const std::size_t side =
            std::max(whole.rows.size(), whole.rows.empty() ? std::size_t{0} : whole.rows[0].size());
        // Glyphs whose larger side is 100 or 101 pixels are skipped, because the direct rendering
        // may differ from the renderer by a pixel.
        if (side == 100 || side == 101)
            continue;
        if (side > 100)
            expected.push_back(c);
        if (std::find(result.clipped.begin(), result.clipped.end(), c) != result.clipped.end())
            reported.push_back(c);
    }
    std::vector<int> differing;
    std::set_symmetric_difference(reported.begin(), reported.end(), expected.begin(), expected.end(),
                                  std::back_inserter(differing));
    // The reported and expected lists must agree exactly: no cut code left unreported, and no
    // reported code whose glyph fits.
    EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
    for (int c : {'J', 'Q', '@', 'W'})
        EXPECT_NE(std::find(result.clipped.begin(), result.clipped.end(), c), result.clipped.end()) << c;
    // The clipped codes come back in ascending order.
    EXPECT_TRUE(std::is_sorted(result.clipped.begin(), result.clipped.end()));
}

TEST_F(RangeRendering, MissingFaceLeavesTheStoreUntouched) {
    store->font.name = "Before";
    store->glyph('A').width = 7;
    store->ascent = 3;
    // This copy of the store before each attempt is what every failed render is compared against.
    const model::FontStore before = *store;
    struct Case {
        FontSource source;
        std::string mentions;
    };
    // An unknown family, a missing path and an existing file that is not a font each fail. Each
    // error names what could not be used.
    const Case cases[] = {
        {FontSource::installed("No Such Family Qx"), "No Such Family Qx"},
        {FontSource::fontFile("/nonexistent/font.ttf"), "/nonexistent/font.ttf"},
        {FontSource::fontFile("/etc/hostname"), "not a font file"},
    };
    for (const Case& c : cases) {
        const RenderResult result = renderRange(*store, c.source, settingsOf(12), 32, 255);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        EXPECT_TRUE(store->glyphs == before.glyphs && store->font == before.font &&
                    store->ascent == before.ascent);
    }
}

TEST_F(RangeRendering, StyleChoosesTheFamilysFaceOrIsMadeByFreeType) {
    struct Case {
        FontSource source;
        ImportStyle style;
        const char* fileEnds;
        bool boldMade, italicMade;
    };
    // An installed family supplies its own bold and italic faces when it has them, and FreeType
    // makes neither. The family with only a light face gets both styles made. A font file keeps
    // its own face and has the requested italic made.
    const Case cases[] = {
        {FontSource::installed("Liberation Sans"),
         {false, false},
         "LiberationSans-Regular.ttf",
         false,
         false},
        {FontSource::installed("Liberation Sans"),
         {true, false},
         "LiberationSans-Bold.ttf",
         false,
         false},
        {FontSource::installed("Liberation Sans"),
         {false, true},
         "LiberationSans-Italic.ttf",
         false,
         false},
        {FontSource::installed("Liberation Sans"),
         {true, true},
         "LiberationSans-BoldItalic.ttf",
         false,
         false},
        {FontSource::installed("DejaVu Sans"), {true, false}, "DejaVuSans-Bold.ttf", false, false},
        // A family of one light face: both styles are made.
        {FontSource::installed("DejaVu Sans Light"),
         {true, true},
         "DejaVuSans-ExtraLight.ttf",
         true,
         true},
        // A font file keeps its face; the session's style is added.
        {FontSource::fontFile(kDejaVuSans), {false, true}, "DejaVuSans.ttf", false, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto renderer =
            RangeRenderer::open(c.source, settingsOf(12, 1, c.style), kDefaultDpi, &error);
        ASSERT_TRUE(renderer) << error;
        EXPECT_TRUE(renderer->faceFile().string().ends_with(c.fileEnds)) << renderer->faceFile();
        EXPECT_EQ(renderer->syntheticBold(), c.boldMade) << c.fileEnds;
        EXPECT_EQ(renderer->syntheticItalic(), c.italicMade) << c.fileEnds;
    }
}

TEST_F(RangeRendering, MadeStylesChangeTheInk) {
    // Renders a single code at 24 points in the given style and returns the glyph's ink rows.
    auto ink = [&](ImportStyle style, int code) {
        const RenderResult result = renderRange(*store, FontSource::fontFile(kDejaVuSans),
                                                settingsOf(24, 1, style), code, code);
        EXPECT_TRUE(result.ok) << result.error;
        return font_files::glyphRows(store->glyph(static_cast<std::uint8_t>(code)));
    };
    const auto upright = ink({}, 'l');
    const auto slanted = ink({false, true}, 'l');
    // The straight stem of l leans: its box grows wider at the same height.
    EXPECT_EQ(slanted.size(), upright.size());
    ASSERT_FALSE(upright.empty());
    // Slanting the straight stem of l widens its box by more than two pixels at the same height.
    EXPECT_GT(slanted[0].size(), upright[0].size() + 2);
    const auto bolder = ink({true, false}, 'l');
    ASSERT_FALSE(bolder.empty());
    // Made bold also widens the stem's box.
    EXPECT_GT(bolder[0].size(), upright[0].size());
}

TEST_F(RangeRendering, RasterFamilyDrawsItsStrike) {
    const RenderResult result =
        renderRange(*store, FontSource::installed("Fixed"), settingsOf(10), 32, 126);
    ASSERT_TRUE(result.ok) << result.error
                           << " (the Fixed family comes with xfonts-base: run scripts/setup.sh)";
    // 10 points at 96 pixels per inch is the 13-pixel strike: a cell of 13 rows at most.
    EXPECT_LE(store->font.yAdvance, 13);
    const model::GlyphRecord& a = store->glyph('A');
    EXPECT_GT(a.height, 5);
    EXPECT_EQ(a.yOffset, 1 - a.height);
    // In this family W and i share one advance.
    EXPECT_EQ(store->glyph('W').xAdvance, store->glyph('i').xAdvance); // a fixed-width family
}

// A face the caller opened already (to read its name) renders what the file's own
// opening renders, styles made by FreeType included.
TEST_F(RangeRendering, AnOpenFaceRendersAsItsFileDoes) {
    for (const ImportStyle style : {ImportStyle{}, ImportStyle{true, true}}) {
        // The bold flag labels each pass in the failure output, since the plain style and the made
        // bold-italic style share the same checks.
        SCOPED_TRACE(style.bold);
        std::string error;
        const auto byFile = std::make_unique<model::FontStore>();
        const auto byFace = std::make_unique<model::FontStore>();
        const auto fromFile =
            RangeRenderer::open(FontSource::fontFile(kDejaVuSans), settingsOf(14, 1, style), 141, &error);
        ASSERT_TRUE(fromFile) << error;
        std::unique_ptr<FontFace> face = FontFace::open(kDejaVuSans, 0, &error);
        ASSERT_TRUE(face) << error;
        const auto fromFace = RangeRenderer::open(std::move(face), kDejaVuSans, settingsOf(14, 1, style), 141, &error);
        ASSERT_TRUE(fromFace) << error;
        EXPECT_EQ(fromFace->pixelSize(), fromFile->pixelSize());
        EXPECT_EQ(fromFace->syntheticBold(), fromFile->syntheticBold());
        EXPECT_EQ(fromFace->syntheticItalic(), fromFile->syntheticItalic());
        // Both renderers, opened at the same unusual 141 dots per inch, must return the same
        // result and fill the same glyphs, ascent and descent.
        EXPECT_EQ(fromFace->render(*byFace, 32, 255), fromFile->render(*byFile, 32, 255));
        EXPECT_EQ(byFace->glyphs, byFile->glyphs);
        EXPECT_EQ(byFace->ascent, byFile->ascent);
        EXPECT_EQ(byFace->descent, byFile->descent);
    }
}

} // namespace
} // namespace font_editor::import
