#include "skin-format/scale_variants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_format {
namespace {

TEST(ScaleVariantKey, NamesItsBaseAndDensity) {
    EXPECT_TRUE(isScaleVariantKey("BORDERSMASK*150"));
    EXPECT_FALSE(isScaleVariantKey("BORDERSMASK"));
    EXPECT_EQ(scaleVariantBaseKey("BORDERSMASK*150"), "BORDERSMASK");
    EXPECT_EQ(scaleVariantBaseKey("BORDERSMASK"), "BORDERSMASK");

    struct Case {
        const char* key;
        int ppi; // 0: no density
    };
    // The suffixes 125, 150 and 200 scale 96 ppi to 120, 144 and 192. An unknown suffix, an empty
    // suffix and a repeated suffix all give no density.
    const Case cases[] = {{"A*125", 120}, {"A*150", 144}, {"A*200", 192}, {"A", 0}, {"A*175", 0}, {"A*", 0},
                          {"A*150*200", 0}};
    for (const Case& c : cases) {
        std::optional<ScaleDensity> density = scaleVariantDensity(c.key);
        EXPECT_EQ(density ? density->ppi : 0, c.ppi) << c.key;
    }
}

TEST(ScaleVariantOrder, HigherIncreasingThenLowerDecreasing) {
    struct Case {
        int target;
        std::vector<int> ppis;
    };
    // Densities at or above the target come first, in increasing order, and the lower ones follow
    // in decreasing order. A target of 100 gives 120, 144, 192 and then 96; 300 has nothing above,
    // so all go downward; 0 takes all in increasing order.
    const Case cases[] = {
        {96, {96, 120, 144, 192}},  {120, {120, 144, 192, 96}}, {144, {144, 192, 120, 96}},
        {192, {192, 144, 120, 96}}, {100, {120, 144, 192, 96}}, {300, {192, 144, 120, 96}},
        {0, {96, 120, 144, 192}},
    };
    for (const Case& c : cases) {
        std::vector<int> ppis;
        for (const ScaleDensity& d : scaleVariantOrder(c.target))
            ppis.push_back(d.ppi);
        EXPECT_EQ(ppis, c.ppis) << c.target;
    }
}

class ScaleVariantChoice : public testing::Test {
protected:
    // The key with no suffix stands for 96 ppi. GLYPH*150 is present but empty, and EMPTY has no
    // usable value at all.
    SkinDocument document = SkinDocument::fromText("[BUTTON]\n"
                                                   "BORDERSMASK=&plain\n"
                                                   "BORDERSMASK*200=&double\n"
                                                   "GLYPH=&glyph\n"
                                                   "GLYPH*150=\n"
                                                   "GLYPH*125=&glyph125\n"
                                                   "EMPTY=\n",
                                                   common::NameMatch::IgnoreCase);

    // divPpi, when given, receives the density of the chosen value, or 0 when nothing was chosen.
    std::string choose(std::string_view key, int ppi, int* divPpi = nullptr) {
        std::optional<ScaledValue> chosen = chooseScaleVariant(document, "BUTTON", key, ppi);
        if (divPpi)
            *divPpi = chosen ? chosen->ppi : 0;
        return chosen ? chosen->value : "<none>";
    }
};

// There is no 144 or 120 variant, so the next density up, *200, wins and reports 192; only at 96
// does the base key come first.
TEST_F(ScaleVariantChoice, TakesNearestDensityAtOrAboveTarget) {
    int divPpi = 0;
    EXPECT_EQ(choose("BORDERSMASK", 144, &divPpi), "&double");
    EXPECT_EQ(divPpi, 192);
    EXPECT_EQ(choose("BORDERSMASK", 120, &divPpi), "&double");
    EXPECT_EQ(divPpi, 192);
    EXPECT_EQ(choose("BORDERSMASK", 96, &divPpi), "&plain");
    EXPECT_EQ(divPpi, 96);
}

TEST_F(ScaleVariantChoice, SkipsEmptyValuesAndFallsBackBelowTarget) {
    int divPpi = 0;
    // *150 is empty, *200 absent: the nearest lower density wins.
    EXPECT_EQ(choose("GLYPH", 144, &divPpi), "&glyph125");
    EXPECT_EQ(divPpi, 120);
    // At 192 the order is 192, 144, 120, 96: *200 is absent and *150 is empty, so *125 is reached
    // before the base key.
    EXPECT_EQ(choose("GLYPH", 192, &divPpi), "&glyph125");
    EXPECT_EQ(divPpi, 120);
}

TEST_F(ScaleVariantChoice, NothingWithoutValue) {
    EXPECT_EQ(choose("EMPTY", 96), "<none>");
    EXPECT_EQ(choose("MISSING", 144), "<none>");
    EXPECT_EQ(chooseScaleVariant(document, "NOSECTION", "BORDERSMASK", 96), std::nullopt);
    // A variant is consulted only through its base key.
    EXPECT_EQ(choose("BORDERSMASK*200", 192), "<none>");
}

// The fixture document ignores case, so a lowercase key still finds BORDERSMASK*200; with exact
// matching the same lookup finds nothing.
TEST_F(ScaleVariantChoice, FollowsTheDocumentsNameMatching) {
    EXPECT_EQ(choose("bordersmask", 192), "&double");
    document = SkinDocument::fromText("[BUTTON]\nBORDERSMASK*200=&double\n", common::NameMatch::Exact);
    EXPECT_EQ(choose("bordersmask", 192), "<none>");
}

} // namespace
} // namespace skin_format
