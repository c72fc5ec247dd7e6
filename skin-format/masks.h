#pragma once
// The mask model: one TsMaskData per section image of a loaded skin, the images they
// share, where their pixels come from, the index step, lookups with PARENTCLASS
// inheritance and rescaling between pixel densities.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_document.h"
#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/packed_skin.h"
#include "skin-format/scale_variants.h"
#include "skin-format/skin_document.h"

namespace skin_format {

// A rectangle of pixels; right and bottom exclusive.
struct MaskRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool empty() const { return Right <= Left || Bottom <= Top; }
    static MaskRect ofSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    MaskRect intersected(const MaskRect& o) const;
    bool operator==(const MaskRect&) const = default;
};

// DrawMode bits of images other than textures.
inline constexpr int kDrawStretch = 1;
inline constexpr int kDrawActiveOnly = 2;
inline constexpr int kDrawFillCentre = 4;
inline constexpr int kDrawNoRescale = 8;
inline constexpr int kDrawOwnAlpha = 16;

// Cfg bit: a corner area of some state holds transparent pixels.
inline constexpr std::uint32_t kCfgTransparentCorners = 1;

// The pixel of colour 16711935, whatever its alpha.
constexpr bool isMagenta(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == (kMagentaPixel & 0xFFFFFFu); }

// A bitmap read without an alpha channel gets alpha 255, magenta alpha 0; one with
// alpha (hasAlpha) is left as it is. Used for the master image and mask files.
void applyMagentaAlpha(Bitmap32& bitmap);

// What masks refer to in the skin manager that owns them: the master image their
// regions are cut from (already through applyMagentaAlpha).
struct MaskOwner {
    Bitmap32 MasterBitmap;
};

// One section image of a loaded skin.
struct TsMaskData {
    std::shared_ptr<const Bitmap32> Bmp; // none: the pixels are in the master image
    std::string ClassName;
    std::string PropertyName;
    MaskRect R;
    std::int16_t ImageCount = 0;
    std::int16_t MaskType = 0;
    std::int16_t DrawMode = 0;
    TkvImgType ImgType = TkvImgType::itisaBorder;
    const MaskOwner* Manager = nullptr;
    std::int16_t WL = 0;
    std::int16_t WT = 0;
    std::int16_t WR = 0;
    std::int16_t WB = 0;
    std::uint32_t Cfg = 0;
    std::uint32_t MulPPi = 96;
    std::uint32_t DivPPI = 96;
    std::int32_t SkinIndex = -1;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    // The bitmap R lies in: Bmp, else the manager's master image; nullptr without either.
    const Bitmap32* source() const;
};

// An image decoded, or a master-image region rescaled, once and shared by masks.
struct TkvBmpData {
    std::int32_t MulPPI = 96; // the densities its pixels were scaled between (equal: not rescaled)
    std::int32_t DivPPI = 96;
    std::int32_t MaskType = 0;
    std::string Path;     // section "-" key of the mask that made it
    std::string FileName; // empty for a region of the master image
    std::shared_ptr<const Bitmap32> Bmp;
    MaskRect R;       // where the mask lies in Bmp
    MaskRect SrcRect; // the rectangle the mask value gave
    bool Ext = false; // loaded from a file
};

// The masks of one skin at one density and the images they share.
struct SkinMasks {
    std::vector<TsMaskData> ma;
    std::vector<TkvBmpData> BmpArray;
};

// A mask value that was dropped, for reports of missing images.
struct MaskFailure {
    std::string ClassName;
    std::string PropertyName;
    std::string FileName;
    std::string error;
};

using ImageDecoder = std::function<ImageResult(std::string_view bytes, std::string_view name)>;
using BitmapResizer = std::function<Bitmap32(const Bitmap32& src, int width, int height)>;

// Where mask pixels come from while one skin is loaded at one density.
struct MaskLoadContext {
    const MaskOwner* Manager = nullptr;
    int TargetPpi = 96;                      // MulPPi of every mask
    std::filesystem::path SkinFolder;        // folder files are looked up in
    const TkvSkinConvertor* Packed = nullptr; // entries of a packed skin, tried first
    ImageDecoder decode = decodeImage;
    BitmapResizer resize = resizeBitmap;

    std::vector<MaskFailure> failures; // filled while loading
    // Each file decoded once per load (nullptr: missing or not decodable), by upper-cased name.
    std::map<std::string, std::shared_ptr<const Bitmap32>, std::less<>> decodedFiles;

    // The decoded file, looked up in the packed entries (upper-cased name equal to
    // `fileName`), else in SkinFolder without regard to case; nullptr when it cannot be
    // read. `error` receives the reason.
    std::shared_ptr<const Bitmap32> imageFile(const std::string& fileName, std::string* error = nullptr);
};

// Creates the masks of every section of `doc` in load order (section index = position in
// the document), appending to `masks`. Keys with "*" and the first GLOBALINFO's
// MASTERBITMAP are skipped; masks whose pixels cannot be found are dropped.
void createMasks(const SkinDocument& doc, MaskLoadContext& ctx, SkinMasks& masks);

// The same for one section, which the loader numbers `sectionIndex` (common sections).
void createSectionMasks(const SkinDocument& doc, const common::IniSection& section, int sectionIndex,
                        bool skinWide, MaskLoadContext& ctx, SkinMasks& masks);

// One mask from a chosen value (its scale variant already picked), pixels resolved;
// nothing when they cannot be found. Shared images it makes go to `masks.BmpArray`.
std::optional<TsMaskData> createMask(std::string_view className, std::string_view propertyName,
                                     const ScaledValue& value, int sectionIndex, MaskLoadContext& ctx,
                                     SkinMasks& masks);

// The index step, once all masks are created: Width, Height, automatic borders
// (ImageCount 0) and the Cfg bit of border masks.
void indexMasks(std::vector<TsMaskData>& masks);
void indexMask(TsMaskData& mask);

// Rescales the mask's pixels from DivPPI to MulPPi into its own Bmp, taking them from
// `source` at R. Without `magentaHandling` the pixels are resampled as they are (textures,
// glows and alpha glyphs from files, own alpha). Returns false when nothing was done (equal
// densities, one-pixel frames, parts of 2 pixels or less).
bool rescaleMask(TsMaskData& mask, const Bitmap32& source, bool magentaHandling,
                 const BitmapResizer& resize = resizeBitmap);

// The mask at `index`, nullptr for -1 or any index outside the list.
const TsMaskData* maskAt(const std::vector<TsMaskData>& masks, int index);

// Which images a lookup accepts.
enum class MaskKind { Any, Texture };

// Finds masks by section and key along the PARENTCLASS chain without scanning every mask: made
// once for a list of masks and sections (records with ClassName and ParentClass), the masks
// staying unchanged while it is used.
class MaskFinder {
public:
    template <class Sections>
    MaskFinder(const std::vector<TsMaskData>& masks, const Sections& sections) : m_masks(&masks) {
        std::vector<std::string_view> names;
        std::vector<std::string_view> parents;
        names.reserve(std::size(sections));
        parents.reserve(std::size(sections));
        for (const auto& section : sections) {
            names.emplace_back(section.ClassName);
            parents.emplace_back(section.ParentClass);
        }
        build(names, parents);
    }

    // As findMaskIndex.
    int find(int sectionIndex, std::string_view key, MaskKind kind = MaskKind::Any) const;

private:
    void build(const std::vector<std::string_view>& names, const std::vector<std::string_view>& parents);

    const std::vector<TsMaskData>* m_masks;
    std::vector<int> m_parent;    // per section: the section its PARENTCLASS leads to, -1 none
    std::vector<int> m_maskStart; // per section: where its masks start in m_byMask; one more at the end
    std::vector<int> m_byMask;    // mask indexes grouped by section, in list order within each
};

// The first mask of section `sectionIndex` with PropertyName `key` (exact), else the same
// search up the PARENTCLASS chain (sections found by exact name; empty, "?" or the own name
// end it, and so does a section already visited); -1 when none. `sections` is any list of
// records with ClassName and ParentClass (the loaded sections). For many lookups make one
// MaskFinder instead.
template <class Sections>
int findMaskIndex(const std::vector<TsMaskData>& masks, const Sections& sections, int sectionIndex,
                  std::string_view key, MaskKind kind = MaskKind::Any) {
    return MaskFinder(masks, sections).find(sectionIndex, key, kind);
}

// The same accepting only textures.
template <class Sections>
int findTextureIndex(const std::vector<TsMaskData>& masks, const Sections& sections, int sectionIndex,
                     std::string_view key) {
    return findMaskIndex(masks, sections, sectionIndex, key, MaskKind::Texture);
}

} // namespace skin_format
