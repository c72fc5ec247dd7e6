#pragma once
// Which reader a font file goes to: the editor and ferrow-cli open files alike.

#include <filesystem>

#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"
#include "font-editor/model/read_result.h"

namespace font_editor::model {

// A name ending in ".h" or ".H" is a GFX header, one ending in ".bdf" (either case) a BDF
// font, read as a header font; anything else a classic font file.
bool isHeaderFileName(const std::filesystem::path& file);

// Reads `file` into `store` with the reader its name asks for and sets the font kind. On
// failure `store` may be partly filled: callers read into a store of their own.
ReadResult readFontFile(FontStore& store, const std::filesystem::path& file, const LanguageTexts& texts);

} // namespace font_editor::model
