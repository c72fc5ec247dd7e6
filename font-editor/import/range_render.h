#pragma once
// The range rendering: every code of a range drawn with FreeType, cut to its ink box and
// stored as that code's glyph record; the font's baseline, ascent and descent follow.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "font-editor/import/import_session.h"
#include "font-editor/model/font_store.h"

struct FT_FaceRec_;

namespace font_editor::import {

class FontFace;

// Where the glyphs come from: an installed family, or a font file loaded directly.
struct FontSource {
    std::string family; // used when `file` is empty
    std::filesystem::path file;

    static FontSource installed(std::string family) { return {std::move(family), {}}; }
    static FontSource fontFile(std::filesystem::path file) { return {{}, std::move(file)}; }
};

inline constexpr int kRenderSide = 150; // the render image is kRenderSide x kRenderSide
inline constexpr int kCellLeft = 10;    // the character cell's left edge in the image
inline constexpr double kDefaultDpi = 96.0;

using BottomTable = std::array<std::uint8_t, 256>;

// The exclusive bottom row shared by most glyphs of first..last: the most frequent
// nonzero entry, the smaller one on ties; 0 when every entry is 0.
int baselineBottom(const BottomTable& bottoms, int first, int last);

// One open face at one size, with the scratch it draws into.
// Limits: ink outside the 150 x 150 render image is lost; an ink box wider or higher than
// the glyph editor's 100 pixels keeps its top-left 100 x 100 pixels (so at most 1250 bytes,
// within a record's 1251), and its bottom row then counts for the baseline; a glyph
// without ink is at most 100 wide; an advance above 255 is stored as 255. A character
// the face lacks draws no ink and advances by the face's missing-glyph width.
class RangeRenderer {
public:
    // Opens the face the settings name (face, size, style, character set) at the screen's
    // vertical pixels per inch. Nullptr, with the reason in `error`, when there is no such
    // family or the file cannot be read. An installed family is rendered with its face
    // closest to the style; bold and italic a face lacks are made by FreeType.
    static std::unique_ptr<RangeRenderer>
    open(const FontSource& source, const ImportSettings& settings, double dpiY, std::string* error);
    // The same with a face already opened from `file` (not null), whose own style counts
    // as the face's: the font file is read once.
    static std::unique_ptr<RangeRenderer> open(std::unique_ptr<FontFace> face, const std::filesystem::path& file,
                                               const ImportSettings& settings, double dpiY, std::string* error);
    ~RangeRenderer();
    RangeRenderer(const RangeRenderer&) = delete;
    RangeRenderer& operator=(const RangeRenderer&) = delete;

    // Fills the glyph records first..last (0 <= first <= last <= 255) and sets the store's
    // yAdvance, ascent, descent and current glyph (first). Other records stay as they are.
    // With `only`, a code of the range outside it becomes a disabled glyph (no bits, all
    // metrics 0) that plays no part in the baseline, ascent and descent.
    // Gives the codes whose ink box was cut to 100 x 100, ascending.
    std::vector<int> render(model::FontStore& store, int first, int last,
                            const CodeSet* only = nullptr);

    int pixelSize() const { return m_pixelSize; }
    int ascender() const { return m_ascender; }     // the baseline's row in the image
    int cellHeight() const { return m_cellHeight; } // ascender + descender
    std::filesystem::path faceFile() const { return m_faceFile; }
    bool syntheticBold() const { return m_boldenOutlines; }
    bool syntheticItalic() const { return m_slant; }

private:
    struct Impl;
    explicit RangeRenderer(std::unique_ptr<Impl> impl);
    static std::unique_ptr<RangeRenderer> fromFace(std::unique_ptr<FontFace> face, const std::filesystem::path& file,
                                                   bool bold, bool italic, const ImportSettings& settings,
                                                   double dpiY, std::string* error);

    std::unique_ptr<Impl> m_impl;
    int m_pixelSize = 0;
    int m_ascender = 0;
    int m_cellHeight = 0;
    bool m_boldenOutlines = false;
    bool m_slant = false;
    std::filesystem::path m_faceFile;
};

// The pixel size (em) of a scalable face whose line height (ceiling of the ascender plus
// the floor of the descender's depth) is at most `lineHeight` pixels, the largest such; 1
// when even that is higher. Leaves the face at that size.
int fitPixelSize(FT_FaceRec_* face, int lineHeight);

// Whether a range rendering ran, and why not.
struct RenderResult {
    bool ok = false;
    std::string error;
    std::vector<int> clipped; // the codes cut to 100 x 100, ascending
};

// Opens the face and renders first..last into the store; when the face cannot be had the
// store is not touched and the reason is returned.
RenderResult renderRange(model::FontStore& store, const FontSource& source,
                         const ImportSettings& settings, int first, int last,
                         double dpiY = kDefaultDpi);

} // namespace font_editor::import
