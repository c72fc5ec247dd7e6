/*
 * Checks a loaded skin against the description it came from and collects what it finds as
 * CheckItems, each with a group and a navigation code. Run makes one pass. It first checks every
 * image for bounds, border centre pixels and backgrounds painted under a border. It then checks
 * each of the description's own sections, reading their background states through the inheritance
 * chain. Two kinds of fault are mended in the document itself and recorded as CheckFix entries: a
 * "^" value whose centre-filling bit is set, and a PARENTCLASS that names a missing section. The
 * free functions group the items for display, map a code to the page that shows it, and write the
 * items as JSON.
 */
#include "skin-editor/checker/skin_checker.h"

#include <algorithm>
#include <array>

#include "common/json_writer.h"
#include "skin-format/inheritance.h"
#include "skin-format/masks.h"
#include "skin-format/text_encoding.h"

namespace skin_editor::checker {

namespace {

using skin_format::MaskRect;
using skin_format::TsMaskData;

// Appended to the image's property name, so the message reads, for example, "BORDER: Image bounds
// are wrong".
constexpr std::string_view kBoundsWrong = ": Image bounds are wrong";

// GLOBALINFO images whose property name matches one of these keys are sent to the glyphs page when
// their bounds are wrong.
constexpr std::array<std::string_view, 8> kCheckGlyphKeys = {
    "BOXCHECKED",     "BOXUNCHECKED", "BOXGRAYED",      "RADIOCHECKED",
    "RADIOUNCHECKED", "SMALLCHECKED", "SMALLUNCHECKED", "SMALLGRAYED"};

// Every section and key comparison in this file ignores case.
bool sameName(std::string_view a, std::string_view b) {
    return common::namesEqual(a, b, common::NameMatch::IgnoreCase);
}

bool isGlobal(const TsMaskData& mask) { return sameName(mask.ClassName, kGlobalGroup); }

// The keys and texts of one background state.
struct StateTexts {
    // The state's navigation code, kCodeNormal to kCodePressed; navigationOf turns it into state
    // page code - 1.
    int code;
    // Description keys, read through the section's inheritance chain.
    std::string_view imagePercent, gradientPercent, pattern, gradientData;
    // Messages for the state; those starting with ": " are appended to the pattern key's name.
    std::string_view sum, patternUnset, textureUnused, externalMissing, patternUnused, gradientUnset,
        gradientUnused;
};

// The order matches Props and the state loop in checkSection: normal, hot, then pressed.
constexpr std::array<StateTexts, 3> kStates = {{
    {kCodeNormal, "IMAGEPERCENT", "GRADIENTPERCENT", "PATTERN", "GRADIENTDATA",
     "Sum of gradient and image percents is more than 100",
     "Pattern percent more than 0, but image is not defined.", "Texture is defined but never used.",
     ": External Pattern is defined but doesn`t exists.", "Pattern image is defined, but never used.",
     "Gradient percent is more than 0, but gradient data is not defined.", "Gradient is defined but never used."},
    {kCodeActive, "HOTIMAGEPERCENT", "HOTGRADIENTPERCENT", "HOTPATTERN", "HOTGRADIENTDATA",
     "Sum of `hot` gradient and image percents is more than 100",
     "`Hot` pattern percent more than 0, but image is not defined.", "`Hot` texture is defined but never used.",
     ": External `hot` pattern is defined but doesn`t exists.", "`Hot` pattern image is defined, but never used.",
     "`Hot` gradient percent is more than 0, but gradient data is not defined.",
     "`Hot` gradient is defined but never used."},
    {kCodePressed, "IMAGEPERCENT2", "GRADIENTPERCENT2", "PATTERN2", "GRADIENTDATA2",
     "Sum of gradient and image percents is more than 100 for `pressed` state",
     "`Pressed` pattern percent more than 0, but image is not defined.",
     "`Pressed` texture is defined but never used.",
     ": External `pressed` pattern is defined but doesn`t exists.",
     "`Pressed` pattern image is defined, but never used.",
     "`Pressed` gradient percent is more than 0, but gradient data is not defined.",
     "`Pressed` gradient is defined but never used."},
}};

// One checking pass. It holds references to the skin, the document and the options, so all three
// must outlive it. It collects its findings in m_result.
class Run {
public:
    Run(const skin_format::TkvSkinData& skin, skin_format::SkinDocument& doc, const CheckOptions& options)
        : m_skin(skin), m_doc(doc), m_options(options) {
        // The loaded sections start with the description's own, in its order; the rest
        // (common sections, added ones, fallback copies) are not the skin's to report.
        m_ownSections = std::min(m_skin.gd.size(), m_doc.ini().sections().size());
    }

    // Images are checked before sections, so image items come first in the list.
    CheckResult run() {
        for (std::size_t i = 0; i < m_skin.ma.size(); ++i)
            checkImage(static_cast<int>(i));
        // Built once and used for every section, to find the image behind an external "!" pattern.
        skin_format::MaskFinder finder(m_skin.ma, m_skin.gd);
        for (std::size_t i = 0; i < m_ownSections; ++i)
            checkSection(static_cast<int>(i), finder);
        // The result is moved out, so one Run serves one call.
        return std::move(m_result);
    }

private:
    void add(std::string group, std::string text, int code) {
        m_result.items.push_back({std::move(group), std::move(text), code});
    }

    // A GLOBALINFO image is reported under GLOBALINFO, and kCodeSkinWide turns sectionCode into a
    // skin-wide page number. Any other image is reported under its own class. For example, image
    // "BORDER" of class "BUTTON" gives group "BUTTON" and text "BORDER: Image bounds are wrong"
    // with the code unchanged.
    void addForImage(const TsMaskData& mask, std::string_view text, int sectionCode) {
        if (isGlobal(mask))
            add(std::string(kGlobalGroup), mask.PropertyName + std::string(text), kCodeSkinWide + sectionCode);
        else
            add(mask.ClassName, mask.PropertyName + std::string(text), sectionCode);
    }

    // The skin-wide page of a GLOBALINFO image with wrong bounds.
    int globalBoundsPage(int index, const TsMaskData& mask) const {
        // The image that the skin uses as its external border.
        if (index == m_skin.ExBorder)
            return kPageExtBorders;
        for (std::string_view key : kCheckGlyphKeys)
            if (sameName(mask.PropertyName, key))
                return kPageGlyphs;
        // Any other GLOBALINFO image falls to the title bar page.
        return kPageTitleBar;
    }

    // For a GLOBALINFO image the page is worked out from the image itself, and the sectionCode
    // passed in is ignored.
    void boundsWrong(int index, const TsMaskData& mask, int sectionCode) {
        addForImage(mask, kBoundsWrong, isGlobal(mask) ? globalBoundsPage(index, mask) : sectionCode);
    }

    void checkImage(int index) {
        const TsMaskData& mask = m_skin.ma[static_cast<std::size_t>(index)];
        // With no source bitmap the size counts as 0 × 0. Any rectangle reaching right or down
        // past 0 is then wrong, and an all-zero rectangle is caught as empty below.
        const skin_format::Bitmap32* picture = mask.source();
        const int pictureWidth = picture ? picture->width : 0;
        const int pictureHeight = picture ? picture->height : 0;
        const MaskRect& r = mask.R;
        // Nothing else is checked for a rectangle outside the bitmap, because the pixel scans
        // below would read outside it.
        if (r.Left < 0 || r.Top < 0 || r.Right > pictureWidth || r.Bottom > pictureHeight) {
            boundsWrong(index, mask, kCodeAnywhere);
            return;
        }
        // A texture that carries its own bitmap is excused from the count and rectangle checks
        // below.
        const bool ownTexture = mask.ImgType == skin_format::TkvImgType::itisaTexture && mask.Bmp;
        // MaskType 1 splits the rectangle into two halves stacked vertically, so its height must
        // be even; a height of 21 is reported. OUTERMASK images lead to the outer effect page.
        if (!ownTexture && (mask.ImageCount == 0 || r.empty() || (mask.MaskType == 1 && r.height() % 2 != 0)))
            boundsWrong(index, mask, sameName(mask.PropertyName, "OUTERMASK") ? kCodeOuter : kCodeAnywhere);

        // The rest applies only to border images drawn with their centre filled.
        if (mask.ImgType != skin_format::TkvImgType::itisaBorder || !(mask.DrawMode & skin_format::kDrawFillCentre))
            return;
        if (picture && (mask.MaskType == 0 || mask.MaskType == 1)) {
            // This is the centre of the first state. Width is one state's width, because the
            // states sit side by side. Example: R = {10, 0, ?, 20}, Width 30, WL = WR = 5, WT = WB
            // = 4 gives {15, 4, 35, 16}.
            MaskRect inner{r.Left + mask.WL, r.Top + mask.WT, r.Left + mask.Width - mask.WR, r.Bottom - mask.WB};
            if (mask.MaskType == 1) {
                // For MaskType 1 the centre is taken from the lower half, and its bottom lies one
                // row lower. Example: R.Top 0, R.Bottom 40, WT 4, WB 4 gives Top 24 and Bottom 37.
                inner.Top = r.Top + r.height() / 2 + mask.WT;
                inner.Bottom = r.Bottom - (mask.WB - 1);
            }
            // Borders as wide as the image leave no centre: this is reported, and the pixel checks
            // are skipped.
            if (inner.empty()) {
                addForImage(mask, kBoundsWrong, kCodeBorders);
                return;
            }
            if (mask.MaskType == 0)
                checkPlainCentre(mask, *picture, inner);
            else
                checkMaskedCentre(mask, *picture, inner);
        }
        // Reached by every fill-centre border whose bounds passed, even with no bitmap or another
        // MaskType.
        checkBackgroundUnderBorder(index, mask);
    }

    // Calls `test` with every pixel of the centres of the states painted, until it returns
    // true; true when it did. The rectangle is kept inside the image's own rectangle (a
    // mask half's centre reaches one row below it when WB is 0).
    template <class Test>
    bool anyCentrePixel(const TsMaskData& mask, const skin_format::Bitmap32& picture, const MaskRect& inner,
                        Test test) const {
        // In active-only mode with two or more states, the first state is never painted, so its
        // pixels do not count.
        const bool skipFirst = mask.ImageCount >= 2 && (mask.DrawMode & skin_format::kDrawActiveOnly);
        // Clipping every state's area to the image's rectangle within the bitmap keeps the scan
        // inside the pixel rows.
        const MaskRect bounds = mask.R.intersected(MaskRect{0, 0, picture.width, picture.height});
        for (int state = skipFirst ? 1 : 0; state < mask.ImageCount; ++state) {
            // Example: with Width 30, state 2 is shifted 60 pixels to the right.
            const int shift = state * mask.Width;
            const MaskRect area =
                MaskRect{inner.Left + shift, inner.Top, inner.Right + shift, inner.Bottom}.intersected(bounds);
            if (area.empty())
                continue;
            for (int y = area.Top; y < area.Bottom; ++y) {
                const std::uint32_t* row = picture.row(y);
                for (int x = area.Left; x < area.Right; ++x)
                    if (test(row[x]))
                        return true;
            }
        }
        return false;
    }

    void checkPlainCentre(const TsMaskData& mask, const skin_format::Bitmap32& picture, const MaskRect& inner) {
        // A magenta pixel in a plain centre is reported once, however many there are.
        if (anyCentrePixel(mask, picture, inner, [](std::uint32_t p) { return skin_format::isMagenta(p); }))
            addForImage(mask, ": Center texture have clFuchsia pixel.", kCodeBorders);
        // Only checked with the slow search on.
        if (m_options.slow && (mask.DrawMode & skin_format::kDrawStretch) && mask.Width < 3 && mask.Height < 3)
            addForImage(mask, ": Stretch border mode may be faster here, seems.", kCodeBorders);
    }

    void checkMaskedCentre(const TsMaskData& mask, const skin_format::Bitmap32& picture, const MaskRect& inner) {
        // A channel is bits 16–23, 8–15 or 0–7. A centre in which every pixel has all three
        // channels at 250 or above counts as drawn with nothing.
        const bool drawn = anyCentrePixel(mask, picture, inner, [](std::uint32_t p) {
            return ((p >> 16) & 0xFF) < 250 || ((p >> 8) & 0xFF) < 250 || (p & 0xFF) < 250;
        });
        if (!drawn) {
            // If the description value can be mended, the message says so, and the fix is
            // recorded.
            if (clearCentreFilling(mask))
                addForImage(mask, ": Center was filled by empty content (fixed).", kCodeBorders);
            else
                addForImage(mask, ": Center is filled by empty content.", kCodeBorders);
        }
        if (!m_options.slow)
            return;
        // Trackbar images lead to the trackbar page; the others lead to the borders page.
        const int code = sameName(mask.ClassName, "TRACKBAR") ? kCodeTrackBar : kCodeBorders;
        if (mask.DrawMode & skin_format::kDrawStretch) {
            // Reported unless one centre dimension is exactly one pixel. Example: Width 12 with WL
            // = WR = 5 and Height 10 with WT = WB = 4 give a 2 × 2 centre, which is reported.
            if (mask.Width - mask.WL - mask.WR != 1 && mask.Height - mask.WT - mask.WB != 1)
                addForImage(mask, ": Stretch mode may be faster if center is filled by one pixel.", code);
        } else {
            // Without stretch mode the hint is always given.
            addForImage(mask, ": Stretch mode may be faster here.", code);
        }
    }

    // The "^" form keeps its draw mode digit at position 46: its centre-filling bit goes.
    bool clearCentreFilling(const TsMaskData& mask) {
        const std::optional<std::string> value = m_doc.value(mask.ClassName, mask.PropertyName);
        // A missing value, a value not starting with '^', or a value of 47 characters or fewer is
        // left alone.
        if (!value || !value->starts_with('^') || value->size() <= 47)
            return false;
        const char digit = (*value)[45];
        if (digit < '0' || digit > '9')
            return false;
        std::string changed = *value;
        // Clearing a bit only lowers the digit's value, so the character stays a digit from '0' to
        // '9'.
        changed[45] = static_cast<char>('0' + ((digit - '0') & ~skin_format::kDrawFillCentre));
        m_doc.setValue(mask.ClassName, mask.PropertyName, changed);
        // The old and new values are recorded, so the caller can report or undo the change.
        m_result.fixes.push_back({mask.ClassName, mask.PropertyName, *value, changed});
        return true;
    }

    void checkBackgroundUnderBorder(int index, const TsMaskData& mask) {
        // Images with three or more states are not checked for a background beneath them.
        if (mask.ImageCount >= 3)
            return;
        // Only the description's own sections that use this image as their border are checked.
        for (std::size_t j = 0; j < m_ownSections; ++j) {
            const skin_format::TsGeneralData& section = m_skin.gd[j];
            if (section.BorderIndex != index)
                continue;
            // States range from 0 to States - 1, capped at 2. A section with States 1 checks only
            // state 0.
            const int last = std::min(section.States - 1, 2);
            for (int s = 0; s <= last; ++s) {
                // A state that is not drawn cannot be hidden by the border: state 0 under
                // active-only mode, or state 2 without UseState2.
                if ((s == 0 && (mask.DrawMode & skin_format::kDrawActiveOnly)) || (s == 2 && !section.UseState2))
                    continue;
                const skin_format::TsGenState& state = section.Props[static_cast<std::size_t>(s)];
                // A background that is not fully transparent and has gradient or image content is
                // painted, then covered by the border.
                if (state.Transparency != 100 && (state.GradientPercent > 0 || state.ImagePercent > 0)) {
                    const std::string group = sameName(section.ClassName, kGlobalGroup) ? std::string(kGlobalGroup)
                                                                                        : section.ClassName;
                    add(group,
                        mask.PropertyName + ": BG data exists (state=" + std::to_string(s) +
                            "), but BorderMask painted over BG.",
                        group == kGlobalGroup ? kCodeSkinWide + kCodeBorders : kCodeBorders);
                }
            }
        }
    }

    void checkSection(int index, const skin_format::MaskFinder& finder) {
        const skin_format::TsGeneralData& section = m_skin.gd[static_cast<std::size_t>(index)];
        const std::string& name = section.ClassName;
        // A PARENTCLASS naming a section that does not exist is removed. The empty new value in
        // the fix marks a removal. This happens before the chain is built, so the chain is built
        // from the mended description.
        if (const auto parent = skin_format::parentClassOf(m_doc, name); parent && !m_doc.hasSection(*parent)) {
            const std::string old = m_doc.value(name, "PARENTCLASS").value_or("");
            m_doc.removeKey(name, "PARENTCLASS");
            m_result.fixes.push_back({name, "PARENTCLASS", old, {}});
        }
        const skin_format::InheritanceChain chain(m_doc, name);
        const std::string group = sameName(name, kGlobalGroup) ? std::string(kGlobalGroup) : name;
        const int skinWide = group == kGlobalGroup ? kCodeSkinWide : 0;
        // The pressed state is last, so skipping it ends the loop.
        for (std::size_t s = 0; s < kStates.size(); ++s) {
            if (s == 2 && !section.UseState2)
                break;
            // The hot and pressed states take their sum from the loaded values; the normal state
            // takes it from the description.
            checkState(index, section.Props[s], kStates[s], s > 0, chain, finder, group, skinWide);
        }
    }

    void checkState(int index, const skin_format::TsGenState& state, const StateTexts& texts, bool loadedSum,
                    const skin_format::InheritanceChain& chain, const skin_format::MaskFinder& finder,
                    const std::string& group, int skinWide) {
        const int code = skinWide + texts.code;
        // Unset percents read as 0.
        const int ip = chain.readInteger(texts.imagePercent, 0);
        const int gp = chain.readInteger(texts.gradientPercent, 0);
        // Example: an image percent of 60 and a gradient percent of 50 make a sum of 110, which is
        // reported.
        const int sum = loadedSum ? state.ImagePercent + state.GradientPercent : ip + gp;
        if (sum > 100)
            add(group, std::string(texts.sum), code);
        // An empty pattern or gradient value, or "N/A", counts as not set.
        auto unset = [](const std::string& value) { return value.empty() || value == "N/A"; };
        const std::string pattern = chain.readString(texts.pattern);
        if (ip > 0) {
            if (unset(pattern)) {
                add(group, std::string(texts.patternUnset), code);
            } else {
                if (state.Transparency == 100)
                    add(group, std::string(texts.textureUnused), code);
                // A "!" pattern names an external image; the finder returns a negative index when
                // no image was loaded for this section and key.
                if (pattern.starts_with('!') && finder.find(index, texts.pattern) < 0)
                    add(group, std::string(texts.pattern) + std::string(texts.externalMissing), code);
            }
        } else if (!unset(pattern) && (pattern.size() < 25 || pattern[24] != '1')) {
            add(group, std::string(texts.patternUnused), code);
        }
        const std::string gradient = chain.readString(texts.gradientData);
        if (gp > 0) {
            if (unset(gradient)) {
                add(group, std::string(texts.gradientUnset), code);
            } else if (state.Transparency == 100 &&
                       (state.GradientArray.empty() || (state.GradientArray.front().Mode & 48) == 0)) {
                add(group, std::string(texts.gradientUnused), code);
            }
        }
    }

    const skin_format::TkvSkinData& m_skin;
    skin_format::SkinDocument& m_doc;
    const CheckOptions& m_options;
    // The number of leading sections checked; set in the constructor.
    std::size_t m_ownSections = 0;
    CheckResult m_result;
};

} // namespace

// Each call makes a fresh Run, so no findings carry over between runs.
CheckResult SkinChecker::ListGenerate(const CheckOptions& options) const { return Run(m_skin, m_doc, options).run(); }

// Groups keep the order of their first item, and items keep their order within each group. Group
// names are compared exactly, and the search is linear for each item.
std::vector<CheckGroup> groupItems(const std::vector<CheckItem>& items) {
    std::vector<CheckGroup> groups;
    for (const CheckItem& item : items) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const CheckGroup& g) { return g.name == item.group; });
        if (it == groups.end())
            it = groups.insert(groups.end(), CheckGroup{item.group, {}});
        it->items.push_back(item);
    }
    return groups;
}

std::string noWarningsText(std::string_view skinName) {
    return "Here are no warnings for the " + std::string(skinName) + " skin";
}

Navigation navigationOf(const CheckItem& item) {
    Navigation to;
    const int c = item.code;
    // Example: 4096 + 3 opens skin-wide page 3 (glyphs). 4096 + 16 opens the skin-wide pages with
    // no page chosen, and 4096 + 1 opens page 1.
    if (c & kCodeSkinWide) {
        to.skinWide = true;
        if (!(c & kCodeAnywhere))
            to.page = c - kCodeSkinWide;
        return to;
    }
    to.section = item.group;
    // The anywhere bit is tested before the ranges, so 16 only selects the section.
    if (c & kCodeAnywhere)
        return to;
    // Example: code 2 selects page 1 (BG/Content) with state page 1 (hot).
    if (c >= kCodeNormal && c <= kCodePressed) {
        to.page = kSectionPageBgContent;
        to.statePage = c - 1;
    } else if (c & kCodeOuter) {
        to.page = kSectionPageOuter;
    } else if (c & kCodeTrackBar) {
        to.page = kSectionPageTrackBar;
    } else {
        // This leaves kCodeBorders (0), which opens section page 0.
        to.page = c;
    }
    return to;
}

std::string itemsAsJson(const std::vector<CheckItem>& items) {
    using common::appendJsonString;
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Example: one item gives [\n  {"group": "BUTTON", "text": "...", "code": 0}\n]\n. With no
        // items the output is "[]\n".
        out += i == 0 ? "\n  {\"group\": " : ",\n  {\"group\": ";
        appendJsonString(out, items[i].group);
        out += ", \"text\": ";
        appendJsonString(out, items[i].text);
        out += ", \"code\": " + std::to_string(items[i].code) + "}";
    }
    out += items.empty() ? "]\n" : "\n]\n";
    return out;
}

} // namespace skin_editor::checker
