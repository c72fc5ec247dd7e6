#pragma once
// Which reader opens a font file and which writer saves the font, without widgets.

#include <filesystem>
#include <string>

#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"
#include "font-editor/model/read_result.h"

namespace font_editor::editing {

class FontFiles {
public:
    FontFiles(model::FontStore& store, const model::LanguageTexts& texts)
        : m_store(store), m_texts(texts) {}

    // A name ending in ".h" or ".H" goes to the GFX header reader, anything else to the
    // classic reader. The store changes only on success; a failure's text names the file.
    model::ReadResult open(const std::filesystem::path& file);

    // Packs the shown glyph, then writes a GFX header, except under a name ending in .bdf,
    // which gets a BDF font whatever the font's kind, and a classic font under a name
    // that is not a header name: that stays a classic file. A classic font written as a
    // header becomes a header font. Any other font (header, imported, picture) is written
    // only under a header name; another name is refused with notAHeaderName's text and
    // nothing is written.
    model::WriteResult save(const std::filesystem::path& file);

    static bool isHeaderName(const std::filesystem::path& file);
    // Why a font that is not classic cannot be saved as `file`: names the file and the
    // suffixes that are accepted.
    static std::string notAHeaderName(const std::filesystem::path& file);

private:
    model::FontStore& m_store;
    const model::LanguageTexts& m_texts;
};

} // namespace font_editor::editing
