/*
 * Finds, once per loaded density, the section and image indexes that composite controls and
 * skin-wide glyphs are painted from, and stores them in the TkvConstantIndexes fields of
 * TkvSkinData. A local PartFinder answers three kinds of lookup: sections by name through
 * FindSection, images through a MaskFinder, and a section's own images by a plain scan.
 * LoadConstantIndexes walks every part in a fixed order and writes -1 where a section or image is
 * missing. It reads the glow count and the glow margins straight from the document, so it needs
 * the masks and sections already loaded.
 */
#include "skin-format/constant_indexes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "skin-format/global_info.h"
#include "skin-format/masks.h"
#include "skin-format/section_data.h"
#include "skin-format/skin_manager.h"
#include "skin-format/skin_values.h"

namespace skin_format {

// The order follows TkvTitleButton, so an enum value indexes this array directly; the first
// kGlowingTitleButtons names also prefix the GLOW keys read below.
const std::array<const char*, kTitleButtonCount> kTitleButtonKeys = {
    "BICLOSEALONE", "BICONCLOSE", "BICONMAX", "BICONMIN",  "BICONNORM", "BICONHELP",
    "SICONCLOSE",   "SICONMAX",   "SICONMIN", "SICONNORM", "SICONHELP", "TITLEBUTTON",
};

namespace {

// Indexed by TkvSide, so entry 1 ("TOP") belongs to sdTop.
constexpr std::array<std::string_view, 4> kSideNames = {"LEFT", "TOP", "RIGHT", "BOTTOM"};

class PartFinder {
public:
    // Holds `data` by reference, so a finder must not outlive the skin data it was built from.
    PartFinder(const TkvSkinData& data) : m_data(data), m_finder(data.ma, data.gd) {}

    int section(std::string_view name) const { return FindSection(m_data.gd, name); }
    int image(int section, std::string_view key, MaskKind kind = MaskKind::Any) const {
        // A negative section (not found) yields -1 at once and never reaches the MaskFinder.
        return section < 0 ? -1 : m_finder.find(section, key, kind);
    }

    TkvControlPart part(int index) const {
        TkvControlPart part;
        // An unfound section returns a default part whose fields are all -1.
        if (index < 0)
            return part;
        part.SkinIndex = index;
        part.BorderIndex = image(index, "BORDERSMASK");
        part.GlyphIndex = image(index, "GLYPHMASK");
        part.TextureNormal = image(index, "PATTERN", MaskKind::Texture);
        part.TextureHot = image(index, "HOTPATTERN", MaskKind::Texture);
        return part;
    }
    TkvControlPart part(std::string_view name) const { return part(section(name)); }

    // The image of the section itself, never one of its parents.
    int ownImage(int section, std::string_view key) const {
        if (section < 0)
            return -1;
        // Returns the first mask whose SkinIndex is this section and whose PropertyName equals
        // `key`; an image recorded under a parent section does not match, unlike image().
        for (std::size_t i = 0; i < m_data.ma.size(); ++i)
            if (m_data.ma[i].SkinIndex == section && m_data.ma[i].PropertyName == key)
                return static_cast<int>(i);
        return -1;
    }

private:
    const TkvSkinData& m_data;
    MaskFinder m_finder;
};

} // namespace

void LoadConstantIndexes(TkvSkinData& data, const SkinDocument& doc, bool customPPI) {
    const PartFinder find(data);
    const int globalInfo = find.section("GLOBALINFO");

    // For sdTop, for example, this reads TABTOPFIRST, TABTOPLAST, TABTOPMIDDLE, TABTOP for a
    // single tab, and SCROLLBTNTOP.
    for (std::size_t side = 0; side < 4; ++side) {
        const std::string tab = "TAB" + std::string(kSideNames[side]);
        data.Tabs[side][tpFirst] = find.part(tab + "FIRST");
        data.Tabs[side][tpLast] = find.part(tab + "LAST");
        data.Tabs[side][tpMiddle] = find.part(tab + "MIDDLE");
        data.Tabs[side][tpSingle] = find.part(tab);
        data.ScrollBtns[side] = find.part("SCROLLBTN" + std::string(kSideNames[side]));
        // The right one was named without the underscore and stays so in every skin.
        const std::string upDown =
            side == sdRight ? std::string("UPDOWNBTNRIGHT") : "UPDOWNBTN_" + std::string(kSideNames[side]);
        // A fallback chain: sdLeft tries UPDOWNBTN_LEFT, then UPDOWNBTN, then BUTTON; if all three
        // are missing, the part stays all -1.
        int index = find.section(upDown);
        if (index < 0)
            index = find.section("UPDOWNBTN");
        if (index < 0)
            index = find.section("BUTTON");
        data.UpDownBtns[side] = find.part(index);
    }

    // The order follows TkvScrollPart, so Scrolls[spSliderV] is SCROLLSLIDERV.
    const std::array<std::string_view, 6> scrolls = {"SCROLLBAR1H", "SCROLLBAR1V",   "SCROLLBAR2H",
                                                     "SCROLLBAR2V", "SCROLLSLIDERH", "SCROLLSLIDERV"};
    for (std::size_t k = 0; k < scrolls.size(); ++k)
        data.Scrolls[k] = find.part(scrolls[k]);
    // The order follows TkvSliderPart.
    const std::array<std::string_view, 4> sliders = {"SLIDER_OFF", "SLIDER_ON", "THUMB_OFF", "THUMB_ON"};
    for (std::size_t k = 0; k < sliders.size(); ++k)
        data.Sliders[k] = find.part(sliders[k]);

    data.MenuItem = find.part("MENUITEM");
    data.ComboBtn = find.part("COMBOBTN");
    // Replaces the glyph that part() found for COMBOBTN with COMBOBOX's own GLYPHMASK, which is -1
    // when COMBOBOX lacks one or does not exist.
    data.ComboBtn.GlyphIndex = find.ownImage(find.section("COMBOBOX"), "GLYPHMASK");

    // Both orientations share the TRACKBAR section, border, channel and textures; only the
    // progress, tick and thumb images differ.
    const int trackBar = find.section("TRACKBAR");
    for (const TkvOrientation orientation : {orHorizontal, orVertical}) {
        TkvTrackBarPart& part = data.TrackBar[orientation];
        const bool vertical = orientation == orVertical;
        if (trackBar < 0) {
            // Without TRACKBAR, both orientations are reset to all -1.
            part = {};
            continue;
        }
        part.SkinIndex = trackBar;
        part.BorderIndex = find.image(trackBar, "BORDERSMASK");
        part.ProgressIndex = find.image(trackBar, vertical ? "PROGVERT" : "PROGHORZ");
        part.TickIndex = find.image(trackBar, vertical ? "TICKVERT" : "TICKHORZ");
        part.ChannelIndex = find.image(trackBar, "SLIDERCHANNEL");
        // The vertical thumb prefers SLIDERVMASK and falls back to SLIDERMASK; the horizontal one
        // always uses SLIDERMASK.
        part.SliderIndex = vertical ? find.image(trackBar, "SLIDERVMASK") : -1;
        if (part.SliderIndex < 0)
            part.SliderIndex = find.image(trackBar, "SLIDERMASK");
        part.TextureNormal = find.image(trackBar, "PATTERN", MaskKind::Texture);
        part.TextureHot = find.image(trackBar, "HOTPATTERN", MaskKind::Texture);
    }

    // Every skin-wide glyph is an image of GLOBALINFO, so a skin without that section gets -1 for
    // all of them.
    auto glyph = [&](std::string_view key) { return find.image(globalInfo, key); };
    data.CheckBox = {glyph("BOXUNCHECKED"), glyph("BOXCHECKED"), glyph("BOXGRAYED")};
    data.SmallCheckBox = {glyph("SMALLUNCHECKED"), glyph("SMALLCHECKED"), glyph("SMALLGRAYED")};
    data.RadioButton = {glyph("RADIOUNCHECKED"), glyph("RADIOCHECKED")};
    for (std::size_t k = 0; k < kTitleButtonCount; ++k)
        data.TitleGlyphs[k] = glyph(kTitleButtonKeys[k]);

    // One glow count for all five buttons; the per-button counts are the editor's.
    const int glows = std::clamp(readInteger(doc, "GLOBALINFO", "BICONCLOSEGLOW", 0), 0, 255);
    // The count is clamped to 0..255. With BICONCLOSEGLOW = 3, each glowing button reads
    // <button>GLOW0 to GLOW2; a negative value reads none.
    const GlobalInfoScale scale{data.PPI, customPPI, 0};
    for (std::size_t k = 0; k < kGlowingTitleButtons; ++k) {
        const std::string button = kTitleButtonKeys[k];
        // Cleared first so that loading again does not append to an earlier list.
        data.TitleGlows[k].clear();
        for (int n = 0; n < glows; ++n)
            data.TitleGlows[k].push_back(glyph(button + "GLOW" + std::to_string(n)));
        // With tbClose, for example, this reads BICONCLOSEGLOWMARGIN, scaled through `scale` for
        // the density.
        data.GlowMargins[k] = readScaledGlobalInfo(doc, button + "GLOWMARGIN", scale);
    }

    data.GripVertical = glyph("GRIPVERT");
    data.GripHorizontal = glyph("GRIPHORZ");
    data.GripRightBottom = glyph("GRIPIMAGE");
}

} // namespace skin_format
