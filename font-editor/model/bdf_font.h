#pragma once
// Bitmap Distribution Format (BDF 2.1) fonts: the store written as one, and one read into
// the store, for the tools of other display libraries.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/read_result.h"

namespace font_editor::model {

// A name ending in ".bdf", in either case.
bool isBdfFileName(const std::filesystem::path& file);

// The font as BDF text: one character a code of first..last (ENCODING the code), its
// bounding box and offsets from the GFX metrics (a glyph's bottom row lies
// -(yOffset + height) rows above the baseline), DWIDTH its xAdvance, the font's yAdvance
// kept in the property GFX_Y_ADVANCE. Lines end in a line feed.
std::string bdfText(const FontStore& store);

// Writes the BDF text atomically.
WriteResult writeBdfFile(const FontStore& store, const std::filesystem::path& file,
                         common::FileSync sync = common::FileSync::ToDisk);

// Reads a BDF font: characters with an ENCODING of 0..255 become those glyphs, the range
// is the lowest to the highest of them and codes between without a character are empty;
// other characters are left out. yAdvance is GFX_Y_ADVANCE, else FONT_ASCENT +
// FONT_DESCENT, else the bounding box's height; ascent and descent come from the glyphs,
// as for a header. The name is the font's family (FAMILY_NAME, or the family field of an
// XLFD name) and pixel size, or the FONT name, made a C identifier. A glyph larger than
// 100 x 100 pixels, an advance above 255, a bitmap shorter than its box, a file without
// characters 0..255 or with damaged lines fails with the line and the reason; `store` is
// untouched then.
ReadResult readBdf(FontStore& store, std::string_view text);
ReadResult readBdfFile(FontStore& store, const std::filesystem::path& file);

} // namespace font_editor::model
