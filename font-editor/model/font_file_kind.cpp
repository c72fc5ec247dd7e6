/*
 * Chooses a reader for a font file from its name alone and, for headers and classic files, records
 * the kind of font read on success.
 */
#include "font-editor/model/font_file_kind.h"

#include <string>

#include "font-editor/model/bdf_font.h"
#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/gfx_header_reader.h"

namespace font_editor::model {

bool isHeaderFileName(const std::filesystem::path& file) {
    // Headers are named .h or .H alike; either must not fall to the classic reader.
    const std::string name = file.filename().string();
    return name.size() >= 2 && (name.ends_with(".h") || name.ends_with(".H"));
}

ReadResult readFontFile(FontStore& store, const std::filesystem::path& file, const LanguageTexts& texts) {
    // Any name that is neither BDF nor header, including one without an extension, goes to the
    // classic reader below.
    if (isBdfFileName(file))
        return readBdfFile(store, file);
    if (isHeaderFileName(file)) {
        ReadResult result = readGfxHeaderFile(store, file, texts);
        if (result.ok)
            store.kind = FontKind::Header;
        return result;
    }
    // Read into the store's own table; readClassicTable changes it only on success, and the glyphs
    // are built from it only then.
    ReadResult result = readClassicFile(file, store.classicFileTable, texts);
    if (result.ok)
        openClassicFont(store, file.filename().string());
    return result;
}

} // namespace font_editor::model
