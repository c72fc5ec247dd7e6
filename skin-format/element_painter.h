#pragma once
// The element painter: one element of a section with the parts and glyphs of its composite
// control, painted from a loaded skin. The skinned controls, the preview program, the
// editor's previews and tessarine-cli's sheet all paint through it.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "skin-format/imaging.h"
#include "skin-format/mask_painter.h"
#include "skin-format/masks.h"
#include "skin-format/section_data.h"
#include "skin-format/skin_manager.h"

namespace skin_format {

// What painting needs of a loaded skin.
struct SkinPicture {
    const TkvSkinData& data;
    bool biVAlign = false; // title buttons aligned to the top of the title
};

// The values of a loaded section that painting it uses, system colours resolved.
SectionPaintData paintDataOf(const TsGeneralData& section);

// Paints the parts of composite controls, looked up by name in one loaded skin.
class ElementPainter {
public:
    explicit ElementPainter(const SkinPicture& skin) : m_skin(skin), m_data(skin.data) {}

    int section(std::string_view name) const { return FindSection(m_data.gd, name); }
    int globalInfo() const { return section("GLOBALINFO"); }
    const TsGeneralData* at(int index) const {
        return index >= 0 && index < static_cast<int>(m_data.gd.size())
                   ? &m_data.gd[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    // A length drawn for 96 pixels per inch, at the skin's density.
    int s(int value) const { return (value * m_data.PPI + 48) / 96; }

    // An image of a section, with PARENTCLASS inheritance.
    const TsMaskData* image(int index, std::string_view key) const {
        return index < 0 ? nullptr
                         : maskAt(m_data.ma, findMaskIndex(m_data.ma, m_data.gd, index, key));
    }
    // The image at an index of the skin's masks (a constant index), nullptr for -1.
    const TsMaskData* mask(int index) const { return maskAt(m_data.ma, index); }
    const TsMaskData* titleGlyph(TkvTitleButton button) const { return mask(m_data.TitleGlyphs[button]); }
    // Check box glyphs (unchecked, checked, grayed), then radio buttons (unchecked, checked).
    std::vector<const TsMaskData*> checkGlyphs() const {
        return {mask(m_data.CheckBox[cgUnchecked]), mask(m_data.CheckBox[cgChecked]),
                mask(m_data.CheckBox[cgGrayed]), mask(m_data.RadioButton[0]), mask(m_data.RadioButton[1])};
    }
    const TsMaskData* glyph(std::string_view key) const { return image(globalInfo(), key); }

    // The section alone, its state limited to the states it has.
    void paint(Bitmap32& target, const MaskRect& area, int index, int state) const;
    void paint(Bitmap32& target, const MaskRect& area, std::string_view name, int state) const {
        paint(target, area, section(name), state);
    }
    // The section's fill alone, without border image, corner pictures or calculated border:
    // the body of a window whose frame belongs to someone else.
    void paintFill(Bitmap32& target, const MaskRect& area, int index, int state) const;
    void glyphAt(Bitmap32& target, int x, int y, const TsMaskData* mask, int state) const {
        if (mask)
            paintGlyphMask(target, x, y, mask, state);
    }
    // A glyph centred in `area`.
    void glyphIn(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state) const {
        if (mask)
            paintGlyphMask(target, area.Left + (area.width() - mask->Width) / 2,
                           area.Top + (area.height() - mask->Height) / 2, mask, state);
    }
    // Glyphs side by side from `x`, centred on the area's height; returns the x after them.
    int glyphRow(Bitmap32& target, int x, const MaskRect& area,
                 const std::vector<const TsMaskData*>& glyphs, int state) const {
        for (const TsMaskData* mask : glyphs) {
            if (!mask)
                continue;
            glyphAt(target, x, area.Top + (area.height() - mask->Height) / 2, mask, state);
            x += mask->Width + s(6);
        }
        return x;
    }
    int glyphRowWidth(const std::vector<const TsMaskData*>& glyphs) const {
        int w = 0;
        for (const TsMaskData* mask : glyphs)
            if (mask)
                w += (w ? s(6) : 0) + mask->Width;
        return w;
    }
    int glyphRowHeight(const std::vector<const TsMaskData*>& glyphs) const {
        int h = 0;
        for (const TsMaskData* mask : glyphs)
            if (mask)
                h = std::max(h, mask->Height);
        return h;
    }

    int scrollWidth() const { return m_data.ScrollsWidth > 0 ? m_data.ScrollsWidth : s(16); }
    bool scrollArrows() const { return m_data.ScrollArrows != 0; }

    // The title buttons of a form from the right edge of `title`, in `state`.
    void titleButtons(Bitmap32& target, const MaskRect& title,
                      const std::vector<const TsMaskData*>& buttons, int state) const {
        int x = title.Right - m_data.BIRightMargin;
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            const TsMaskData* mask = *it;
            if (!mask)
                continue;
            x -= mask->Width;
            const int y = m_skin.biVAlign ? title.Top + m_data.BITopMargin
                                          : title.Top + (title.height() - mask->Height) / 2 +
                                                m_data.BITopMargin;
            glyphAt(target, x, y, mask, state);
            x -= m_data.BISpacing;
        }
    }
    std::vector<const TsMaskData*> formButtons() const {
        return {titleGlyph(tbMin), titleGlyph(tbMax), titleGlyph(tbClose)};
    }

    const TkvSkinData& data() const { return m_data; }

private:
    const SkinPicture& m_skin;
    const TkvSkinData& m_data;
};

// The size an element of section `section` (an index into data.gd) is shown at.
void elementSize(const SkinPicture& skin, int section, int& width, int& height);

// The room an element needs around it: `minimum`, or more for a window's shadow.
int elementMargin(const SkinPicture& skin, int section, int minimum);

// Paints the element of `section` in `state` over `area`: the section itself and, for
// composite controls (check boxes, scroll bars, combo boxes, up-down buttons, track bars,
// switches, titles, windows), their other parts and glyphs.
void paintElement(Bitmap32& target, const MaskRect& area, const SkinPicture& skin, int section, int state);

} // namespace skin_format
