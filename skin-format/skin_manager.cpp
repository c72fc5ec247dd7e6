/*
 * Loads a named skin and the data derived from it, and lists the skins on offer. changeSkin clears
 * the loaded state, then finds the description. It loads fonts, common data, the master image
 * bytes and their decode in that order, and then builds the density records, which read the common
 * data and master image it leaves behind. Each density record is made once, on first request
 * through skinData, and kept until the skin changes or the manager is deactivated. The skin list
 * is built one entry per tickSkinList call, internal skins first, then packed files from the skin
 * directory.
 */
#include "skin-format/skin_manager.h"

#include <algorithm>
#include <cstdio>

#include "common/ini_document.h"
#include "skin-format/global_info.h"
#include "skin-format/outer_effects.h"
#include "skin-format/right_to_left.h"
#include "skin-format/scale_variants.h"
#include "skin-format/skin_values.h"
#include "skin-format/text_encoding.h"

namespace skin_format {
namespace {

namespace fs = std::filesystem;

// One text for the whole program, shared by every manager, set through setOptionsOverride and read
// through optionsOverride.
std::optional<std::string>& overrideText() {
    static std::optional<std::string> text;
    return text;
}

// The extension is compared without regard to case, so "Blue.ASZ" and "Blue.asz" both match.
bool endsWithAsz(const std::string& name) {
    return name.size() >= 4 && upperAscii(name.substr(name.size() - 4)) == ".ASZ";
}

// Two decimals, e.g. 16.5 gives "16.50"; a value too long for the buffer is cut short.
std::string formatVersion(double version) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", version); // the C locale's "." whatever the user's
    return text;
}

// Needs more than the eight signature bytes, so a file holding only the signature is not taken as
// a PNG.
bool isPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

} // namespace

// Each step spans the densities up to a bound between two standard ones: 96 gives 0, 120 gives 1,
// 144 gives 2 and 192 gives 3, while zero or negative values give 0.
int densityStep(int ppi) {
    if (ppi <= 110)
        return 0;
    if (ppi <= 134)
        return 1;
    if (ppi <= 170)
        return 2;
    return 3;
}

void setOptionsOverride(std::optional<std::string> text) { overrideText() = std::move(text); }
const std::optional<std::string>& optionsOverride() { return overrideText(); }

TsSkinManager::TsSkinManager() = default;
TsSkinManager::~TsSkinManager() = default;

// The skin itself is not reloaded; only SkinPath is rebuilt and the list dropped, so the next list
// request scans the new folder.
void TsSkinManager::setSkinDirectory(const std::string& directory) {
    // Exact: on a file system that tells letter case apart, "skins" is another folder.
    if (directory == m_skinDirectory)
        return;
    m_skinDirectory = directory;
    m_common.SkinPath = GetFullSkinDirectory() + m_skinName + "/";
    m_listStarted = false;
    m_listComplete = false;
    m_list.clear();
    m_previews.clear();
    if (OnSkinListChanged)
        OnSkinListChanged();
}

// The old name is handed on so that a change failing with an error can restore it; an inactive
// manager only stores the name.
void TsSkinManager::setSkinName(const std::string& name) {
    const std::string previous = m_skinName;
    m_skinName = name;
    if (m_active)
        changeSkin(previous);
}

// Activating an active manager does nothing; deactivation drops every loaded part, decoded images
// included, and OnDeactivate fires only when the manager was active.
void TsSkinManager::setActive(bool active) {
    if (active) {
        if (!m_active)
            changeSkin(m_skinName);
        return;
    }
    const bool was = m_active;
    m_active = false;
    m_common = {};
    m_packed.reset();
    m_fonts.clear();
    m_masterBytes.clear();
    m_densities.clear();
    m_images.clear();
    if (was && OnDeactivate)
        OnDeactivate();
}

// OnBeforeChange fires even when OnSkinChanging then vetoes; a veto leaves the new name set and
// nothing cleared.
void TsSkinManager::changeSkin(const std::string& previous) {
    if (OnBeforeChange)
        OnBeforeChange();
    m_changing = true;
    if (OnSkinChanging && !OnSkinChanging(m_skinName)) {
        m_changing = false;
        return;
    }
    // The extension is stripped, so "Blue.asz" is stored as "Blue".
    if (endsWithAsz(m_skinName))
        m_skinName.resize(m_skinName.size() - 4);

    const bool wasActive = m_active;
    // m_images is not cleared here, unlike in setActive, so its decoded master outlives the
    // change.
    m_common = {};
    m_packed.reset();
    m_fonts.clear();
    m_masterBytes.clear();
    m_densities.clear();

    std::string error;
    // A failure with an error restores the previous name and reports it; a failure without one
    // keeps the new name silently, and either way the cleared state stays cleared.
    if (!findDescription(error)) {
        m_changing = false;
        if (!error.empty()) {
            m_skinName = previous;
            message(MessageKind::Error, error);
        }
        if (!m_active && wasActive && OnDeactivate)
            OnDeactivate();
        return;
    }
    m_active = true;
    // Order matters: loadCommonData reads the master bytes that loadMaster decodes, and each
    // density needs both the description and the decoded master.
    loadFonts();
    loadCommonData();
    loadMaster();
    checkVersion();
    for (int ppi : densitiesInUse())
        skinData(ppi);

    if (!wasActive && OnActivate)
        OnActivate();
    m_changing = false;
    // Taken from the 96 ppi record when there is one, else true whenever any density was made.
    m_common.Active = m_densities.count(96) ? m_densities[96].loaded : !m_densities.empty();
    if (OnAfterChange)
        OnAfterChange();
}

void TsSkinManager::loadCommonData() {
    loadMasterBytes();
    const SkinDocument& doc = m_common.OptionsDat;
    m_common.Author = readGlobalInfoText(doc, "AUTHOR");
    m_common.Description = readGlobalInfoText(doc, "DESCRIPTION");
    m_common.MainFont = readGlobalInfoText(doc, "MainFont");
    // AEROBLUR and BIVALIGN become flags: any nonzero value is true.
    m_common.UseAeroBluring = readGlobalInfoInteger(doc, "AEROBLUR") != 0;
    m_common.BrightMin = readGlobalInfoInteger(doc, "BRIGHTMIN");
    m_common.BrightMax = readGlobalInfoInteger(doc, "BRIGHTMAX");
    m_common.BIVAlign = readGlobalInfoInteger(doc, "BIVALIGN") != 0;
    m_common.BIKeepHUE = readGlobalInfoInteger(doc, "BIKEEPHUE");
    m_common.Shadow1Color = readGlobalInfoInteger(doc, "SHADOW1COLOR");
    m_common.DefLightColor = readGlobalInfoInteger(doc, "DEFLIGHT");
    m_common.ArrowStyle = readGlobalInfoInteger(doc, "ARROWSTYLE");
    m_common.Version = readGlobalInfoVersion(doc);
    m_common.Sections = standardSectionIndexes(doc);
    m_common.IndexGlobalInfo = findSectionIndex(doc, "GLOBALINFO");
}

void TsSkinManager::checkVersion() {
    // Old skins are used unchanged; their notice belongs to development tools only.
    if (m_common.Version > 16.99 && !kvPreview) {
        message(MessageKind::Warning, "This version of the skin (v" + formatVersion(m_common.Version) +
                                          ") has not complete support by used Kelvane package release (v16.21).\r\n"
                                          "Components must be updated to latest version for using this skin.");
    }
}

// For example smAuto on a 130 ppi screen gives step 1, hence {120}; smVCL always holds 96 and adds
// the screen's step when the screen is above 110 ppi.
std::vector<int> TsSkinManager::densitiesInUse() const {
    static constexpr int kStepPpi[] = {96, 120, 144, 192};
    switch (scaleMode) {
    case sm100: return {96};
    case sm125: return {120};
    case sm150: return {144};
    case sm200: return {192};
    case smAuto: return {kStepPpi[densityStep(screenPPI)]};
    case smOldMode: return {96};
    case smCustomPPI: return {customPPI};
    case smVCL:
        if (densityStep(screenPPI) != 0)
            return {96, kStepPpi[densityStep(screenPPI)]};
        return {96};
    }
    // Reached only for a scaleMode outside the listed cases.
    return {96};
}

// try_emplace makes each density's record once; later calls return the one already loaded, and an
// inactive manager creates nothing.
const TkvSkinData* TsSkinManager::skinData(int ppi) {
    if (!m_active)
        return nullptr;
    auto [it, created] = m_densities.try_emplace(ppi);
    if (created) {
        it->second.PPI = ppi;
        loadDensity(it->second);
    }
    return &it->second;
}

void TsSkinManager::loadMaster() {
    // Decoded once per change of skin, and not again while the bytes are the same.
    if (std::string error; m_images.decodeMaster(m_masterBytes, error), !error.empty())
        message(MessageKind::Error, error);
}

// Returns nullopt when there are no common sections or the skin already has every one, and the
// caller then uses OptionsDat itself; otherwise the description text is reparsed with the extra
// sections after the skin's own, so indexes from the skin's section count up are the appended
// ones.
std::optional<SkinDocument> TsSkinManager::densityDocument() const {
    // The common sections the skin lacks are appended as sections of its own, so their
    // PARENTCLASS reads and image lookups start from the named skin section.
    const SkinDocument& doc = m_common.OptionsDat;
    if (CommonSections.empty())
        return std::nullopt;
    const SkinDocument common = SkinDocument::fromText(CommonSections, common::NameMatch::IgnoreCase);
    std::string extra;
    for (const common::IniSection& section : common.ini().sections()) {
        if (common::namesEqual(section.name, "GLOBALINFO", common::NameMatch::IgnoreCase) ||
            doc.hasSection(section.name))
            continue;
        extra += "[" + section.name + "]\n";
        bool hasParent = false;
        for (const common::IniLine& line : section.lines) {
            // Comments and blank lines of the common sections are dropped.
            if (!line.hasKey)
                continue;
            if (common::namesEqual(line.key, "PARENTCLASS", common::NameMatch::IgnoreCase)) {
                hasParent = true;
                // Matched without regard to case: written as the skin spells it.
                std::string parent = line.value;
                // The first skin section equal without regard to case gives the spelling; when
                // none matches, the value is kept as written.
                for (const common::IniSection& own : doc.ini().sections())
                    if (common::namesEqual(own.name, parent, common::NameMatch::IgnoreCase)) {
                        parent = own.name;
                        break;
                    }
                extra += line.key + "=" + parent + "\n";
                continue;
            }
            extra += line.key + "=" + line.value + "\n";
        }
        // A common section without PARENTCLASS gets -1.
        if (!hasParent)
            extra += "PARENTCLASS=-1\n";
    }
    if (extra.empty())
        return std::nullopt;
    return SkinDocument::fromText(m_description + "\n" + extra, common::NameMatch::IgnoreCase);
}

void TsSkinManager::loadDensity(TkvSkinData& data) {
    const int ppi = data.PPI;
    // Integer scaling truncates: at 144 ppi ScalePercent is 150, Spacing 6, LineWidth 3, ArrowSize
    // 7 (720 / 96 = 7.5), SmallArrowSize 6 and ScrollBtnLength 24.
    data.ScaleValue = densityStep(ppi);
    data.ScalePercent = 100 * ppi / 96;
    data.Spacing = 4 * ppi / 96;
    data.LineWidth = 2 * ppi / 96;
    data.ArrowSize = 5 * ppi / 96;
    data.SmallArrowSize = 4 * ppi / 96;
    data.ScrollBtnLength = 16 * ppi / 96;

    if (!m_images.master())
        loadMaster();
    data.Master = m_images.master();
    const std::optional<SkinDocument> merged = densityDocument();
    const SkinDocument& doc = merged ? *merged : m_common.OptionsDat; // a copy of a large skin is costly

    // Masks of every section (common ones included), scale variants chosen.
    MaskLoadContext ctx;
    ctx.Manager = data.Master.get();
    ctx.TargetPpi = ppi;
    ctx.SkinFolder = m_common.SkinPath;
    ctx.Packed = m_packed.get();
    ctx.decode = m_images.countingDecoder();
    // m_images fills the context before the masks are made and gets it back after;
    // GetScaledMaskData does the same around its one mask.
    m_images.fill(ctx, fileSource());
    SkinMasks masks;
    createMasks(doc, ctx, masks);
    m_images.store(ctx, fileSource());
    data.ma = std::move(masks.ma);
    data.BmpArray = std::move(masks.BmpArray);
    data.MissingImages = std::move(ctx.failures);

    // Sections with TRANSPARENT, MAINCOLOR and the fallbacks, scaled to the density.
    LoadedSections loaded = LoadSections(doc);
    data.gd = std::move(loaded.gd);
    data.Sections = loaded.Sections;
    data.TabsCovering = loaded.TabsCovering;
    data.RibbonCovering = loaded.RibbonCovering;
    const SectionScale scale{ppi, data.ScaleValue, scaleMode == smCustomPPI};
    // True when any mask was made or the master bitmap holds data.
    const bool hasImages = !data.ma.empty() || !data.Master->MasterBitmap.empty();
    for (TsGeneralData& section : data.gd)
        ScaleGeneralData(section, scale, hasImages);

    // Image indexes of the sections, then the index step of the masks.
    const int globalInfo = FindSection(data.gd, "GLOBALINFO");
    const int skinSections = static_cast<int>(m_common.OptionsDat.ini().sections().size());
    const int docSections = static_cast<int>(doc.ini().sections().size());
    const MaskFinder finder(data.ma, data.gd); // nine lookups per section: one index for all
    for (int i = 0; i < static_cast<int>(data.gd.size()); ++i) {
        if (i == globalInfo)
            continue;
        TsGeneralData& section = data.gd[static_cast<std::size_t>(i)];
        section.BorderIndex = finder.find(i, "BORDERSMASK");
        // A common section's short BORDERSMASK switches the inherited border image off.
        if (i >= skinSections && i < docSections)
            for (const common::IniLine& line : doc.ini().sections()[static_cast<std::size_t>(i)].lines)
                if (line.hasKey && common::namesEqual(line.key, "BORDERSMASK", common::NameMatch::IgnoreCase) &&
                    line.value.size() < 5)
                    section.BorderIndex = -1;
        section.ImgTL = finder.find(i, "IMGTOPLEFT");
        section.ImgTR = finder.find(i, "IMGTOPRIGHT");
        section.ImgBL = finder.find(i, "IMGBTMLEFT");
        section.ImgBR = finder.find(i, "IMGBTMRIGHT");
        // An OuterMode of 0 means no outer mask is looked up.
        section.OuterMask = section.OuterMode == 0 ? -1 : finder.find(i, "OUTERMASK");
        section.Props[0].TextureIndex = finder.find(i, "PATTERN", MaskKind::Texture);
        // Textures fall back state by state: hot uses the normal one when States is at most 1, and
        // state 2 uses the hot one unless States exceeds 2 and UseState2 is set.
        section.Props[1].TextureIndex =
            section.States > 1 ? finder.find(i, "HOTPATTERN", MaskKind::Texture) : section.Props[0].TextureIndex;
        section.Props[2].TextureIndex = section.States > 2 && section.UseState2
                                            ? finder.find(i, "PATTERN2", MaskKind::Texture)
                                            : section.Props[1].TextureIndex;
        // Set only without a border image: 0 for a rounded border or a width under 1, -1 for width
        // 1, -2 for wider.
        if (section.BorderIndex < 0)
            section.ScrollBorderOffset =
                section.BorderRadius >= 1 ? 0 : section.BorderWidth < 1 ? 0 : section.BorderWidth == 1 ? -1 : -2;
    }
    // Masks are indexed only after every lookup above, and the calculated outer images are added
    // after that.
    indexMasks(data.ma);
    AddCalculatedOuterImages(data.gd, data.ma, data.BmpArray, m_images.master().get(), ppi);
    loadFormMetrics(data, doc, finder, globalInfo);
    LoadConstantIndexes(data, doc, scaleMode == smCustomPPI);
    if (rightToLeft)
        MirrorTitleGlyphs(data);

    data.Palette = ComputePalette(doc, data.gd, currentSystemColours());
    loadShadowTemplates(data);
    if (loadDensitySteps)
        loadDensitySteps(*this, data);
    // The record counts as loaded only after the optional loadDensitySteps hook has run;
    // OnSkinLoading follows with its density.
    data.loaded = true;
    if (OnSkinLoading)
        OnSkinLoading(data.PPI);
}

// Returns the density of the chosen scale variant, or -1 when inactive, when no variant exists,
// when the value is not a mask, or when the mask cannot be made; the result is not kept in any
// density record.
int TsSkinManager::GetScaledMaskData(const std::string& section, const std::string& key, TsMaskData& mask,
                                     int ppi) {
    if (!m_active)
        return -1;
    if (!m_images.master())
        loadMaster();
    const SkinDocument& doc = m_common.OptionsDat;
    std::optional<ScaledValue> chosen = chooseScaleVariant(doc, section, key, ppi);
    if (!chosen || !IsMaskValue(chosen->value))
        return -1;
    MaskLoadContext ctx;
    ctx.Manager = m_images.master().get();
    ctx.TargetPpi = ppi;
    ctx.SkinFolder = m_common.SkinPath;
    ctx.Packed = m_packed.get();
    m_images.fill(ctx, fileSource());
    SkinMasks scratch;
    std::optional<TsMaskData> made = createMask(section, key, *chosen, findSectionIndex(doc, section), ctx, scratch);
    m_images.store(ctx, fileSource());
    if (!made)
        return -1;
    indexMask(*made);
    mask = std::move(*made);
    return chosen->ppi;
}

std::string TsSkinManager::GetSkinInfo() const {
    // "N/A" when inactive, otherwise the version with two decimals.
    if (!m_active)
        return "N/A";
    return formatVersion(m_common.Version);
}

// Runs once until setSkinDirectory resets the list. Files qualify when not hidden, not a directory
// and with the extension exactly ".asz"; here case counts, unlike in endsWithAsz. A directory that
// cannot be opened adds no files.
void TsSkinManager::startSkinList() {
    if (m_listStarted)
        return;
    m_listStarted = true;
    m_listComplete = false;
    m_list.clear();
    m_previews.clear();
    m_pendingFiles.clear();
    m_pendingInternal = allowInternal ? internalSkins.skins.size() : 0;
    if (allowExternal) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(GetFullSkinDirectory(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".") || entry.is_directory(ec) || entry.path().extension() != ".asz")
                continue;
            m_pendingFiles.push_back(entry.path());
        }
        std::sort(m_pendingFiles.begin(), m_pendingFiles.end());
    }
    // Taken from the back.
    std::reverse(m_pendingFiles.begin(), m_pendingFiles.end());
}

// Adds at most one entry per call: internal skins first in their stored order (with N pending,
// index size - N), then files in sorted order. Returns false once everything is taken, and
// OnSkinListChanged fires once at that point.
bool TsSkinManager::tickSkinList() {
    startSkinList();
    if (m_listComplete)
        return false;
    TkvSkinListData entry;
    std::string preview;
    if (m_pendingInternal > 0) {
        const InternalSkin& skin = internalSkins.skins[internalSkins.skins.size() - m_pendingInternal];
        --m_pendingInternal;
        entry.skSkinMode = smInternal;
        entry.skName = skin.name;
        (void)readPackedPreview(skin.packedData, preview);
    } else if (!m_pendingFiles.empty()) {
        const fs::path file = m_pendingFiles.back();
        m_pendingFiles.pop_back();
        entry.skSkinMode = smExtPacked;
        entry.skName = file.stem().string();
        (void)readPackedPreviewFile(file, preview);
    }
    // An internal skin with an empty name is skipped; a packed file is always listed.
    if (!entry.skName.empty() || entry.skSkinMode == smExtPacked) {
        // Only a PNG preview is kept, and skImageIndex is its place in m_previews; other entries
        // keep the default index.
        if (isPng(preview)) {
            entry.skImageIndex = static_cast<int>(m_previews.size());
            m_previews.push_back(std::move(preview));
        }
        m_list.push_back(std::move(entry));
    }
    if (m_pendingInternal == 0 && m_pendingFiles.empty()) {
        m_listComplete = true;
        if (OnSkinListChanged)
            OnSkinListChanged();
        return false;
    }
    return true;
}

void TsSkinManager::completeSkinList() {
    while (tickSkinList()) {
    }
}

// Lists the whole skin list, completing it first: stPacked selects the internal skins, stUnpacked
// every other entry.
std::vector<std::string> TsSkinManager::GetSkinNames(TkvSkinTypes kind) {
    completeSkinList();
    std::vector<std::string> names;
    for (const auto& entry : m_list) {
        const bool builtIn = entry.skSkinMode == smInternal;
        if (kind == stAllSkins || (kind == stPacked && builtIn) || (kind == stUnpacked && !builtIn))
            names.push_back(entry.skName);
    }
    return names;
}

} // namespace skin_format
