#pragma once
// The skin manager: turns a skin name into loaded skin data, per pixel density, from the
// override text, a skin folder, a packed skin file or a built-in skin; keeps the list of
// available skins. Dialogs, font registration and window updates are the caller's,
// through callbacks.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin-format/constant_indexes.h"
#include "skin-format/image_cache.h"
#include "skin-format/mask_painter.h"
#include "skin-format/masks.h"
#include "skin-format/packed_skin.h"
#include "skin-format/palette.h"
#include "skin-format/section_data.h"
#include "skin-format/skin_document.h"
#include "skin-format/standard_sections.h"

namespace skin_format {

enum TkvScaleMode { sm100, sm125, sm150, sm200, smAuto, smOldMode, smVCL, smCustomPPI };
enum TkvSkinTypes { stUnpacked, stPacked, stAllSkins };
enum TkvSkinMode { smInternal, smExtPacked, smExtUnpacked };
enum class MessageKind { Error, Warning, Notice };

struct TkvSkinListData {
    TkvSkinMode skSkinMode = smInternal;
    int skImageIndex = -1;       // index of the preview picture, -1 none
    std::string skName;
};

struct TkvEmbeddedFont {
    std::string FileName;
    std::string FontName;
    std::string FontData; // empty when the file was missing: an item without effect
};

struct TkvSkinCommonInfo {
    bool Active = false;
    bool UseAeroBluring = false;
    double Version = 0;
    std::string Author;
    std::string SkinPath; // skin folder with a trailing separator
    std::string MainFont;
    std::string Description;
    std::int32_t Shadow1Color = 0;
    std::int32_t DefLightColor = -1;
    int ArrowStyle = 0;
    bool BIVAlign = false;
    int BIKeepHUE = 0;
    int BrightMin = -50;
    int BrightMax = 50;
    int IndexGlobalInfo = -1;
    TkvIntSections Sections{};
    SkinDocument OptionsDat;
};

// One outer effect of controls (the lowered light edge or the shadow), at one density.
struct TkvOutEffData {
    std::int32_t ColorL = 0, ColorT = 0, ColorR = 0, ColorB = 0;
    std::int32_t OffsetL = 0, OffsetT = 0, OffsetR = 0, OffsetB = 0;
    std::int32_t WidthL = -1, WidthT = -1, WidthR = -1, WidthB = -1; // -1: the default width
    std::int32_t Blur = 0;
    std::int32_t Radius = 0;
    std::int32_t Mask = -1;  // index of the effect's image in ma, -1 none
    std::int32_t Source = 2; // 0 none, 1 the image, 2 calculated
    std::int32_t Opacity = 0;
};
inline constexpr std::size_t kOuterEffectLow = 0;
inline constexpr std::size_t kOuterEffectShadow = 1;
inline constexpr std::size_t kShadowInactive = 0;
inline constexpr std::size_t kShadowActive = 1;

// How the extended form border takes its metrics: from the skin, or the fixed ones of a
// border that only adds a shadow.
enum TkvExtBordersMode { ebmSkin, ebmShadow };

// One loaded skin at one density: masks, sections, constant indexes, palette and metrics.
struct TkvSkinData : TkvConstantIndexes {
    int PPI = 96;
    int ScaleValue = 0;   // density step 0..3
    int ScalePercent = 100;
    int Spacing = 4, LineWidth = 2, ArrowSize = 5, SmallArrowSize = 4, ScrollBtnLength = 16;
    bool loaded = false;

    // The master image the masks cut their pixels from, shared by every density.
    std::shared_ptr<const MaskOwner> Master;
    std::vector<TsMaskData> ma;
    std::vector<TkvBmpData> BmpArray;
    std::vector<MaskFailure> MissingImages; // mask values whose pixels could not be found
    // Every section of the description (index = position, GLOBALINFO counted), then the
    // common sections the skin lacks, TRANSPARENT, MAINCOLOR and the fallback copies.
    std::vector<TsGeneralData> gd;
    TkvIntSections Sections{}; // the standard section indexes into gd, fallbacks applied
    std::int32_t TabsCovering = 0;
    std::int32_t RibbonCovering = 0;
    TkvPalette Palette{};

    // Metrics of GLOBALINFO at this density (see TsSkinManager::loadFormMetrics).
    std::int32_t ExBorder = -1; // index of GLOBALINFO's EXBORDER mask in ma, -1 none
    std::int32_t ExBorderWidth = 4;
    std::int32_t ExTitleHeight = 30;
    std::int32_t ExMaxHeight = 30;
    std::int32_t ExContentOffs = 4;
    std::int32_t ExCenterOffs = 0;
    std::int32_t ExShadowOffs = 0, ExShadowOffsR = 0, ExShadowOffsT = 0, ExShadowOffsB = 0;
    std::int32_t ExDrawMode = 0; // BORDERMODE
    std::int32_t BIRightMargin = 0, BILeftMargin = 0, BITopMargin = 0, BISpacing = 0;
    std::int32_t WndShadowRadius = 17, WndShadowSize = 13, WndShadowOffset = 2;
    std::uint32_t WndShadowColorN = 0x44000000u, WndShadowColorA = 0x99000000u;
    std::int32_t Shadow1Blur = -1, Shadow1Offset = 0, Shadow1Transparency = 0;
    std::int32_t ComboBoxMargin = 2, SliderMargin = 1, ScrollsWidth = -1, ThumbWidth = 0, ScrollArrows = -1;
    // The outer effects of controls: [kOuterEffectLow] from the LO_ keys, [kOuterEffectShadow]
    // from the SH_ keys.
    std::array<TkvOutEffData, 2> oe{};
    // The window shadow of the extended form border, inactive and active.
    std::array<TkvShadowTemplate, 2> ShadowTemplates{};
};

// The density step of a pixels-per-inch value: 0 up to 110, 1 to 134, 2 to 170, 3 above.
int densityStep(int ppi);

// The description text in effect instead of Options.dat while set (process-wide: the
// skin editor's refresh and the preview program's link set it).
void setOptionsOverride(std::optional<std::string> text);
const std::optional<std::string>& optionsOverride();

class TsSkinManager {
public:
    TsSkinManager();
    ~TsSkinManager();

    // --- settings ---
    std::filesystem::path programFolder; // the running program's folder; tests set it
    bool kvPreview = false;              // started with "/kvpreview": no version warning
    // The skin is the packed file of its name even when a folder of that name lies beside
    // it, and never a built-in one (a file chosen by its path).
    bool packedOnly = false;
    InternalSkins internalSkins;
    bool allowInternal = true;           // SkinsFilter
    bool allowExternal = true;
    std::string CommonSections;
    TkvScaleMode scaleMode = sm100;
    int customPPI = 96;
    int screenPPI = 96;
    TkvExtBordersMode extBordersMode = ebmSkin;
    bool rightToLeft = false;            // the program's layout: title glyphs mirrored

    const std::string& SkinDirectory() const { return m_skinDirectory; }
    void setSkinDirectory(const std::string& directory);
    const std::string& SkinName() const { return m_skinName; }
    void setSkinName(const std::string& name);
    bool Active() const { return m_active; }
    void setActive(bool active);

    // --- events, in the order they fire during a change of skin ---
    std::function<void()> OnBeforeChange;
    std::function<bool(const std::string& name)> OnSkinChanging; // false refuses
    std::function<void(int ppi)> OnSkinLoading;
    std::function<void()> OnActivate;
    std::function<void()> OnAfterChange;
    std::function<void()> OnDeactivate;
    std::function<void()> OnSkinListChanged;
    // Dialogs of the library (error, warning, notice); nothing is shown when unset.
    std::function<void(MessageKind, const std::string&)> OnMessage;
    // Each loaded embedded font, for the toolkit to register privately.
    std::function<void(const TkvEmbeddedFont&)> OnRegisterFont;

    // --- queries ---
    std::string GetFullSkinDirectory() const;
    std::string GetSkinInfo() const; // VERSION with "." and two decimals, or "N/A"
    std::vector<std::string> GetSkinNames(TkvSkinTypes kind);
    std::vector<std::string> GetExternalSkinNames() { return GetSkinNames(stUnpacked); }
    const TkvSkinCommonInfo& SkinCommonInfo() const { return m_common; }
    bool SkinIsPacked() const { return m_packed != nullptr; }
    const TkvSkinConvertor* packedContent() const { return m_packed.get(); }
    const std::vector<TkvEmbeddedFont>& EmbeddedFonts() const { return m_fonts; }
    // The bytes of the master image file, or empty (decoding is the image layer's).
    const std::string& masterImageBytes() const { return m_masterBytes; }
    // The densities in use by the scale mode.
    std::vector<int> densitiesInUse() const;
    // The data of a density, created and loaded the first time it is asked for.
    const TkvSkinData* skinData(int ppi);
    // Loads the current skin again (the skin editor after an edit of the override text).
    void reload() { setSkinName(m_skinName); }
    // One stand-alone mask of `section`/`key` for density `ppi`, its scale variant chosen
    // as the loader does; returns the density of the chosen value (mask.DivPPI), or -1
    // when the key has no value or its pixels cannot be found. A mask cut from the master
    // image refers to it and is valid while this skin stays loaded.
    int GetScaledMaskData(const std::string& section, const std::string& key, TsMaskData& mask, int ppi);
    // The master image decoded by the caller from the file bytes `bytes` (the skin editor
    // holds it already): a later load whose master has those bytes does not decode it again.
    void offerMasterImage(const std::string& bytes, const Bitmap32& decoded) { m_images.adoptMaster(bytes, decoded); }
    // How many image files were decoded since the manager was made (cache checks).
    int decodedImageFiles() const { return m_images.decodedFiles(); }

    // --- the list of skins, filled step by step by the caller's timer ---
    bool tickSkinList();               // adds one entry; false when the list is complete
    void completeSkinList();
    const std::vector<TkvSkinListData>& skinList() { return m_list; }
    const std::vector<std::string>& previewPictures() const { return m_previews; }

    // An extra step run after a density is loaded, before OnSkinLoading.
    std::function<void(TsSkinManager&, TkvSkinData&)> loadDensitySteps;

private:
    void changeSkin(const std::string& previous);
    bool findDescription(std::string& error);
    void loadCommonData();
    void loadFonts();
    void loadMasterBytes();
    void checkVersion();
    void loadDensity(TkvSkinData& data);
    // `finder` indexes data.ma over data.gd; `globalInfo` is GLOBALINFO's index in data.gd.
    void loadFormMetrics(TkvSkinData& data, const SkinDocument& doc, const MaskFinder& finder, int globalInfo) const;
    void loadShadowTemplates(TkvSkinData& data) const;
    void loadMaster();
    std::optional<SkinDocument> densityDocument() const; // nothing: the skin's own applies
    SkinFileSource fileSource() const { return {m_common.SkinPath, m_packed.get()}; }
    void startSkinList();
    void message(MessageKind kind, const std::string& text) {
        if (OnMessage)
            OnMessage(kind, text);
    }

    std::string m_skinDirectory = "Skins";
    std::string m_skinName;
    bool m_active = false;
    bool m_changing = false;

    TkvSkinCommonInfo m_common;
    std::unique_ptr<TkvSkinConvertor> m_packed;
    std::string m_description;
    std::vector<TkvEmbeddedFont> m_fonts;
    std::string m_masterBytes;
    std::map<int, TkvSkinData> m_densities; // by density step

    ImageCache m_images; // kept across reloads of the same skin

    std::vector<TkvSkinListData> m_list;
    std::vector<std::string> m_previews;
    std::vector<std::filesystem::path> m_pendingFiles;
    std::size_t m_pendingInternal = 0;
    bool m_listStarted = false;
    bool m_listComplete = false;
};

} // namespace skin_format
