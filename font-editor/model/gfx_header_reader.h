#pragma once
// Reads a C header in the GFX font layout (Bitmaps[], Glyphs[], one GFXfont) into the store.

#include <filesystem>
#include <string_view>

#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"
#include "font-editor/model/read_result.h"

namespace font_editor::model {

// Most bitmap bytes a header may hold: 256 glyphs of 100 x 100, what the writer can produce.
inline constexpr int kMaxHeaderBitmapBytes = kGlyphCount * byteCount(kMaxGlyphSide, kMaxGlyphSide);

// On success sets name, first, last and yAdvance, the glyphs of the range, ascent,
// descent and the current glyph. On failure the store is untouched.
ReadResult readGfxHeader(FontStore& store, std::string_view text, const LanguageTexts& texts);
ReadResult readGfxHeaderFile(FontStore& store, const std::filesystem::path& file,
                             const LanguageTexts& texts);

} // namespace font_editor::model
