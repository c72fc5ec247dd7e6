/*
 * Mirrors title button glyphs horizontally for right-to-left layouts. MirrorTitleGlyphs gathers
 * the mask indexes of the four buttons' glyphs and first glows. mirrorStates then rewrites each of
 * those masks onto a bitmap of its own, with each state's column reversed.
 */
#include "skin-format/right_to_left.h"

#include <algorithm>
#include <memory>
#include <set>

#include "skin-format/skin_manager.h"

namespace skin_format {
namespace {

void mirrorStates(TsMaskData& mask) {
    const Bitmap32* source = mask.source();
    if (!source || mask.R.empty())
        return;
    const MaskRect r = mask.R.intersected({0, 0, source->width, source->height});
    if (r.empty())
        return;
    const int states = std::max<int>(1, mask.ImageCount);
    // Integer division can leave pixels over on the right, and these are copied unmirrored: width
    // 61 with 3 states gives columns of 20, and pixel 60 stays as it was.
    const int column = r.width() / states;
    Bitmap32 copy(r.width(), r.height());
    copy.hasAlpha = source->hasAlpha;
    for (int y = 0; y < r.height(); ++y) {
        const std::uint32_t* from = source->row(r.Top + y) + r.Left;
        std::uint32_t* to = copy.row(y);
        std::copy(from, from + r.width(), to);
        if (column > 1)
            for (int s = 0; s < states; ++s)
                std::reverse(to + s * column, to + (s + 1) * column);
    }
    mask.Bmp = std::make_shared<const Bitmap32>(std::move(copy));
    mask.R = {0, 0, r.width(), r.height()};
    // WL and WR are exchanged along with the pixels.
    std::swap(mask.WL, mask.WR);
}

} // namespace

void MirrorTitleGlyphs(TkvSkinData& data) {
    // A set, so a mask shared by several buttons is mirrored once; a second pass would undo the
    // first.
    std::set<int> indexes;
    for (const TkvTitleButton button : {tbClose, tbMax, tbMin, tbNorm}) {
        indexes.insert(data.TitleGlyphs[button]);
        if (!data.TitleGlows[button].empty())
            indexes.insert(data.TitleGlows[button].front());
    }
    for (const int index : indexes)
        if (index >= 0 && index < static_cast<int>(data.ma.size()))
            mirrorStates(data.ma[static_cast<std::size_t>(index)]);
}

} // namespace skin_format
