#pragma once
// Title glyphs for right-to-left layouts: the close, maximise, minimise and restore
// buttons' glyphs and their first glow images mirrored within each state's column.

namespace skin_format {

struct TkvSkinData;

// Mirrors the glyphs of the loaded title buttons (constant indexes filled) horizontally
// within each state's column, image and mask part alike. Each mirrored mask gets pixels of
// its own, so the master image and images shared with other masks stay as they are.
void MirrorTitleGlyphs(TkvSkinData& data);

} // namespace skin_format
