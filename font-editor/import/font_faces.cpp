/*
 * Opens faces of font files through a FreeType library kept per thread and reads what the import
 * dialogs show: a readable full name, style flags, fixed bitmap sizes and the character sets the
 * face announces. FontFace::open first probes the file with the C library so a missing file
 * reports the system's reason, then hands the face handle to a FontFace that frees it on
 * destruction. A FontFace belongs to the thread whose library opened it.
 */
#include "font-editor/import/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/utf8.h"
#include "font-editor/import/char_sets.h"
#include "font-editor/import/installed_fonts.h"

namespace font_editor::import {
namespace {

// The FreeType library of one thread, closed when the thread ends.
struct ThreadLibrary {
    FT_Library library = nullptr;
    // A failed start leaves the library null; every open on this thread then fails with "FreeType
    // cannot start".
    ThreadLibrary() {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~ThreadLibrary() {
        if (library)
            FT_Done_FreeType(library);
    }
};

using common::appendUtf8;

std::string fromUtf16BigEndian(const FT_Byte* text, FT_UInt length) {
    std::string out;
    // Reads big-endian 16-bit units and drops an odd final byte. A high surrogate followed by a
    // low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    for (FT_UInt i = 0; i + 1 < length; i += 2) {
        char32_t c = static_cast<char32_t>((text[i] << 8) | text[i + 1]);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
            const char32_t low = static_cast<char32_t>((text[i + 2] << 8) | text[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

// Macintosh Roman names outside ASCII are rare; they keep their ASCII letters only.
std::string fromMacRoman(const FT_Byte* text, FT_UInt length) {
    std::string out;
    for (FT_UInt i = 0; i < length; ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

std::string freeTypeReason(FT_Error error) {
    switch (error) {
    case FT_Err_Unknown_File_Format:
        return "not a font file";
    case FT_Err_Invalid_File_Format:
        return "damaged font file";
    case FT_Err_Invalid_Argument:
        return "no such face in the file";
    case FT_Err_Out_Of_Memory:
        return "out of memory";
    default:
        break;
    }
    return "cannot read the font (FreeType error " + std::to_string(error) + ")";
}

} // namespace

FT_LibraryRec_* threadFreeTypeLibrary() {
    // Built on the first call in each thread and closed when that thread ends.
    thread_local ThreadLibrary holder;
    return holder.library;
}

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& file, int index,
                                         std::string* error) {
    auto failWith = [&](const std::string& text) {
        if (error)
            *error = text;
        return std::unique_ptr<FontFace>();
    };
    // The system's reason for a missing or unreadable file says more than FreeType's.
    if (std::FILE* probe = std::fopen(file.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        return failWith(std::strerror(errno));
    }
    FT_Library library = threadFreeTypeLibrary();
    if (!library)
        return failWith("FreeType cannot start");
    FT_Face face = nullptr;
    if (FT_Error e = FT_New_Face(library, file.c_str(), index, &face); e != 0)
        return failWith(freeTypeReason(e));
    return std::unique_ptr<FontFace>(new FontFace(face));
}

FontFace::~FontFace() {
    if (m_face)
        FT_Done_Face(m_face);
}

std::string FontFace::familyName() const {
    return m_face->family_name ? m_face->family_name : "";
}
std::string FontFace::styleName() const {
    return m_face->style_name ? m_face->style_name : "";
}
bool FontFace::bold() const {
    return (m_face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}
bool FontFace::italic() const {
    return (m_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}
bool FontFace::scalable() const {
    return FT_IS_SCALABLE(m_face);
}

std::vector<int> FontFace::strikePoints(double dpiY) const {
    std::vector<int> points;
    if (scalable())
        return points;
    for (FT_Int i = 0; i < m_face->num_fixed_sizes; ++i)
        if (const int p = pointsFromPixels(m_face->available_sizes[i].y_ppem / 64.0, dpiY); p >= 1)
            points.push_back(p);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

bool FontFace::hasSymbolCharmap() const {
    for (FT_Int i = 0; i < m_face->num_charmaps; ++i)
        if (m_face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
            return true;
    return false;
}

std::string FontFace::fullName() const {
    // Best first: Windows English, any Windows or Unicode entry, Macintosh Roman.
    int bestRank = 0;
    std::string best;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(m_face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(m_face, i, &name) != 0 || name.name_id != TT_NAME_ID_FULL_NAME ||
            name.string_len == 0)
            continue;
        int rank = 0;
        if (name.platform_id == TT_PLATFORM_MICROSOFT &&
            name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
            rank = 4;
        else if (name.platform_id == TT_PLATFORM_MICROSOFT ||
                 name.platform_id == TT_PLATFORM_APPLE_UNICODE)
            rank = 3;
        else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN)
            rank = 2;
        // Entries of other platforms keep rank 0 and are never taken; among equal ranks the first
        // entry wins, since only a strictly better rank replaces the one held.
        if (rank <= bestRank)
            continue;
        bestRank = rank;
        // Windows and Unicode platform names are stored as UTF-16 big-endian, Macintosh Roman ones
        // as single bytes.
        best = rank >= 3 ? fromUtf16BigEndian(name.string, name.string_len)
                         : fromMacRoman(name.string, name.string_len);
    }
    // A chosen name that decodes to nothing, or no usable entry at all, falls back to family plus
    // style without "Regular": "DejaVu Sans" and "Bold" give "DejaVu Sans Bold".
    if (!best.empty())
        return best;
    std::string name = familyName();
    const std::string style = m_face->style_name ? m_face->style_name : "";
    if (!style.empty() && style != "Regular")
        name += (name.empty() ? "" : " ") + style;
    return name;
}

std::vector<std::uint8_t> FontFace::charSets() const {
    std::vector<std::uint8_t> sets;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    // FreeType marks a face without an OS/2 table with version 0xFFFF, and version 0 tables carry
    // no code page fields, so only version 1 and later are read.
    if (os2 && os2->version != 0xFFFF && os2->version >= 1)
        sets = charSetsFromCodePageBits(static_cast<std::uint32_t>(os2->ulCodePageRange1));
    const char* encoding = nullptr;
    const char* registry = nullptr;
    // The set from a bitmap font's charset properties is appended after the code page sets with no
    // repeat check; only the symbol set below is added once.
    if (FT_Get_BDF_Charset_ID(m_face, &encoding, &registry) == 0 && encoding && registry)
        if (auto set = charSetFromX11Encoding(registry, encoding))
            sets.push_back(*set);
    if (hasSymbolCharmap() && std::find(sets.begin(), sets.end(), kSymbolCharSet) == sets.end())
        sets.push_back(kSymbolCharSet);
    return sets;
}

std::string fontFileName(const std::filesystem::path& file) {
    // Only face 0 is read, and the reason for a failure is discarded, so callers just get an empty
    // name.
    auto face = FontFace::open(file, 0, nullptr);
    return face ? face->fullName() : std::string();
}

} // namespace font_editor::import
