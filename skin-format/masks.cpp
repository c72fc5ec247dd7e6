/*
 * Loads the skin's mask images and finds them again by section and key. createMasks walks every
 * INI section, and createSectionMasks keeps the lines whose values are masks. chooseInSection
 * picks each mask's density variant. createMask parses it and hands it to resolvePixels, which
 * reuses a shared image, loads a named file through MaskLoadContext::imageFile or falls back to
 * the master bitmap, rescaling to the target density when asked. File images and rescaled master
 * images go into SkinMasks::BmpArray, so later masks with the same file, rectangle, densities and
 * mask type share those pixels; indexMasks then derives per-state sizes, automatic borders and the
 * transparent-corner bit, and MaskFinder groups masks by section to resolve keys through parent
 * sections.
 */
#include "skin-format/masks.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "common/file_io.h"
#include "skin-format/skin_files.h"
#include "skin-format/text_encoding.h"

namespace skin_format {
namespace {

MaskRect wholeOf(const Bitmap32& bitmap) { return {0, 0, bitmap.width, bitmap.height}; }

// x * mul / div rounded half away from zero, as the border rules ask.
int mulDiv(int x, int mul, int div) {
    // A zero divisor returns x unscaled. Example 5 * 144 / 96: 720 + 48 = 768, / 96 = 8, so 7.5
    // becomes 8; -5 gives -8.
    if (div == 0)
        return x;
    std::int64_t product = std::int64_t{x} * mul;
    std::int64_t half = div / 2;
    return static_cast<int>(product >= 0 ? (product + half) / div : (product - half) / div);
}

// Clamps into the int16 border fields; negatives become 0.
std::int16_t border(int value) { return static_cast<std::int16_t>(std::clamp(value, 0, 32767)); }

// Its one caller passes a rectangle already clipped to the source; the copy keeps the source's
// hasAlpha flag.
Bitmap32 crop(const Bitmap32& source, int x, int y, int w, int h) {
    Bitmap32 out(w, h);
    out.hasAlpha = source.hasAlpha;
    for (int row = 0; row < h; ++row)
        std::copy_n(source.row(y + row) + x, w, out.row(row));
    return out;
}

// For these image types a file image is rescaled without turning magenta into transparency.
bool fromFileWithoutMagenta(TkvImgType type) {
    return type == TkvImgType::itisaTexture || type == TkvImgType::itisaGlow ||
           type == TkvImgType::itisaPngGlyph;
}

// The value of `key` in this section (not the first section of that name), trying the
// densities in their order of choice.
std::optional<ScaledValue> chooseInSection(const common::IniSection& section, std::string_view key, int ppi,
                                           common::NameMatch match) {
    // For each density only the first line with the variant key counts: an empty value there moves
    // on to the next density, not to a later line with the same key.
    for (const ScaleDensity& density : scaleVariantOrder(ppi)) {
        std::string variant(key);
        variant += density.suffix;
        for (const common::IniLine& line : section.lines)
            if (line.hasKey && common::namesEqual(line.key, variant, match)) {
                if (!line.value.empty())
                    return ScaledValue{line.value, density.ppi};
                break;
            }
    }
    return std::nullopt;
}

void markTransparentCorners(TsMaskData& mask) {
    const Bitmap32* source = mask.source();
    if (!source || mask.Width <= 0 || mask.Height <= 0)
        return;
    // With the own-alpha draw mode a fully transparent pixel counts, otherwise a magenta one.
    const bool ownAlpha = (mask.DrawMode & kDrawOwnAlpha) != 0;
    const MaskRect bounds = wholeOf(*source);
    for (int state = 0; state < mask.ImageCount; ++state) {
        // State n's cell starts n widths right of R.Left and covers only the first Height rows, so
        // lower mask parts are not examined.
        const int x0 = mask.R.Left + state * mask.Width;
        const int y0 = mask.R.Top;
        const int x1 = x0 + mask.Width;
        const int y1 = y0 + mask.Height;
        const MaskRect corners[] = {{x0, y0, x0 + mask.WL, y0 + mask.WT},
                                    {x1 - mask.WR, y0, x1, y0 + mask.WT},
                                    {x0, y1 - mask.WB, x0 + mask.WL, y1},
                                    {x1 - mask.WR, y1 - mask.WB, x1, y1}};
        for (const MaskRect& corner : corners) {
            // Corners are clipped to the bitmap; the first hit in any state sets the Cfg bit and
            // ends the search.
            const MaskRect area = corner.intersected(bounds);
            for (int y = area.Top; y < area.Bottom; ++y)
                for (int x = area.Left; x < area.Right; ++x) {
                    const std::uint32_t p = source->pixel(x, y);
                    if (ownAlpha ? (p >> 24) == 0 : isMagenta(p)) {
                        mask.Cfg |= kCfgTransparentCorners;
                        return;
                    }
                }
        }
    }
}

void registerShared(SkinMasks& masks, const TsMaskData& mask, bool rescaled, const std::string& fileName,
                    const MaskRect& srcRect) {
    TkvBmpData entry;
    entry.DivPPI = static_cast<std::int32_t>(mask.DivPPI);
    // An entry not rescaled records MulPPI equal to DivPPI, which is what reuseShared seeks for a
    // mask that does not rescale; Path is "class-property" and Ext marks a file image.
    entry.MulPPI = rescaled ? static_cast<std::int32_t>(mask.MulPPi) : entry.DivPPI;
    entry.MaskType = mask.MaskType;
    entry.Path = mask.ClassName + "-" + mask.PropertyName;
    entry.FileName = fileName;
    entry.Bmp = mask.Bmp;
    entry.R = mask.R;
    entry.SrcRect = srcRect;
    entry.Ext = !fileName.empty();
    masks.BmpArray.push_back(std::move(entry));
}

bool wantsRescale(const TsMaskData& mask) {
    return mask.MulPPi != mask.DivPPI && (mask.DrawMode & kDrawNoRescale) == 0;
}

// Takes the pixels of a shared image; false when there is none for this mask.
bool reuseShared(TsMaskData& mask, const std::string& fileName, const MaskRect& srcRect, const SkinMasks& masks) {
    // Also matched: the densities and the mask type, so a mask drawn for another density,
    // cut differently, kept at its size (one-pixel frames, draw mode 8) or rescaled while
    // the entry was not never takes pixels made for another mask.
    const bool rescales = wantsRescale(mask) && mask.WL + mask.WR != 2 && mask.WT + mask.WB != 2;
    const auto div = static_cast<std::int32_t>(mask.DivPPI);
    const auto mul = rescales ? static_cast<std::int32_t>(mask.MulPPi) : div;
    auto it = std::find_if(masks.BmpArray.begin(), masks.BmpArray.end(), [&](const TkvBmpData& e) {
        return e.Bmp && e.FileName == fileName && e.SrcRect == srcRect && e.DivPPI == div && e.MulPPI == mul &&
               e.MaskType == mask.MaskType;
    });
    if (it == masks.BmpArray.end())
        return false;
    // The bitmap is shared through the shared_ptr, not copied.
    mask.Bmp = it->Bmp;
    mask.R = it->R;
    mask.Width = mask.R.width();
    mask.Height = mask.R.height();
    // The entry's densities equal the mask's (matched above).
    if (rescales) {
        // R is now the entry's whole bitmap, so Width and Height span every state and part;
        // borders are scaled as rescaleMask does, with WR and WB capped to leave at least one
        // middle pixel per state or part.
        const int count = std::max<int>(1, mask.ImageCount);
        mask.WL = border(mulDiv(mask.WL, mul, div));
        mask.WT = border(mulDiv(mask.WT, mul, div));
        mask.WR = border(std::min(mulDiv(mask.WR, mul, div), mask.Width / count - mask.WL - 1));
        mask.WB = border(std::min(mulDiv(mask.WB, mul, div), mask.Height / (mask.MaskType + 1) - mask.WT - 1));
    }
    return true;
}

bool resolvePixels(TsMaskData& mask, const std::string& fileName, const MaskRect& srcRect, MaskLoadContext& ctx,
                   SkinMasks& masks, std::string& error) {
    if (reuseShared(mask, fileName, srcRect, masks))
        return true;
    if (!fileName.empty()) {
        std::shared_ptr<const Bitmap32> image = ctx.imageFile(fileName, &error);
        if (!image)
            return false;
        const MaskRect whole = wholeOf(*image);
        // An all-zero rectangle means the whole file; any other is clipped, so 0,0,500,20 on a 100
        // x 50 image gives 0,0,100,20.
        const bool wholeFile = srcRect == MaskRect{};
        mask.R = wholeFile ? whole : srcRect.intersected(whole);
        if (mask.R.empty()) {
            error = fileName + ": the rectangle lies outside the image";
            return false;
        }
        mask.Bmp = image;
        mask.Width = mask.R.width();
        mask.Height = mask.R.height();
        bool rescaled = false;
        if (wantsRescale(mask)) {
            // Magenta becomes transparency while rescaling only for border and glyph images
            // without own alpha.
            const bool magenta = !fromFileWithoutMagenta(mask.ImgType) && (mask.DrawMode & kDrawOwnAlpha) == 0;
            rescaled = rescaleMask(mask, *image, magenta, ctx.resize);
        }
        // Registered whether rescaled or not, so a later mask with the same file, rectangle,
        // densities and mask type skips loading.
        registerShared(masks, mask, rescaled, fileName, srcRect);
        return true;
    }
    // Without a file name the mask keeps its written rectangle in master coordinates and no Bmp of
    // its own, so source() reads the master; only a rescale gives it its own bitmap.
    const Bitmap32* master = ctx.Manager ? &ctx.Manager->MasterBitmap : nullptr;
    // A missing master image leaves regions that paint nothing; the masks stay.
    if (master && !master->empty() && wantsRescale(mask)) {
        const bool magenta = (mask.DrawMode & kDrawOwnAlpha) == 0;
        if (rescaleMask(mask, *master, magenta, ctx.resize))
            registerShared(masks, mask, true, fileName, srcRect);
    }
    if (mask.R.empty() && mask.Bmp)
        mask.R = wholeOf(*mask.Bmp);
    return true;
}

} // namespace

// No overlap gives the all-zero rectangle rather than an inverted one; resolvePixels tests empty()
// on the result.
MaskRect MaskRect::intersected(const MaskRect& o) const {
    MaskRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    if (r.empty())
        return {};
    return r;
}

void applyMagentaAlpha(Bitmap32& bitmap) {
    // Images with alpha are left alone; otherwise magenta keeps its colour with alpha 0 and every
    // other pixel gets alpha 255.
    if (bitmap.hasAlpha)
        return;
    for (std::uint32_t& p : bitmap.pixels)
        p = isMagenta(p) ? (p & 0x00FFFFFFu) : (p | 0xFF000000u);
}

const Bitmap32* TsMaskData::source() const {
    if (Bmp)
        return Bmp.get();
    return Manager ? &Manager->MasterBitmap : nullptr;
}

std::shared_ptr<const Bitmap32> MaskLoadContext::imageFile(const std::string& fileName, std::string* error) {
    // Failures are cached as a null image, so a missing file is looked up once; repeats report
    // only "cannot be read".
    auto cached = decodedFiles.find(fileName);
    if (cached != decodedFiles.end()) {
        if (!cached->second && error)
            *error = fileName + " cannot be read";
        return cached->second;
    }
    // Every outcome passes through remember, which caches it and sets the error, to empty text on
    // success.
    auto remember = [&](std::shared_ptr<const Bitmap32> image, std::string reason) {
        if (error)
            *error = std::move(reason);
        decodedFiles.emplace(fileName, image);
        return image;
    };
    std::string bytes;
    bool found = false;
    if (Packed) {
        for (const TkvFileItem& item : Packed->Files)
            if (upperAscii(item.Name) == fileName) {
                bytes = item.Stream;
                found = true;
                break;
            }
    }
    if (!found) {
        std::optional<std::filesystem::path> path;
        if (!SkinFolder.empty())
            path = findSkinFile(SkinFolder, fileName);
        std::error_code ec;
        // A directory of that name counts as not found; the error_code overload keeps is_directory
        // from throwing.
        if (!path || std::filesystem::is_directory(*path, ec))
            return remember(nullptr, fileName + " not found");
        std::string readError = common::readFile(*path, bytes, common::kMaxBinaryFileSize);
        if (!readError.empty())
            return remember(nullptr, readError);
    }
    // Without a decoder every file fails with "no image decoder".
    ImageResult decoded = decode ? decode(bytes, fileName) : ImageResult{{}, "no image decoder"};
    if (!decoded.ok() || decoded.bitmap.empty())
        return remember(nullptr, decoded.ok() ? fileName + " is empty" : decoded.error);
    // Magenta transparency is applied once here, before the image is shared as const.
    applyMagentaAlpha(decoded.bitmap);
    return remember(std::make_shared<const Bitmap32>(std::move(decoded.bitmap)), {});
}

std::optional<TsMaskData> createMask(std::string_view className, std::string_view propertyName,
                                     const ScaledValue& value, int sectionIndex, MaskLoadContext& ctx,
                                     SkinMasks& masks) {
    const CanonicalMask c = parseMaskValue(value.value);
    TsMaskData mask;
    mask.ClassName = className;
    mask.PropertyName = propertyName;
    mask.R = {c.Left, c.Top, c.Right, c.Bottom};
    mask.ImageCount = static_cast<std::int16_t>(c.ImageCount);
    mask.MaskType = static_cast<std::int16_t>(c.MaskType);
    mask.ImgType = c.ImgType;
    mask.DrawMode = static_cast<std::int16_t>(c.DrawMode);
    mask.WL = border(c.WL);
    mask.WT = border(c.WT);
    mask.WR = border(c.WR);
    mask.WB = border(c.WB);
    // DivPPI is the density the chosen variant was written for and MulPPi the target density;
    // resolvePixels rescales when they differ.
    mask.DivPPI = static_cast<std::uint32_t>(value.ppi);
    mask.MulPPi = static_cast<std::uint32_t>(ctx.TargetPpi);
    mask.Manager = ctx.Manager;
    mask.SkinIndex = sectionIndex;
    std::string error;
    const MaskRect written = mask.R; // resolving moves R
    if (!resolvePixels(mask, c.FileName, written, ctx, masks, error)) {
        // A failed mask is recorded in ctx.failures and left out; loading continues with the next
        // key.
        ctx.failures.push_back({mask.ClassName, mask.PropertyName, c.FileName, error});
        return std::nullopt;
    }
    return mask;
}

void createSectionMasks(const SkinDocument& doc, const common::IniSection& section, int sectionIndex,
                        bool skinWide, MaskLoadContext& ctx, SkinMasks& masks) {
    for (const common::IniLine& line : section.lines) {
        // Variant keys are skipped because chooseInSection reaches them through their base key.
        if (!line.hasKey || isScaleVariantKey(line.key))
            continue;
        // MASTERBITMAP is not loaded as a mask in the skin-wide section; in other sections it is.
        if (skinWide && common::namesEqual(line.key, "MASTERBITMAP", common::NameMatch::IgnoreCase))
            continue;
        if (!IsMaskValue(line.value))
            continue;
        // Two lines with the same key both get the same chosen value and so give two equal masks.
        std::optional<ScaledValue> chosen = chooseInSection(section, line.key, ctx.TargetPpi, doc.match());
        if (!chosen)
            continue;
        if (std::optional<TsMaskData> mask = createMask(section.name, line.key, *chosen, sectionIndex, ctx, masks))
            masks.ma.push_back(std::move(*mask));
    }
}

// Only the first section named GLOBALINFO, in any letter case, is skin-wide; a section's position
// in the INI list becomes its masks' SkinIndex.
void createMasks(const SkinDocument& doc, MaskLoadContext& ctx, SkinMasks& masks) {
    bool globalSeen = false;
    const auto& sections = doc.ini().sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        bool skinWide = false;
        if (!globalSeen && common::namesEqual(sections[i].name, "GLOBALINFO", common::NameMatch::IgnoreCase)) {
            skinWide = true;
            globalSeen = true;
        }
        createSectionMasks(doc, sections[i], static_cast<int>(i), skinWide, ctx, masks);
    }
}

void indexMask(TsMaskData& mask) {
    const int count = mask.ImageCount;
    // Width is one state's width; Height is one part's height, with MaskType + 1 parts stacked.
    mask.Width = count > 0 ? mask.R.width() / count : 0;
    mask.Height = mask.MaskType != 0 ? mask.R.height() / (mask.MaskType + 1) : mask.R.height();
    // Zero states means one state with automatic borders, set only where a border is not above 0;
    // MaskType 0 and a rectangle 40 high give WT = WB = 39 / 2 = 19.
    if (count == 0) {
        if (mask.WT <= 0)
            mask.WT = border((mask.Height - 1) / ((mask.MaskType + 1) * 2));
        if (mask.WB <= 0)
            mask.WB = border((mask.Height - 1) / ((mask.MaskType + 1) * 2));
        if (mask.WL <= 0)
            mask.WL = border((mask.Width - 1) / 2);
        if (mask.WR <= 0)
            mask.WR = border((mask.Width - 1) / 2);
        mask.ImageCount = 1;
        // One state now spans the whole rectangle; a width of 0 would paint nothing.
        mask.Width = mask.R.width();
    }
    // Only border masks get the transparent-corner check, once Width and Height are final.
    if (mask.ImgType == TkvImgType::itisaBorder)
        markTransparentCorners(mask);
}

void indexMasks(std::vector<TsMaskData>& masks) {
    for (TsMaskData& mask : masks)
        indexMask(mask);
}

bool rescaleMask(TsMaskData& mask, const Bitmap32& source, bool magentaHandling, const BitmapResizer& resize) {
    const int mul = static_cast<int>(mask.MulPPi);
    const int div = static_cast<int>(mask.DivPPI);
    // Nothing is written to the mask until the end, so every early return, the size check below
    // included, leaves it as it was.
    if (mul == div || mul <= 0 || div <= 0 || !resize)
        return false;
    // Frames whose two borders along either axis sum to 2 keep their size.
    if (mask.WL + mask.WR == 2 || mask.WT + mask.WB == 2)
        return false;
    const MaskRect r = mask.R.intersected(wholeOf(source));
    const int count = std::max<int>(1, mask.ImageCount);
    const int parts = std::max(1, mask.MaskType + 1);
    const int stateW = r.width() / count;
    const int partH = r.height() / parts;
    // States or parts of 2 pixels or less are not rescaled.
    if (stateW <= 2 || partH <= 2)
        return false;
    // Sizes truncate: a 20-pixel state goes to 30 from 96 to 144 and to 25 from 96 to 120.
    const int newW = stateW * mul / div;
    const int newH = partH * mul / div;
    if (newW <= 0 || newH <= 0)
        return false;

    Bitmap32 out(newW * count, newH * parts);
    out.hasAlpha = magentaHandling ? false : source.hasAlpha;
    // A MaskType 1 image is rounded to opaque a little later, so its mask decides more.
    const std::uint32_t opaqueFrom = mask.MaskType == 1 ? 100 : 90;
    for (int part = 0; part < parts; ++part)
        for (int state = 0; state < count; ++state) {
            Bitmap32 piece = crop(source, r.Left + state * stateW, r.Top + part * partH, stateW, partH);
            // Only the top part gets magenta handling; the parts below it are scaled as plain
            // colour.
            const bool magenta = magentaHandling && part == 0;
            if (magenta) {
                // A source with alpha (a PNG master) keeps it: made opaque, its transparent
                // pixels would bleed their colour (mostly black) into the rescaled edges.
                piece.hasAlpha = true;
                for (std::uint32_t& p : piece.pixels)
                    p = isMagenta(p) ? (p & 0x00FFFFFFu) : source.hasAlpha ? p : (p | 0xFF000000u);
            }
            Bitmap32 scaled = resize(piece, newW, newH);
            if (scaled.width != newW || scaled.height != newH)
                return false;
            for (int y = 0; y < newH; ++y) {
                std::uint32_t* dst = out.row(part * newH + y) + state * newW;
                const std::uint32_t* src = scaled.row(y);
                for (int x = 0; x < newW; ++x) {
                    std::uint32_t p = src[x];
                    // Resampled alpha at or above the threshold becomes opaque; anything lower
                    // becomes the magenta colour with alpha 0.
                    if (magenta)
                        p = (p >> 24) >= opaqueFrom ? (p | 0xFF000000u) : (kMagentaPixel & 0x00FFFFFFu);
                    dst[x] = p;
                }
            }
        }

    mask.Bmp = std::make_shared<const Bitmap32>(std::move(out));
    mask.R = wholeOf(*mask.Bmp);
    mask.Width = mask.R.width() / count;
    // With own alpha the whole height is one part.
    mask.Height = (mask.DrawMode & kDrawOwnAlpha) ? mask.R.height() : mask.R.height() / parts;
    mask.WL = border(mulDiv(mask.WL, mul, div));
    mask.WT = border(mulDiv(mask.WT, mul, div));
    // The caps leave at least one middle pixel between opposite borders.
    mask.WR = border(std::min(mulDiv(mask.WR, mul, div), mask.Width - mask.WL - 1));
    mask.WB = border(std::min(mulDiv(mask.WB, mul, div), mask.Height - mask.WT - 1));
    return true;
}

// Out-of-range indexes, -1 for no mask included, give nullptr.
const TsMaskData* maskAt(const std::vector<TsMaskData>& masks, int index) {
    if (index < 0 || index >= static_cast<int>(masks.size()))
        return nullptr;
    return &masks[static_cast<std::size_t>(index)];
}

void MaskFinder::build(const std::vector<std::string_view>& names, const std::vector<std::string_view>& parents) {
    // names and parents run parallel, one entry per section in INI order, and m_masks must already
    // point at the mask list.
    const int count = static_cast<int>(names.size());
    std::unordered_map<std::string_view, int> firstByName;
    firstByName.reserve(names.size());
    // try_emplace keeps the first section of a repeated name, so parents resolve to it.
    for (int i = 0; i < count; ++i)
        firstByName.try_emplace(names[static_cast<std::size_t>(i)], i);
    m_parent.assign(names.size(), -1);
    for (int i = 0; i < count; ++i) {
        const std::string_view parent = parents[static_cast<std::size_t>(i)];
        // No parent, "?", the section itself or an unknown name leaves -1.
        if (parent.empty() || parent == "?" || parent == names[static_cast<std::size_t>(i)])
            continue;
        if (auto it = firstByName.find(parent); it != firstByName.end())
            m_parent[static_cast<std::size_t>(i)] = it->second;
    }

    // Grouped by a counting sort, which keeps list order within each section.
    m_maskStart.assign(names.size() + 1, 0);
    const std::vector<TsMaskData>& masks = *m_masks;
    for (const TsMaskData& mask : masks)
        if (mask.SkinIndex >= 0 && mask.SkinIndex < count)
            ++m_maskStart[static_cast<std::size_t>(mask.SkinIndex) + 1];
    // Masks with SkinIndex 1, 0, 1 over two sections: counts 0,1,2 become starts 0,1,3, and
    // m_byMask becomes 1, 0, 2; masks outside the sections are left out.
    for (std::size_t i = 1; i < m_maskStart.size(); ++i)
        m_maskStart[i] += m_maskStart[i - 1];
    m_byMask.resize(static_cast<std::size_t>(m_maskStart.back()));
    std::vector<int> next(m_maskStart.begin(), m_maskStart.end() - 1);
    for (std::size_t i = 0; i < masks.size(); ++i)
        if (masks[i].SkinIndex >= 0 && masks[i].SkinIndex < count)
            m_byMask[static_cast<std::size_t>(next[static_cast<std::size_t>(masks[i].SkinIndex)]++)] = static_cast<int>(i);
}

int MaskFinder::find(int sectionIndex, std::string_view key, MaskKind kind) const {
    const int count = static_cast<int>(m_parent.size());
    // A chain cannot pass more sections than there are without coming back to one; going
    // round a loop again finds nothing new, so stopping there ends it as a visited set would.
    for (int steps = 0; sectionIndex >= 0 && sectionIndex < count && steps < count; ++steps) {
        const auto section = static_cast<std::size_t>(sectionIndex);
        // Within a section the first mask in list order wins; the key must equal PropertyName
        // exactly, letter case included, and any kind but Any accepts only textures.
        for (int at = m_maskStart[section]; at < m_maskStart[section + 1]; ++at) {
            const int index = m_byMask[static_cast<std::size_t>(at)];
            const TsMaskData& mask = (*m_masks)[static_cast<std::size_t>(index)];
            if (mask.PropertyName == key && (kind == MaskKind::Any || mask.ImgType == TkvImgType::itisaTexture))
                return index;
        }
        // A section without a parent holds -1, which ends the walk.
        sectionIndex = m_parent[section];
    }
    return -1;
}

} // namespace skin_format
