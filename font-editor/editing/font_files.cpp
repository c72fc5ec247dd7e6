#include "font-editor/editing/font_files.h"

#include <memory>
#include <string>

#include "font-editor/model/bdf_font.h"
#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/font_file_kind.h"
#include "font-editor/model/gfx_header_writer.h"

namespace font_editor::editing {

bool FontFiles::isHeaderName(const std::filesystem::path& file) { return model::isHeaderFileName(file); }

std::string FontFiles::notAHeaderName(const std::filesystem::path& file) {
    return "\"" + file.string() + "\" was not saved: a GFX font is saved as a header, and a header opens again "
           "only under a name ending in .h (or .H). Only a classic font may take any other name.";
}

model::ReadResult FontFiles::open(const std::filesystem::path& file) {
    // The reader fills a copy; the font in memory stays as it was when it fails.
    auto fresh = std::make_unique<model::FontStore>(m_store);
    model::ReadResult result = model::readFontFile(*fresh, file, m_texts);
    if (!result.ok) {
        if (result.errorText.find(file.string()) == std::string::npos)
            result.errorText = file.filename().string() + ": " + result.errorText;
        return result;
    }
    m_store = *fresh;
    return result;
}

model::WriteResult FontFiles::save(const std::filesystem::path& file) {
    // A BDF name opens as a BDF font again, whatever font it holds.
    if (model::isBdfFileName(file)) {
        m_store.pack(m_store.currentGlyph);
        model::WriteResult written = model::writeBdfFile(m_store, file);
        if (written.ok() && m_store.kind == model::FontKind::Classic)
            m_store.kind = model::FontKind::Header;
        return written;
    }
    // Opening goes by the name: a header under another name would open as a garbage
    // classic font, so it is not written at all.
    if (m_store.kind != model::FontKind::Classic && !isHeaderName(file))
        return {notAHeaderName(file), {}};
    m_store.pack(m_store.currentGlyph);
    // The name decides for a classic font: what is written under a header name must be
    // a header.
    if (m_store.kind == model::FontKind::Classic && !isHeaderName(file)) {
        model::convertClassicFont(m_store);
        return model::writeClassicFile(m_store.classicFileTable, file);
    }
    model::WriteResult written = model::writeGfxHeaderFile(m_store, file);
    if (written.ok() && m_store.kind == model::FontKind::Classic)
        m_store.kind = model::FontKind::Header; // from now on it is that header
    return written;
}

} // namespace font_editor::editing
