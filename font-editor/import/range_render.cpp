/*
 * Renders each code of a range through FreeType into one shared 1-bit image, cuts it to its ink
 * box and packs it into the store's glyph record. RangeRenderer::open finds the face file (an
 * installed family or a given file), and fromFace sizes it, picks the charmap and decides on
 * synthetic bold and slant; render can run only on the renderer this returns. For each code,
 * Impl::draw inks the image, findInk bounds the ink inside the drawn region, pack writes the bits
 * and clear restores paper before the next code. After the loop the most common ink bottom sets
 * the baseline, from which every glyph's yOffset and the store's ascent, descent and yAdvance
 * follow.
 */
#include "font-editor/import/range_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/font_faces.h"
#include "font-editor/import/installed_fonts.h"

namespace font_editor::import {
namespace {

// Bytes of a row of the 1-bit render image (150 pixels).
constexpr int kPitch = 20;
// The glyph editor's limit; a larger ink box keeps its top-left part.
constexpr int kMaxSide = model::kMaxGlyphSide;
// The slant of a synthetic italic bitmap glyph, as FreeType slants outlines (about 12 degrees).
constexpr double kSlant = 0.2126;

// A rectangle of the render image, right and bottom exclusive.
struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    Region clipped() const {
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, kRenderSide),
                std::min(y1, kRenderSide)};
    }
};

// The smallest rectangle holding a glyph's ink, right and bottom exclusive.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool ink = false;
};

// FreeType positions are 26.6 fixed point and the shift is arithmetic, so it floors: -70 (about
// -1.09 pixels) gives -2, while ceilPixels(-70) gives (-7) >> 6 = -1.
int floorPixels(FT_Pos v) {
    return static_cast<int>(v >> 6);
}
int ceilPixels(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

// Appends bit runs to a glyph's bits, most significant bit first, rows not padded.
class BitWriter {
public:
    // The caller provides `out` with room for every bit written; nothing here checks its size.
    explicit BitWriter(std::uint8_t* out) : m_out(out) {}
    // `run` holds `count` (1..56) bits in its high end; the rest of it is 0.
    void put(std::uint64_t run, int count) {
        // m_bits stays below 8 between calls, so a run of at most 56 bits shifted right by up to 7
        // still fits in the 64-bit accumulator; whole bytes leave from its top.
        m_acc |= run >> m_bits;
        m_bits += count;
        while (m_bits >= 8) {
            m_out[m_size++] = static_cast<std::uint8_t>(m_acc >> 56);
            m_acc <<= 8;
            m_bits -= 8;
        }
    }
    // Pads the last partial byte with zero bits; e.g. a 10 x 2 box is 20 bits, written as 2 full
    // bytes plus a padded third, so 3 is returned.
    int finish() {
        if (m_bits > 0)
            m_out[m_size++] = static_cast<std::uint8_t>(m_acc >> 56);
        m_acc = 0;
        m_bits = 0;
        return m_size;
    }

private:
    std::uint8_t* m_out;
    std::uint64_t m_acc = 0;
    int m_bits = 0;
    int m_size = 0;
};

// Eight bytes from `p` as one number, the first byte highest.
std::uint64_t loadBigEndian(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    // Swapping on little-endian hosts makes the first image byte the top eight bits, matching the
    // image's leftmost-pixel-highest order.
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

} // namespace

// The open face, the character table and the 1-bit render image with its drawing steps.
struct RangeRenderer::Impl {
    std::unique_ptr<FontFace> face;
    FT_Library library = nullptr;
    const CodeCharacters* characters = nullptr;
    // Asks for hinting aimed at 1-bit output and for 1-bit glyph bitmaps, which blit reads bit by
    // bit.
    FT_Int32 loadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    // The baseline's row in the image: the ceiling of the chosen size's ascender in pixels, set by
    // fromFace.
    int ascender = 0;
    // Set only when the settings ask for bold or italic and the face itself is not; draw applies
    // them to outlines and blit to bitmap glyphs.
    bool bolden = false;
    bool slant = false;
    // The render image, one bit a pixel, most significant bit leftmost; kept all paper
    // between glyphs by clearing only what a glyph drew.
    // Eight spare bytes let the packing read whole words at the last row's end.
    alignas(16) std::array<std::uint8_t, kRenderSide * kPitch + 8> image{};
    // Describes `image` to FreeType so that FT_Outline_Get_Bitmap draws straight into it; filled
    // in by the constructor.
    FT_Bitmap target{};

    Impl() {
        target.rows = kRenderSide;
        target.width = kRenderSide;
        target.pitch = kPitch;
        target.buffer = image.data();
        target.num_grays = 2;
        target.pixel_mode = FT_PIXEL_MODE_MONO;
    }

    // Pixels outside the 150 x 150 image are dropped, which is how blit clips sheared or
    // overstruck rows.
    void setPixel(int x, int y) {
        if (x >= 0 && x < kRenderSide && y >= 0 && y < kRenderSide)
            image[static_cast<std::size_t>(y * kPitch + (x >> 3))] |=
                static_cast<std::uint8_t>(0x80 >> (x & 7));
    }

    // Loads a glyph and, when `drawInk`, draws it with its cell's top-left at (10, 0).
    // Gives the part of the image it may have inked and its advance width.
    Region draw(FT_UInt glyphIndex, bool drawInk, int& advance) {
        FT_Face ft = face->handle();
        advance = 0;
        if (FT_Load_Glyph(ft, glyphIndex, loadFlags) != 0)
            return {};
        FT_GlyphSlot slot = ft->glyph;
        const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
        if (outline && bolden)
            FT_GlyphSlot_Embolden(slot);
        if (outline && slant)
            FT_GlyphSlot_Oblique(slot);
        // Rounds the 26.6 advance to the nearest pixel (e.g. 550 gives 9); it is read after
        // emboldening and slanting, so it holds what those calls left in the slot.
        advance = std::max(0, static_cast<int>((slot->advance.x + 32) >> 6));
        if (!outline && bolden)
            ++advance; // the one-pixel overstrike of a bold bitmap glyph
        // Without ink only the advance is wanted; nothing is drawn, so the empty region means
        // nothing to clear.
        if (!drawInk)
            return {};
        if (outline) {
            FT_BBox box;
            // The control box covers every outline point and so bounds the ink; e.g. ascender 12
            // and yMax 640 (10 pixels) put the region's top at 12 - 10 - 1 = 1.
            FT_Outline_Get_CBox(&slot->outline, &box);
            // One pixel of margin: dropout control may ink a pixel beside the control box.
            const Region region =
                Region{kCellLeft + floorPixels(box.xMin) - 1, ascender - ceilPixels(box.yMax) - 1,
                       kCellLeft + ceilPixels(box.xMax) + 1, ascender - floorPixels(box.yMin) + 1}
                    .clipped();
            if (region.empty())
                return {};
            // The image's origin is its bottom-left corner; the baseline lies `ascender` rows down.
            FT_Outline_Translate(&slot->outline, kCellLeft * 64,
                                 static_cast<FT_Pos>(kRenderSide - ascender) * 64);
            // Draws into the shared image; the returned region is what render later clears, so it
            // must cover every pixel this call can set.
            FT_Outline_Get_Bitmap(library, &slot->outline, &target);
            return region;
        }
        // FreeType's emboldening and slanting above ran only on outlines; blit overstrikes and
        // shears bitmap glyphs by hand.
        if (slot->format == FT_GLYPH_FORMAT_BITMAP)
            return blit(slot);
        return {};
    }

    // Copies a bitmap glyph (a raster face's strike, an embedded bitmap) into the image.
    Region blit(FT_GlyphSlot slot) {
        const FT_Bitmap& b = slot->bitmap;
        const int rows = static_cast<int>(b.rows);
        const int width = static_cast<int>(b.width);
        if (rows == 0 || width == 0 || !b.buffer)
            return {};
        const int left = kCellLeft + slot->bitmap_left;
        const int top = ascender - slot->bitmap_top;
        // Shifts row y right by the slant times its height above the baseline row (ascender - 1),
        // rounded; e.g. ascender 12 and y 2 give round(9 x 0.2126) = 2, and rows below the
        // baseline shift left.
        auto shear = [&](int y) {
            return slant ? static_cast<int>(std::floor((ascender - 1 - y) * kSlant + 0.5)) : 0;
        };
        // A negative pitch means the buffer holds the bottom row first, so row sy is then read
        // from the far end.
        const int step = std::abs(b.pitch);
        for (int sy = 0; sy < rows; ++sy) {
            const int y = top + sy;
            if (y < 0 || y >= kRenderSide)
                continue;
            const std::uint8_t* row =
                b.pitch >= 0 ? b.buffer + sy * step : b.buffer + (rows - 1 - sy) * step;
            const int x0 = left + shear(y);
            for (int sx = 0; sx < width; ++sx) {
                bool ink = false;
                // Only mono and 8-bit gray bitmaps draw; gray counts as ink from 128 up, and any
                // other pixel mode leaves the glyph blank.
                if (b.pixel_mode == FT_PIXEL_MODE_MONO)
                    ink = (row[sx >> 3] >> (7 - (sx & 7))) & 1;
                else if (b.pixel_mode == FT_PIXEL_MODE_GRAY)
                    ink = row[sx] >= 128;
                if (!ink)
                    continue;
                setPixel(x0 + sx, y);
                if (bolden)
                    setPixel(x0 + sx + 1, y);
            }
        }
        // The shear changes monotonically with y, so its values at the first and last rows bound
        // every row's shift; the bold overstrike adds one column on the right.
        const int shearTop = shear(top);
        const int shearBottom = shear(top + rows - 1);
        return Region{left + std::min(shearTop, shearBottom), top,
                      left + width + std::max(shearTop, shearBottom) + (bolden ? 1 : 0), top + rows}
            .clipped();
    }

    // Gives the tight box of set pixels inside `r`, or ink false when there are none; it reads
    // whole bytes that may reach past `r`, so it relies on the image being paper outside what the
    // current glyph drew.
    InkBox findInk(const Region& r) const {
        InkBox box;
        const int b0 = r.x0 >> 3;
        const int b1 = (r.x1 - 1) >> 3;
        std::array<std::uint8_t, kPitch> cols{};
        int top = -1;
        int bottom = -1;
        // Each row's bytes are OR-ed into `any` for the vertical extent and into `cols`, a
        // per-byte column mask, for the horizontal one.
        for (int y = r.y0; y < r.y1; ++y) {
            const std::uint8_t* row = image.data() + y * kPitch;
            std::uint8_t any = 0;
            for (int b = b0; b <= b1; ++b) {
                any |= row[b];
                cols[static_cast<std::size_t>(b)] |= row[b];
            }
            if (any) {
                if (top < 0)
                    top = y;
                bottom = y + 1;
            }
        }
        if (top < 0)
            return box;
        // Both scans end within b0..b1 because ink was found, so at least one of those column
        // bytes is nonzero.
        int first = b0;
        while (cols[static_cast<std::size_t>(first)] == 0)
            ++first;
        int last = b1;
        while (cols[static_cast<std::size_t>(last)] == 0)
            --last;
        // The first set bit of the leftmost inked byte and the last of the rightmost; e.g. 0x18 at
        // byte 2 gives left 16 + 3 = 19, and 0x30 at byte 3 gives right 24 + 8 - 4 = 28.
        box.left = 8 * first + std::countl_zero(cols[static_cast<std::size_t>(first)]);
        box.right = 8 * last + 8 - std::countr_zero(cols[static_cast<std::size_t>(last)]);
        box.top = top;
        box.bottom = bottom;
        box.ink = true;
        return box;
    }

    // The box's pixels row after row into `bits`; gives the number of bytes written.
    int pack(const InkBox& box, std::uint8_t* bits) const {
        BitWriter writer(bits);
        const int width = box.right - box.left;
        for (int y = box.top; y < box.bottom; ++y) {
            const std::uint8_t* row = image.data() + y * kPitch;
            // Takes up to 56 pixels a step: the 8-byte load from the byte holding x, shifted left
            // by x & 7 (at most 7), puts pixel x in the top bit and leaves at least 57 valid bits,
            // of which the mask keeps the top n; e.g. x 19 loads from byte 2 and shifts by 3.
            for (int x = box.left, remaining = width; remaining > 0;) {
                const int n = std::min(56, remaining);
                const std::uint64_t run =
                    (loadBigEndian(row + (x >> 3)) << (x & 7)) & (~std::uint64_t{0} << (64 - n));
                writer.put(run, n);
                x += n;
                remaining -= n;
            }
        }
        return writer.finish();
    }

    // Zeroes whole bytes, so pixels just beside the region are cleared as well; they are paper
    // already, since only the current glyph drew.
    void clear(const Region& r) {
        const int b0 = r.x0 >> 3;
        const int b1 = (r.x1 - 1) >> 3;
        for (int y = r.y0; y < r.y1; ++y)
            std::memset(image.data() + y * kPitch + b0, 0, static_cast<std::size_t>(b1 - b0 + 1));
    }
};

// A size FreeType refuses counts as far too tall (1 << 20), so the walk steps past it.
int fitPixelSize(FT_FaceRec_* face, int lineHeight) {
    auto heightAt = [&](int pixels) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
            return 1 << 20;
        return ceilPixels(face->size->metrics.ascender) - floorPixels(face->size->metrics.descender);
    };
    // The line height grows with the em but not by one pixel a step: walk from a guess.
    int pixels = std::max(1, lineHeight);
    // Walks down from an em equal to the line height while the line is too tall, then up, bounded
    // at four times the line height, while the next em still fits; e.g. for 16 rows, if em 16
    // gives 19 and em 13 gives 16, it stops at 13 unless em 14 also gives 16.
    while (pixels > 1 && heightAt(pixels) > lineHeight)
        --pixels;
    while (pixels < 4 * std::max(1, lineHeight) && heightAt(pixels + 1) <= lineHeight)
        ++pixels;
    // The last probe may have set pixels + 1, so the face is set back to the chosen size.
    heightAt(pixels);
    return pixels;
}

// Counts each code's bottom over first..last clamped to 0..255; value 0 is skipped, and the strict
// > keeps the smaller value on ties, e.g. bottoms 12, 12, 15, 15 give 12.
int baselineBottom(const BottomTable& bottoms, int first, int last) {
    std::array<int, 256> counts{};
    for (int c = std::max(first, 0); c <= std::min(last, 255); ++c)
        ++counts[bottoms[static_cast<std::size_t>(c)]];
    int best = 0;
    int bestCount = 0;
    for (int value = 1; value < 256; ++value) {
        if (counts[static_cast<std::size_t>(value)] > bestCount) {
            best = value;
            bestCount = counts[static_cast<std::size_t>(value)];
        }
    }
    return best;
}

RangeRenderer::RangeRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
RangeRenderer::~RangeRenderer() = default;

std::unique_ptr<RangeRenderer> RangeRenderer::open(const FontSource& source,
                                                   const ImportSettings& settings, double dpiY,
                                                   std::string* error) {
    auto failWith = [&](const std::string& text) {
        if (error)
            *error = text;
        return std::unique_ptr<RangeRenderer>();
    };
    std::filesystem::path file = source.file;
    int index = 0;
    bool bold = false;
    bool italic = false;
    // An empty file means an installed family: the pixel size is worked out first because
    // chooseFace uses it to pick among the family's faces.
    if (file.empty()) {
        const int pixels = settings.pixelHeight > 0
                               ? settings.pixelHeight
                               : std::max(1, pixelsFromPoints(std::max(1, settings.size), dpiY > 0 ? dpiY : kDefaultDpi));
        const std::vector<InstalledFace> faces = familyFaces(source.family);
        const InstalledFace* chosen = chooseFace(faces, settings.style, pixels);
        if (!chosen)
            return failWith("The font family \"" + source.family + "\" is not installed.");
        file = chosen->file;
        index = chosen->index;
        // For an installed face the style comes from the family listing; for a given file it comes
        // from the opened face below.
        bold = chosen->bold();
        italic = chosen->italic();
    }
    std::string reason;
    std::unique_ptr<FontFace> face = FontFace::open(file, index, &reason);
    if (!face)
        return failWith("Cannot read \"" + file.string() + "\": " + reason);
    if (!source.file.empty()) {
        bold = face->bold();
        italic = face->italic();
    }
    return fromFace(std::move(face), file, bold, italic, settings, dpiY, error);
}

std::unique_ptr<RangeRenderer> RangeRenderer::open(std::unique_ptr<FontFace> face, const std::filesystem::path& file,
                                                   const ImportSettings& settings, double dpiY,
                                                   std::string* error) {
    const bool bold = face->bold();
    const bool italic = face->italic();
    return fromFace(std::move(face), file, bold, italic, settings, dpiY, error);
}

std::unique_ptr<RangeRenderer> RangeRenderer::fromFace(std::unique_ptr<FontFace> face,
                                                       const std::filesystem::path& file, bool bold,
                                                       bool italic, const ImportSettings& settings,
                                                       double dpiY, std::string* error) {
    auto failWith = [&](const std::string& text) {
        if (error)
            *error = text;
        return std::unique_ptr<RangeRenderer>();
    };
    // The negated test also replaces NaN, which a plain dpiY <= 0 test would let through.
    if (!(dpiY > 0))
        dpiY = kDefaultDpi;
    int pixels = settings.pixelHeight > 0 ? settings.pixelHeight
                                          : std::max(1, pixelsFromPoints(std::max(1, settings.size), dpiY));
    auto impl = std::make_unique<Impl>();
    impl->face = std::move(face);
    FT_Face ft = impl->face->handle();
    // A scalable face is sized either to fit a line height in pixels or to an em of `pixels`; the
    // first path can set `pixels` below the asked height.
    if (FT_IS_SCALABLE(ft)) {
        if (settings.pixelHeight > 0)
            pixels = fitPixelSize(ft, settings.pixelHeight);
        else if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels)) != 0)
            return failWith("Cannot size \"" + file.string() + "\" to " + std::to_string(pixels) +
                            " pixels.");
    } else {
        // A bitmap face draws only its strikes: the one nearest the wanted size (its
        // height, when a line height in pixels is asked for).
        int best = -1;
        // Picks the strike whose height (or y_ppem, a 26.6 value, in pixels) is nearest; the
        // strict < keeps the earlier strike on ties, and a face with no strikes fails.
        for (int i = 0; i < ft->num_fixed_sizes; ++i) {
            const auto miss = [&](int k) {
                const FT_Bitmap_Size& strike = ft->available_sizes[k];
                return settings.pixelHeight > 0
                           ? std::abs(static_cast<double>(strike.height) - pixels)
                           : std::abs(static_cast<double>(strike.y_ppem) / 64.0 - pixels);
            };
            if (best < 0 || miss(i) < miss(best))
                best = i;
        }
        if (best < 0 || FT_Select_Size(ft, best) != 0)
            return failWith("The font \"" + file.string() + "\" has no size to draw with.");
    }
    // The symbol map is used only when the settings ask for it and the face has one; the result of
    // FT_Select_Charmap is not checked.
    const bool symbol = settings.charset == kSymbolCharSet && impl->face->hasSymbolCharmap();
    if (symbol)
        FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL);
    else
        FT_Select_Charmap(ft, FT_ENCODING_UNICODE); // a face without one keeps its own map
    impl->characters = &codeCharacters(settings.charset, symbol, settings.upper);
    impl->library = threadFreeTypeLibrary();
    // Read after sizing, so the ascender and the cell height match the chosen size or strike.
    impl->ascender = ceilPixels(ft->size->metrics.ascender);
    // Synthetic style is added only when asked for and the face lacks it, so a bold face is not
    // emboldened again.
    impl->bolden = settings.style.bold && !bold;
    impl->slant = settings.style.italic && !italic;

    // The constructor is private, hence new rather than make_unique.
    std::unique_ptr<RangeRenderer> renderer(new RangeRenderer(std::move(impl)));
    renderer->m_pixelSize = pixels;
    renderer->m_ascender = renderer->m_impl->ascender;
    renderer->m_cellHeight = renderer->m_ascender - floorPixels(ft->size->metrics.descender);
    renderer->m_boldenOutlines = renderer->m_impl->bolden;
    renderer->m_slant = renderer->m_impl->slant;
    renderer->m_faceFile = file;
    return renderer;
}

std::vector<int> RangeRenderer::render(model::FontStore& store, int first, int last,
                                       const CodeSet* only) {
    // Out-of-range arguments are clamped, so a last below first collapses to the single code
    // first.
    first = std::clamp(first, 0, 255);
    last = std::clamp(last, first, 255);
    Impl& impl = *m_impl;
    FT_Face ft = impl.face->handle();
    // Each drawn code's ink bottom (exclusive); codes left out by `only` keep 0 and so take no
    // part in the baseline vote.
    BottomTable bottoms{};
    // Start at the extremes so that the first drawn code sets both.
    int highestTop = kRenderSide;
    int lowestBottom = 0;
    std::vector<int> clipped;
    for (int c = first; c <= last; ++c) {
        if (only && !only->test(static_cast<std::size_t>(c))) {
            // Left out: no bytes on the device, and no say in the font's lines.
            store.glyphs[static_cast<std::size_t>(c)] = model::GlyphRecord{};
            continue;
        }
        // The charset's table maps the code to the character looked up in the selected charmap.
        const char32_t character = (*impl.characters)[static_cast<std::size_t>(c)];
        const FT_UInt index = FT_Get_Char_Index(ft, character);
        int advance = 0;
        // A character the face lacks draws nothing (not the face's missing-glyph box).
        const Region drawn = impl.draw(index, index != 0, advance);
        InkBox box = drawn.empty() ? InkBox{} : impl.findInk(drawn);
        model::GlyphRecord& glyph = store.glyphs[static_cast<std::size_t>(c)];
        int used = 0;
        if (box.ink) {
            // Clipping keeps the top-left kMaxSide x kMaxSide pixels; e.g. a 120 x 90 box becomes
            // 100 x 90 and its code is reported.
            if (box.right - box.left > kMaxSide || box.bottom - box.top > kMaxSide)
                clipped.push_back(c);
            box.right = std::min(box.right, box.left + kMaxSide);
            box.bottom = std::min(box.bottom, box.top + kMaxSide);
            used = impl.pack(box, glyph.bits.data());
        } else {
            // A blank glyph gets zero height at half the cell height and a width equal to its
            // advance (at most 100), with no bits.
            box.left = kCellLeft;
            box.right = kCellLeft + std::min(advance, kMaxSide);
            box.top = box.bottom = m_cellHeight / 2;
        }
        // Clearing after packing restores the paper that findInk and the next draw rely on.
        if (!drawn.empty())
            impl.clear(drawn);
        // Bytes past the packed bits are zeroed so nothing from the record's earlier glyph
        // remains.
        std::fill(glyph.bits.begin() + used, glyph.bits.end(), std::uint8_t{0});
        glyph.width = static_cast<std::uint8_t>(box.right - box.left);
        glyph.height = static_cast<std::uint8_t>(box.bottom - box.top);
        glyph.xAdvance = static_cast<std::uint8_t>(std::min(advance, 255));
        // Offsets are still image positions here; the loop below rebases yOffset on the baseline.
        glyph.xOffset = box.left - kCellLeft;
        glyph.yOffset = box.top;
        // Blank glyphs count too, with both top and bottom at half the cell height.
        highestTop = std::min(highestTop, box.top);
        lowestBottom = std::max(lowestBottom, box.bottom);
        bottoms[static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::clamp(box.bottom, 0, 255));
    }
    const int baseline = baselineBottom(bottoms, first, last);
    // Subtracting highestTop + ascent, which is baseline - 1, from each yOffset puts the last row
    // above the baseline at 0; e.g. baseline 20 and highestTop 3 give ascent 16, a glyph top at
    // row 5 gets -14, and a glyph ending at row 20 has yOffset + height = 1.
    const int ascent = baseline - highestTop - 1;
    for (int c = first; c <= last; ++c)
        if (!only || only->test(static_cast<std::size_t>(c)))
            store.glyphs[static_cast<std::size_t>(c)].yOffset -= highestTop + ascent;
    // ascent + descent equals lowestBottom - highestTop, the full ink span, e.g. 24 - 3 = 21,
    // which becomes yAdvance.
    const int descent = lowestBottom - ascent - highestTop;
    store.ascent = ascent;
    store.descent = descent;
    store.font.yAdvance = static_cast<std::uint8_t>(ascent + descent);
    store.currentGlyph = static_cast<std::uint8_t>(first);
    return clipped;
}

RenderResult renderRange(model::FontStore& store, const FontSource& source,
                         const ImportSettings& settings, int first, int last, double dpiY) {
    RenderResult result;
    // The range is checked before any face is opened, so a bad range or a failed open leaves the
    // store untouched.
    if (first < 0 || last > 255 || first > last) {
        result.error = "The range " + std::to_string(first) + ".." + std::to_string(last) +
                       " is not within 0..255.";
        return result;
    }
    auto renderer = RangeRenderer::open(source, settings, dpiY, &result.error);
    if (!renderer)
        return result;
    result.clipped = renderer->render(store, first, last);
    result.ok = true;
    return result;
}

} // namespace font_editor::import
