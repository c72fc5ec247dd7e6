/*
 * Checks the helpers that turn a control's flags into a skin picture. pieceState maps flags to a
 * state index for each kind of piece, densityPpi and tabPlace pick a density step and a tab
 * position, and fadeLevel ramps the hover fade. choosePiece finds the section and state to draw.
 * Most tests run against the built-in skins, which builtinSkin keeps one manager for per name;
 * others build a small TkvSkinData by hand so each fallback can be traced. The mattedPicture tests
 * compare a piece painted once with alpha against the same piece painted straight onto solid
 * backgrounds.
 */
#include "skin-controls/core/control_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "builtin_skin_data.h"
#include "skin-format/section_data.h"

namespace skin_controls {
namespace {

namespace sf = skin_format;
using testing::builtinSkin;
using testing::kBuiltinSkinNames;

// Builds a ControlState from letters: d disabled, h hot, p pressed, f focused, c checked, s
// selected, i inactive window. Any other letter is ignored, and "" keeps ControlState's defaults.
ControlState flags(const char* which) {
    ControlState s;
    for (const char* c = which; *c; ++c)
        switch (*c) {
        case 'd': s.enabled = false; break;
        case 'h': s.hot = true; break;
        case 'p': s.pressed = true; break;
        case 'f': s.focused = true; break;
        case 'c': s.checked = true; break;
        case 's': s.selected = true; break;
        case 'i': s.active = false; break;
        }
    return s;
}

TEST(PieceState, FollowsHowEachKindOfControlShowsItsState) {
    struct Case {
        Piece piece;
        const char* state;
        int expected;
    };
    // The index rises from 0 for the plain look, through 1 for hover, to 2 for pressed, checked,
    // focused or selected, depending on the kind. Disabled beats everything, as "dhp" on Button
    // gives 0. A Selection shows 1 only when both selected and focused in an active window.
    // ScrollTrackH ignores pressing and StatusBar ignores every flag.
    const Case cases[] = {
        {Piece::Button, "", 0},          {Piece::Button, "h", 1},        {Piece::Button, "hp", 2},
        {Piece::Button, "c", 2},         {Piece::Button, "dhp", 0},      {Piece::Button, "f", 0},
        {Piece::ToolButton, "c", 2},     {Piece::Edit, "h", 1},          {Piece::Edit, "f", 2},
        {Piece::Edit, "hf", 2},          {Piece::Edit, "df", 0},         {Piece::ComboBox, "f", 2},
        {Piece::Tab, "s", 2},            {Piece::Tab, "h", 1},           {Piece::Tab, "hs", 2},
        {Piece::CheckRow, "c", 0},       {Piece::CheckRow, "h", 1},      {Piece::Selection, "sf", 1},
        {Piece::Selection, "sfi", 0},    {Piece::Selection, "s", 0},     {Piece::MenuItem, "s", 1},
        {Piece::MenuBarItem, "p", 2},    {Piece::ScrollThumbV, "p", 2},  {Piece::ScrollTrackH, "p", 0},
        {Piece::StatusBar, "hp", 0},     {Piece::Header, "hp", 2},       {Piece::Splitter, "h", 1},
    };
    // Piece is cast to int so a failure can print which piece and which letters failed.
    for (const Case& c : cases)
        EXPECT_EQ(pieceState(c.piece, flags(c.state)), c.expected)
            << "piece " << static_cast<int>(c.piece) << " state \"" << c.state << "\"";
}

// Each ratio goes to one of the steps 96, 120, 144 and 192. 1.75 still gives 144 while 1.8 gives
// 192, anything above 2 keeps 192, and ratios below 1, zero and NaN all fall back to 96.
TEST(DensityPpi, TakesTheSkinStepOfTheWindowsRatio) {
    const std::pair<double, int> cases[] = {
        {1.0, 96},   {1.1, 96},   {1.25, 120}, {1.5, 144}, {1.75, 144}, {1.8, 192}, {2.0, 192},
        {3.0, 192},  {0.5, 96},   {0.0, 96},   {std::numeric_limits<double>::quiet_NaN(), 96},
    };
    for (const auto& [ratio, ppi] : cases)
        EXPECT_EQ(densityPpi(ratio), ppi) << "ratio " << ratio;
}

// tabPlace(index, count): a lone tab is single, index 0 of several is first, the last index is
// last, and anything between is middle. With two tabs, index 1 is last, not middle.
TEST(TabPlace, NamesFirstMiddleLastAndSingle) {
    EXPECT_EQ(tabPlace(0, 1), sf::tpSingle);
    EXPECT_EQ(tabPlace(0, 3), sf::tpFirst);
    EXPECT_EQ(tabPlace(1, 3), sf::tpMiddle);
    EXPECT_EQ(tabPlace(2, 3), sf::tpLast);
    EXPECT_EQ(tabPlace(1, 2), sf::tpLast);
}

// fadeLevel turns elapsed milliseconds into an alpha from 0 to 255 over kHotFadeMs. Negative times
// hold at 0, half the fade gives 127 (rounded down), and at or past the end it stays 255. With a
// fade length of 0, even 3 ms is already 255.
TEST(FadeLevel, RisesFromNothingToWholeOverTheFade) {
    EXPECT_EQ(fadeLevel(-5), 0);
    EXPECT_EQ(fadeLevel(0), 0);
    EXPECT_EQ(fadeLevel(kHotFadeMs / 2), 127);
    EXPECT_EQ(fadeLevel(kHotFadeMs), 255);
    EXPECT_EQ(fadeLevel(10 * kHotFadeMs), 255);
    EXPECT_EQ(fadeLevel(3, 0), 255);
}

// Both built-in skins at all four density steps must give every piece except the four slider
// channel and progress pieces a section. The chosen state must lie within that section's States,
// with max(1, ...) letting a section that declares no states still use state 0.
TEST(ChoosePiece, EveryPieceOfTheBuiltInSkinsHasItsSectionAtEveryDensity) {
    for (const char* name : kBuiltinSkinNames)
        for (int ppi : {96, 120, 144, 192}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(ppi));
            const sf::TkvSkinData& skin = builtinSkin(name, ppi);
            for (int k = 0; k < kPieceCount; ++k) {
                const Piece piece = static_cast<Piece>(k);
                if (piece == Piece::SliderChannelH || piece == Piece::SliderChannelV ||
                    piece == Piece::SliderProgressH || piece == Piece::SliderProgressV)
                    continue;
                // Hot and pressed together asks for the highest state, so a section with fewer
                // states shows whether choosePiece holds the index in range.
                const PieceChoice choice = choosePiece(skin, piece, 0, flags("hp"));
                ASSERT_GE(choice.section, 0) << "piece " << k;
                EXPECT_LT(choice.state, std::max(1, skin.gd[choice.section].States)) << "piece " << k;
            }
            for (Glyph glyph : {Glyph::CheckUnchecked, Glyph::CheckChecked, Glyph::CheckGrayed, Glyph::RadioUnchecked,
                                Glyph::RadioChecked, Glyph::MenuCheck, Glyph::SliderThumbH, Glyph::TickH})
                EXPECT_NE(glyphMask(skin, glyph), nullptr) << "glyph " << static_cast<int>(glyph);
        }
}

// Glyph masks scale with the step: 192 gives twice the 96 width, and 144 gives one and a half
// times, with integer division so an odd width at 96 rounds down.
TEST(ChoosePiece, GlyphsGrowWithTheDensityStep) {
    const int at96 = glyphMask(builtinSkin("Daylight", 96), Glyph::CheckChecked)->Width;
    EXPECT_EQ(glyphMask(builtinSkin("Daylight", 192), Glyph::CheckChecked)->Width, 2 * at96);
    EXPECT_EQ(glyphMask(builtinSkin("Daylight", 144), Glyph::CheckChecked)->Width, at96 * 3 / 2);
}

// Tabs take their row's first, middle and last sections where the skin has them.
TEST(ChoosePiece, TabsTakeTheirPlaceInTheRowAndFallBackToTheSide) {
    // Index 0 is the plain top tab, 1 the top-first tab and 2 the bottom tab. The Tabs table
    // points side and place at them, and every other entry keeps its default.
    sf::TkvSkinData skin;
    for (const char* name : {"TABTOP", "TABTOPFIRST", "TABBOTTOM"}) {
        sf::TsGeneralData section;
        section.ClassName = name;
        section.States = 3;
        skin.gd.push_back(section);
    }
    skin.Tabs[sf::sdTop][sf::tpSingle].SkinIndex = 0;
    skin.Tabs[sf::sdTop][sf::tpFirst].SkinIndex = 1;
    skin.Tabs[sf::sdBottom][sf::tpSingle].SkinIndex = 2;
    const ControlState selected = flags("s");
    // A top-first tab finds its own section, a top-middle tab has none and falls back to the top
    // single section, and a bottom-last tab falls back to the bottom single section.
    EXPECT_EQ(choosePiece(skin, Piece::Tab, tabVariant(sf::sdTop, sf::tpFirst), selected).section, 1);
    EXPECT_EQ(choosePiece(skin, Piece::Tab, tabVariant(sf::sdTop, sf::tpMiddle), selected).section, 0);
    EXPECT_EQ(choosePiece(skin, Piece::Tab, tabVariant(sf::sdBottom, sf::tpLast), selected).section, 2);
    // A side the skin lacks shows the top tabs.
    EXPECT_EQ(choosePiece(skin, Piece::Tab, tabVariant(sf::sdLeft, sf::tpLast), selected).section, 0);
    // Selected gives state 2, which fits within the 3 states each hand-made section declares.
    EXPECT_EQ(choosePiece(skin, Piece::Tab, tabVariant(sf::sdTop, sf::tpFirst), selected).state, 2);
}

// The splitter section declares 2 states, so whatever hot and pressed ask for is held to 1, the
// last of them. Button has no section in this skin and gives -1.
TEST(ChoosePiece, StateIsLimitedToTheSectionsStates) {
    sf::TkvSkinData skin;
    sf::TsGeneralData splitter;
    splitter.ClassName = "SPLITTER";
    splitter.States = 2;
    skin.gd.push_back(splitter);
    EXPECT_EQ(choosePiece(skin, Piece::Splitter, 0, flags("hp")).state, 1);
    EXPECT_EQ(choosePiece(skin, Piece::Button, 0, flags("hp")).section, -1);
}

// In Daylight, hovering changes Button and Edit but not Panel.
TEST(HasHotState, OnlyWhereHoverChangesTheLook) {
    const sf::TkvSkinData& skin = builtinSkin("Daylight");
    EXPECT_TRUE(hasHotState(skin, Piece::Button, 0));
    EXPECT_TRUE(hasHotState(skin, Piece::Edit, 0));
    EXPECT_FALSE(hasHotState(skin, Piece::Panel, 0));
}

// A matted piece laid over any background gives what painting over that background gives.
TEST(MattedPicture, LaidOverABackgroundEqualsPaintingOverIt) {
    // Each matted pixel is taken as premultiplied and laid over the background channel by channel:
    // over = m + (bg × (255 − alpha) + 127) / 255. So alpha 0 gives the background exactly and
    // alpha 255 gives the matted value. A worst difference of 3 leaves room for rounding in the
    // two paths.
    for (const char* name : kBuiltinSkinNames) {
        SCOPED_TRACE(name);
        const sf::TkvSkinData& skin = builtinSkin(name);
        const int w = 90, h = 28;
        for (const Piece piece : {Piece::Button, Piece::Edit, Piece::Tab, Piece::ProgressFillH}) {
            const sf::Bitmap32 matted = mattedPicture(w, h, [&](sf::Bitmap32& b) {
                paintPiece(b, {0, 0, w, h}, skin, piece, 0, flags("h"));
            });
            for (const std::uint32_t background : {0xFF3060A0u, 0xFFE0E0D0u}) {
                // The direct picture starts filled with the background and is painted onto as
                // usual.
                sf::Bitmap32 direct(w, h, background);
                paintPiece(direct, {0, 0, w, h}, skin, piece, 0, flags("h"));
                int worst = 0;
                for (std::size_t i = 0; i < direct.pixels.size(); ++i) {
                    const std::uint32_t m = matted.pixels[i];
                    const int alpha = static_cast<int>(m >> 24);
                    // Shifts 0, 8 and 16 cover the three colour channels; alpha in the top byte is
                    // only used as the weight.
                    for (int shift : {0, 8, 16}) {
                        const int over = static_cast<int>(m >> shift & 0xFF) +
                                         (static_cast<int>(background >> shift & 0xFF) * (255 - alpha) + 127) / 255;
                        worst = std::max(worst, std::abs(over - static_cast<int>(direct.pixels[i] >> shift & 0xFF)));
                    }
                }
                EXPECT_LE(worst, 3) << "piece " << static_cast<int>(piece);
            }
        }
    }
}

// A pixel painted opaque comes back exactly as painted, and one the painter never touched comes
// back as 0, fully transparent.
TEST(MattedPicture, KeepsOpaquePixelsAndClearsUntouchedOnes) {
    const sf::Bitmap32 picture = mattedPicture(4, 1, [](sf::Bitmap32& b) {
        b.setPixel(0, 0, 0xFF204060u);
        b.setPixel(1, 0, 0xFFFFFFFFu);
    });
    EXPECT_EQ(picture.pixel(0, 0), 0xFF204060u);
    EXPECT_EQ(picture.pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(2, 0), 0u);
}

} // namespace
} // namespace skin_controls
