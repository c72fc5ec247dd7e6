// The metrics of GLOBALINFO at one density: the extended form border, title buttons,
// window shadow, text shadow, scroll and combo margins and the two outer effects of
// controls, then the shadow templates of the form border.

#include "skin-format/global_info.h"
#include "skin-format/mask_painter.h"
#include "skin-format/masks.h"
#include "skin-format/skin_manager.h"
#include "skin-format/skin_values.h"

namespace skin_format {

// Fills the form-border, title-button, window-shadow, text-shadow, scroll, combo and outer-effect
// fields of one TkvSkinData from GLOBALINFO at data.PPI, then builds its two shadow templates.
// loadFormMetrics resolves the EXBORDER mask first because that mask's DivPPI steers how the
// border keys are scaled, and it reads every measure through readScaledGlobalInfo.
// loadShadowTemplates uses only fields that loadFormMetrics sets (ExBorder, the four shadow
// offsets and the WndShadow values), so it has to run after it on the same data.
void TsSkinManager::loadFormMetrics(TkvSkinData& data, const SkinDocument& doc, const MaskFinder& finder,
                                    int globalInfo) const {
    const int ppi = data.PPI;
    data.ExBorder = finder.find(globalInfo, "EXBORDER");
    const TsMaskData* exBorder = maskAt(data.ma, data.ExBorder);
    // With no EXBORDER mask ExBorderPPI is 0, so ScaledWithExBorder keys skip their variants and
    // scale the plain value by PPI / 96.
    const GlobalInfoScale scale{ppi, scaleMode == smCustomPPI,
                                exBorder ? static_cast<int>(exBorder->DivPPI) : 0};
    auto read = [&](std::string_view key) { return readScaledGlobalInfo(doc, key, scale); };

    data.ExContentOffs = read("FORMOFFSET");
    if (extBordersMode == ebmShadow) {
        data.ExBorderWidth = 4;
        // Shadow mode uses fixed metrics instead of reading them: at 144 ppi both heights are
        // mulDivRound(30, 144, 96) = 45.
        data.ExTitleHeight = data.ExMaxHeight = mulDivRound(30, ppi, 96);
        data.ExCenterOffs = 0;
    } else {
        // A border written thinner than 2 is a one-pixel line at every density.
        std::int32_t written = 0;
        data.ExBorderWidth = readScaledGlobalInfo(doc, "BORDERWIDTH", scale, &written);
        // `written` holds the value before scaling. A plain 1 at 192 ppi scales to 2, yet it is
        // still set back to 1 here.
        if (written < 2)
            data.ExBorderWidth = 1;
        data.ExTitleHeight = read("TITLEHEIGHT");
        if (data.ExTitleHeight <= 0) // a title always has height: the default one
            data.ExTitleHeight = mulDivRound(findGlobalInfoKey("TITLEHEIGHT")->defaultValue, ppi, 96);
        data.ExMaxHeight = read("MAXHEIGHT");
        // This has to follow the title-height correction above, because a non-positive maximized
        // height copies the title height.
        if (data.ExMaxHeight <= 0)
            data.ExMaxHeight = data.ExTitleHeight;
        data.ExCenterOffs = read("CENTEROFFSET");
    }
    data.ExDrawMode = read("BORDERMODE");
    data.ExShadowOffs = read("ALIGNOFFSET");
    // The other sides follow the left one unless the skin gives them.
    const std::int32_t alignOffset = readGlobalInfoInteger(doc, "ALIGNOFFSET");
    auto side = [&](std::string_view key) {
        return hasGlobalInfoNumber(doc, key) ? readScaledGlobalInfo(doc, key, alignOffset, scale)
                                             : data.ExShadowOffs;
    };
    data.ExShadowOffsR = side("ALIGNOFFSETR");
    data.ExShadowOffsT = side("ALIGNOFFSETT");
    data.ExShadowOffsB = side("ALIGNOFFSETB");
    // Any nonzero BORDERMODE replaces all four align offsets with the content offset.
    if (data.ExDrawMode != 0)
        data.ExShadowOffs = data.ExShadowOffsR = data.ExShadowOffsT = data.ExShadowOffsB = data.ExContentOffs;

    data.BIRightMargin = read("BIRIGHT");
    data.BILeftMargin = read("BILEFT");
    data.BITopMargin = read("BITOP");
    data.BISpacing = read("BISPACE");
    data.WndShadowRadius = read("WSHRAD");
    data.WndShadowSize = read("WSHSIZE");
    data.WndShadowOffset = read("WSHOFFS");
    data.WndShadowColorN = readGlobalInfoAlphaColour(doc, "WSHCOLN");
    data.WndShadowColorA = readGlobalInfoAlphaColour(doc, "WSHCOLA");
    data.Shadow1Blur = read("SHADOW1BLUR");
    data.Shadow1Offset = read("SHADOW1OFFSET");
    data.Shadow1Transparency = read("SHADOW1TRANSPARENCY");
    data.ComboBoxMargin = read("COMBOMARGIN");
    // The table does not scale COMBOMARGIN, so only a margin of exactly 1 is widened, to 2, from
    // 144 ppi up.
    if (data.ComboBoxMargin == 1 && ppi >= 144)
        data.ComboBoxMargin = 2;
    data.SliderMargin = read("SLIDERMARGIN");
    data.ScrollsWidth = read("SCROLLSWIDTH");
    data.ThumbWidth = read("THUMBWIDTH");
    data.ScrollArrows = read("SCROLLSARROWS");

    auto effect = [&](std::string_view prefix, std::size_t which) {
        const std::string p(prefix);
        TkvOutEffData& e = data.oe[which];
        // The shadow has one colour for all four sides.
        const bool shadow = which == kOuterEffectShadow;
        e.ColorL = readGlobalInfoInteger(doc, p + "COLORL");
        // The table lists only SH_COLORL, so reading SH_COLORT, SH_COLORR or SH_COLORB would make
        // keyOf throw std::logic_error.
        e.ColorT = shadow ? e.ColorL : readGlobalInfoInteger(doc, p + "COLORT");
        e.ColorR = shadow ? e.ColorL : readGlobalInfoInteger(doc, p + "COLORR");
        e.ColorB = shadow ? e.ColorL : readGlobalInfoInteger(doc, p + "COLORB");
        e.OffsetL = read(p + "OFFSETL");
        e.OffsetT = read(p + "OFFSETT");
        e.OffsetR = read(p + "OFFSETR");
        e.OffsetB = read(p + "OFFSETB");
        e.WidthL = read(p + "WIDTHL");
        e.WidthT = read(p + "WIDTHT");
        e.WidthR = read(p + "WIDTHR");
        e.WidthB = read(p + "WIDTHB");
        e.Blur = read(p + "BLUR_OE");
        e.Radius = read(p + "RADIUS_OE");
        e.Source = read(p + "SOURCE");
        e.Opacity = read(p + "OPACITY");
        e.Mask = finder.find(globalInfo, p + "MASK");
    };
    effect("LO_", kOuterEffectLow);
    effect("SH_", kOuterEffectShadow);
}

void TsSkinManager::loadShadowTemplates(TkvSkinData& data) const {
    // A loaded EXBORDER mask wins: both templates come from it, with the offsets passed in the
    // order left, top, right, bottom. The WndShadow values go unused on this path.
    if (const TsMaskData* exBorder = maskAt(data.ma, data.ExBorder)) {
        for (std::size_t state : {kShadowInactive, kShadowActive})
            data.ShadowTemplates[state] =
                shadowTemplateFromMask(*exBorder, static_cast<int>(state), data.ExShadowOffs, data.ExShadowOffsT,
                                       data.ExShadowOffsR, data.ExShadowOffsB);
        return;
    }
    // Otherwise both templates share the same size, offset and radius and differ only in colour:
    // WSHCOLN for inactive and WSHCOLA for active.
    data.ShadowTemplates[kShadowInactive] = calculatedWindowShadow(
        data.WndShadowSize, data.WndShadowOffset, data.WndShadowRadius, data.WndShadowColorN);
    data.ShadowTemplates[kShadowActive] = calculatedWindowShadow(
        data.WndShadowSize, data.WndShadowOffset, data.WndShadowRadius, data.WndShadowColorA);
}

} // namespace skin_format
