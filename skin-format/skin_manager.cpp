#include "skin-format/skin_manager.h"

#include <algorithm>
#include <cstdio>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "skin-format/global_info.h"
#include "skin-format/image_codecs.h"
#include "skin-format/outer_effects.h"
#include "skin-format/right_to_left.h"
#include "skin-format/scale_variants.h"
#include "skin-format/skin_files.h"
#include "skin-format/skin_values.h"
#include "skin-format/text_encoding.h"

namespace skin_format {
namespace {

namespace fs = std::filesystem;

std::optional<std::string>& overrideText() {
    static std::optional<std::string> text;
    return text;
}

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool endsWithAsz(const std::string& name) {
    return name.size() >= 4 && upperAscii(name.substr(name.size() - 4)) == ".ASZ";
}

std::string formatVersion(double version) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", version); // the C locale's "." whatever the user's
    return text;
}

bool isPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

} // namespace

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

std::string TsSkinManager::GetFullSkinDirectory() const {
    std::string program = withSlashes(programFolder.string());
    if (program.empty() || program.back() != '/')
        program += '/';
    const std::string dir = withSlashes(m_skinDirectory);
    std::string full;
    if (dir.starts_with("..")) {
        std::string parent = program.substr(0, program.size() - 1);
        parent = parent.substr(0, parent.rfind('/') + 1);
        full = parent + dir.substr(std::min<std::size_t>(3, dir.size()));
    } else if (dir.starts_with("./")) {
        full = program + dir.substr(2);
    } else if (dir == ".") {
        full = program;
    } else if (!dir.starts_with("/")) {
        full = program + dir; // relative to the program, not to the working folder
    } else {
        full = dir;
    }
    if (full.empty() || full.back() != '/')
        full += '/';
    return full;
}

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

void TsSkinManager::setSkinName(const std::string& name) {
    const std::string previous = m_skinName;
    m_skinName = name;
    if (m_active)
        changeSkin(previous);
}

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
    m_master.reset();
    m_masterDecodedFrom.clear();
    m_fileCache.clear();
    m_cacheSkin.clear();
    if (was && OnDeactivate)
        OnDeactivate();
}

void TsSkinManager::changeSkin(const std::string& previous) {
    if (OnBeforeChange)
        OnBeforeChange();
    m_changing = true;
    if (OnSkinChanging && !OnSkinChanging(m_skinName)) {
        m_changing = false;
        return;
    }
    if (endsWithAsz(m_skinName))
        m_skinName.resize(m_skinName.size() - 4);

    const bool wasActive = m_active;
    m_common = {};
    m_packed.reset();
    m_fonts.clear();
    m_masterBytes.clear();
    m_densities.clear();

    std::string error;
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
    loadFonts();
    loadCommonData();
    loadMaster();
    checkVersion();
    for (int ppi : densitiesInUse())
        skinData(ppi);

    if (!wasActive && OnActivate)
        OnActivate();
    m_changing = false;
    m_common.Active = m_densities.count(96) ? m_densities[96].loaded : !m_densities.empty();
    if (OnAfterChange)
        OnAfterChange();
}

bool TsSkinManager::findDescription(std::string& error) {
    const std::string folder = GetFullSkinDirectory();
    m_common.SkinPath = folder + m_skinName + "/";
    std::string bytes;
    if (const auto& text = optionsOverride()) {
        m_description = *text;
        m_common.OptionsDat = SkinDocument::fromText(*text, common::NameMatch::IgnoreCase);
        return true;
    }
    if (!m_skinName.empty()) {
        if (auto options = findSkinFile(m_common.SkinPath, "Options.dat")) {
            if (std::string failed = common::readFile(*options, bytes); !failed.empty()) {
                error = failed;
                return false;
            }
            m_common.OptionsDat = SkinDocument::fromBytes(bytes, common::NameMatch::IgnoreCase);
            m_description = m_common.OptionsDat.toText();
            return true;
        }
        if (auto packed = findSkinFile(folder, m_skinName + ".asz")) {
            auto content = std::make_unique<TkvSkinConvertor>();
            if (std::string failed = readPackedSkinFile(*packed, *content); !failed.empty()) {
                error = failed;
                return false;
            }
            if (!content->Options) {
                error = "Internal format error in the \"" + m_skinName +
                        "\" skin. Please, update this skin to latest version.";
                return false;
            }
            m_common.OptionsDat = SkinDocument::fromBytes(*content->Options, common::NameMatch::IgnoreCase);
            m_description = m_common.OptionsDat.toText();
            m_packed = std::move(content);
            return true;
        }
    }
    // A built-in skin: by name, else the first one.
    const auto& skins = internalSkins.skins;
    if (skins.empty()) {
        setActive(false);
        return false;
    }
    auto found = std::find_if(skins.begin(), skins.end(), [&](const InternalSkin& s) { return s.name == m_skinName; });
    if (found == skins.end())
        found = skins.begin();
    m_skinName = found->name;
    auto content = std::make_unique<TkvSkinConvertor>();
    if (std::string failed = readPackedSkin(found->packedData, found->name, *content); !failed.empty()) {
        error = failed;
        return false;
    }
    if (!content->Options) {
        error = "Internal format error in the \"" + m_skinName + "\" skin. Please, update this skin to latest version.";
        return false;
    }
    m_common.OptionsDat = SkinDocument::fromBytes(*content->Options, common::NameMatch::IgnoreCase);
    m_description = m_common.OptionsDat.toText();
    m_packed = std::move(content);
    return true;
}

void TsSkinManager::loadFonts() {
    const SkinDocument& doc = m_common.OptionsDat;
    if (m_packed) {
        for (const auto& item : m_packed->Files) {
            if (item.FileType != ftFont)
                continue;
            TkvEmbeddedFont font;
            font.FileName = fs::path(withSlashes(item.Name)).filename().string();
            font.FontData = item.Stream;
            const int count = readInteger(doc, "GLOBALINFO", "FontCount", 0);
            for (int i = 0; i < count && i < 1000; ++i) {
                if (readText(doc, "GLOBALINFO", "FontFile" + std::to_string(i)) == item.Name) {
                    font.FontName = readText(doc, "GLOBALINFO", "FontName" + std::to_string(i));
                    break;
                }
            }
            m_fonts.push_back(std::move(font));
        }
    } else {
        const int count = std::min(readInteger(doc, "GLOBALINFO", "FontCount", 0), 1000);
        for (int i = 0; i < count; ++i) {
            TkvEmbeddedFont font;
            font.FileName = readText(doc, "GLOBALINFO", "FontFile" + std::to_string(i));
            font.FontName = readText(doc, "GLOBALINFO", "FontName" + std::to_string(i));
            // Relative names belong to the skin folder, never to the working folder.
            if (auto file = findSkinFile(m_common.SkinPath, font.FileName))
                (void)common::readFile(*file, font.FontData);
            m_fonts.push_back(std::move(font));
        }
    }
    if (OnRegisterFont)
        for (const auto& font : m_fonts)
            if (!font.FontData.empty())
                OnRegisterFont(font);
}

void TsSkinManager::loadCommonData() {
    const SkinDocument& doc = m_common.OptionsDat;
    const std::string master = readText(doc, "GLOBALINFO", "MASTERBITMAP");
    if (!master.empty()) {
        if (m_packed) {
            for (const auto& item : m_packed->Files)
                if (upperAscii(item.Name) == upperAscii(master))
                    m_masterBytes = item.Stream;
        } else if (auto file = findSkinFile(m_common.SkinPath, master)) {
            (void)common::readFile(*file, m_masterBytes);
        }
    }
    m_common.Author = readText(doc, "GLOBALINFO", "AUTHOR");
    m_common.Description = readText(doc, "GLOBALINFO", "DESCRIPTION");
    m_common.MainFont = readText(doc, "GLOBALINFO", "MainFont");
    m_common.UseAeroBluring = readInteger(doc, "GLOBALINFO", "AEROBLUR", 0) != 0;
    m_common.BrightMin = readInteger(doc, "GLOBALINFO", "BRIGHTMIN", -50);
    m_common.BrightMax = readInteger(doc, "GLOBALINFO", "BRIGHTMAX", 50);
    m_common.BIVAlign = readInteger(doc, "GLOBALINFO", "BIVALIGN", 0) != 0;
    m_common.BIKeepHUE = readInteger(doc, "GLOBALINFO", "BIKEEPHUE", 0);
    m_common.Shadow1Color = readColour(doc, "GLOBALINFO", "SHADOW1COLOR", 0);
    m_common.DefLightColor = readColour(doc, "GLOBALINFO", "DEFLIGHT", -1);
    m_common.ArrowStyle = readInteger(doc, "GLOBALINFO", "ARROWSTYLE", 0);
    m_common.Version = readVersionNumber(doc, "GLOBALINFO", "VERSION", 0);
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
    return {96};
}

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
    if (m_master && m_masterBytes == m_masterDecodedFrom)
        return;
    auto owner = std::make_shared<MaskOwner>();
    if (!m_masterBytes.empty()) {
        ImageResult decoded = decodeImage(m_masterBytes, "MASTERBITMAP");
        if (decoded.ok()) {
            owner->MasterBitmap = std::move(decoded.bitmap);
            applyMagentaAlpha(owner->MasterBitmap);
        } else {
            message(MessageKind::Error, decoded.error);
        }
    }
    m_master = std::move(owner);
    m_masterDecodedFrom = m_masterBytes;
}

std::string TsSkinManager::fileIdentity(const std::string& name) const {
    if (m_packed) {
        for (const TkvFileItem& item : m_packed->Files)
            if (upperAscii(item.Name) == name)
                return "packed:" + std::to_string(item.Stream.size()) + ":" +
                       std::to_string(std::hash<std::string>{}(item.Stream));
    }
    auto path = findSkinFile(m_common.SkinPath, name);
    if (!path)
        return {};
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    if (ec)
        return {};
    const auto time = fs::last_write_time(*path, ec);
    if (ec)
        return {};
    return "file:" + path->string() + ":" + std::to_string(size) + ":" +
           std::to_string(time.time_since_epoch().count());
}

void TsSkinManager::fillFromCache(MaskLoadContext& ctx) {
    if (m_cacheSkin != m_common.SkinPath) {
        m_fileCache.clear();
        m_cacheSkin = m_common.SkinPath;
    }
    for (auto it = m_fileCache.begin(); it != m_fileCache.end();) {
        if (fileIdentity(it->first) == it->second.identity) {
            ctx.decodedFiles.emplace(it->first, it->second.image);
            ++it;
        } else {
            it = m_fileCache.erase(it);
        }
    }
}

void TsSkinManager::storeInCache(const MaskLoadContext& ctx) {
    for (const auto& [name, image] : ctx.decodedFiles) {
        if (!image || m_fileCache.count(name))
            continue; // missing files are looked for again next time
        std::string identity = fileIdentity(name);
        if (!identity.empty())
            m_fileCache[name] = {std::move(identity), image};
    }
}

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
            if (!line.hasKey)
                continue;
            if (common::namesEqual(line.key, "PARENTCLASS", common::NameMatch::IgnoreCase)) {
                hasParent = true;
                // Matched without regard to case: written as the skin spells it.
                std::string parent = line.value;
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
        if (!hasParent)
            extra += "PARENTCLASS=-1\n";
    }
    if (extra.empty())
        return std::nullopt;
    return SkinDocument::fromText(m_description + "\n" + extra, common::NameMatch::IgnoreCase);
}

void TsSkinManager::loadDensity(TkvSkinData& data) {
    const int ppi = data.PPI;
    data.ScaleValue = densityStep(ppi);
    data.ScalePercent = 100 * ppi / 96;
    data.Spacing = 4 * ppi / 96;
    data.LineWidth = 2 * ppi / 96;
    data.ArrowSize = 5 * ppi / 96;
    data.SmallArrowSize = 4 * ppi / 96;
    data.ScrollBtnLength = 16 * ppi / 96;

    if (!m_master)
        loadMaster();
    data.Master = m_master;
    const std::optional<SkinDocument> merged = densityDocument();
    const SkinDocument& doc = merged ? *merged : m_common.OptionsDat; // a copy of a large skin is costly

    // Masks of every section (common ones included), scale variants chosen.
    MaskLoadContext ctx;
    ctx.Manager = m_master.get();
    ctx.TargetPpi = ppi;
    ctx.SkinFolder = m_common.SkinPath;
    ctx.Packed = m_packed.get();
    ctx.decode = [this](std::string_view bytes, std::string_view name) {
        ++m_decodedFiles;
        return decodeImage(bytes, name);
    };
    fillFromCache(ctx);
    SkinMasks masks;
    createMasks(doc, ctx, masks);
    storeInCache(ctx);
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
    const bool hasImages = !data.ma.empty() || !m_master->MasterBitmap.empty();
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
        section.OuterMask = section.OuterMode == 0 ? -1 : finder.find(i, "OUTERMASK");
        section.Props[0].TextureIndex = finder.find(i, "PATTERN", MaskKind::Texture);
        section.Props[1].TextureIndex =
            section.States > 1 ? finder.find(i, "HOTPATTERN", MaskKind::Texture) : section.Props[0].TextureIndex;
        section.Props[2].TextureIndex = section.States > 2 && section.UseState2
                                            ? finder.find(i, "PATTERN2", MaskKind::Texture)
                                            : section.Props[1].TextureIndex;
        if (section.BorderIndex < 0)
            section.ScrollBorderOffset =
                section.BorderRadius >= 1 ? 0 : section.BorderWidth < 1 ? 0 : section.BorderWidth == 1 ? -1 : -2;
    }
    indexMasks(data.ma);
    AddCalculatedOuterImages(data.gd, data.ma, data.BmpArray, m_master.get(), ppi);
    loadFormMetrics(data, doc, finder, globalInfo);
    LoadConstantIndexes(data, doc, scaleMode == smCustomPPI);
    if (rightToLeft)
        MirrorTitleGlyphs(data);

    data.Palette = ComputePalette(doc, data.gd, currentSystemColours());
    loadShadowTemplates(data);
    if (loadDensitySteps)
        loadDensitySteps(*this, data);
    data.loaded = true;
    if (OnSkinLoading)
        OnSkinLoading(data.PPI);
}

void TsSkinManager::loadFormMetrics(TkvSkinData& data, const SkinDocument& doc, const MaskFinder& finder,
                                    int globalInfo) const {
    const int ppi = data.PPI;
    data.ExBorder = finder.find(globalInfo, "EXBORDER");
    const TsMaskData* exBorder = maskAt(data.ma, data.ExBorder);
    const GlobalInfoScale scale{ppi, scaleMode == smCustomPPI,
                                exBorder ? static_cast<int>(exBorder->DivPPI) : 0};
    auto read = [&](std::string_view key) { return readScaledGlobalInfo(doc, key, scale); };

    data.ExContentOffs = read("FORMOFFSET");
    if (extBordersMode == ebmShadow) {
        data.ExBorderWidth = 4;
        data.ExTitleHeight = data.ExMaxHeight = mulDivRound(30, ppi, 96);
        data.ExCenterOffs = 0;
    } else {
        // A border written thinner than 2 is a one-pixel line at every density.
        std::int32_t written = 0;
        data.ExBorderWidth = readScaledGlobalInfo(doc, "BORDERWIDTH", scale, &written);
        if (written < 2)
            data.ExBorderWidth = 1;
        data.ExTitleHeight = read("TITLEHEIGHT");
        if (data.ExTitleHeight <= 0)
            data.ExTitleHeight = mulDivRound(30, ppi, 96);
        data.ExMaxHeight = read("MAXHEIGHT");
        if (data.ExMaxHeight <= 0)
            data.ExMaxHeight = data.ExTitleHeight;
        data.ExCenterOffs = read("CENTEROFFSET");
    }
    data.ExDrawMode = read("BORDERMODE");
    data.ExShadowOffs = read("ALIGNOFFSET");
    // The other sides follow the left one unless the skin gives them.
    const std::int32_t alignOffset = readInteger(doc, "GLOBALINFO", "ALIGNOFFSET", 0);
    auto side = [&](std::string_view key) {
        return hasGlobalInfoNumber(doc, key) ? readScaledGlobalInfo(doc, key, alignOffset, scale)
                                             : data.ExShadowOffs;
    };
    data.ExShadowOffsR = side("ALIGNOFFSETR");
    data.ExShadowOffsT = side("ALIGNOFFSETT");
    data.ExShadowOffsB = side("ALIGNOFFSETB");
    if (data.ExDrawMode != 0)
        data.ExShadowOffs = data.ExShadowOffsR = data.ExShadowOffsT = data.ExShadowOffsB = data.ExContentOffs;

    data.BIRightMargin = read("BIRIGHT");
    data.BILeftMargin = read("BILEFT");
    data.BITopMargin = read("BITOP");
    data.BISpacing = read("BISPACE");
    data.WndShadowRadius = read("WSHRAD");
    data.WndShadowSize = read("WSHSIZE");
    data.WndShadowOffset = read("WSHOFFS");
    data.WndShadowColorN = readAlphaColour(doc, "GLOBALINFO", "WSHCOLN", 0x44000000u);
    data.WndShadowColorA = readAlphaColour(doc, "GLOBALINFO", "WSHCOLA", 0x99000000u);
    data.Shadow1Blur = read("SHADOW1BLUR");
    data.Shadow1Offset = read("SHADOW1OFFSET");
    data.Shadow1Transparency = read("SHADOW1TRANSPARENCY");
    data.ComboBoxMargin = read("COMBOMARGIN");
    if (data.ComboBoxMargin == 1 && ppi >= 144)
        data.ComboBoxMargin = 2;
    data.SliderMargin = read("SLIDERMARGIN");
    data.ScrollsWidth = read("SCROLLSWIDTH");
    data.ThumbWidth = read("THUMBWIDTH");
    data.ScrollArrows = read("SCROLLSARROWS");

    auto effect = [&](std::string_view prefix, std::size_t which) {
        const std::string p(prefix);
        TkvOutEffData& e = data.oe[which];
        // The shadow has one colour for all four sides.
        const bool shadow = which == kOuterEffectShadow;
        e.ColorL = readColour(doc, "GLOBALINFO", p + "COLORL", shadow ? 0 : 16777215);
        e.ColorT = shadow ? e.ColorL : readColour(doc, "GLOBALINFO", p + "COLORT", 0);
        e.ColorR = shadow ? e.ColorL : readColour(doc, "GLOBALINFO", p + "COLORR", 16777215);
        e.ColorB = shadow ? e.ColorL : readColour(doc, "GLOBALINFO", p + "COLORB", 16777215);
        e.OffsetL = read(p + "OFFSETL");
        e.OffsetT = read(p + "OFFSETT");
        e.OffsetR = read(p + "OFFSETR");
        e.OffsetB = read(p + "OFFSETB");
        e.WidthL = read(p + "WIDTHL");
        e.WidthT = read(p + "WIDTHT");
        e.WidthR = read(p + "WIDTHR");
        e.WidthB = read(p + "WIDTHB");
        e.Blur = read(p + "BLUR_OE");
        e.Radius = read(p + "RADIUS_OE");
        e.Source = read(p + "SOURCE");
        e.Opacity = read(p + "OPACITY");
        e.Mask = finder.find(globalInfo, p + "MASK");
    };
    effect("LO_", kOuterEffectLow);
    effect("SH_", kOuterEffectShadow);
}

void TsSkinManager::loadShadowTemplates(TkvSkinData& data) const {
    if (const TsMaskData* exBorder = maskAt(data.ma, data.ExBorder)) {
        for (std::size_t state : {kShadowInactive, kShadowActive})
            data.ShadowTemplates[state] =
                shadowTemplateFromMask(*exBorder, static_cast<int>(state), data.ExShadowOffs, data.ExShadowOffsT,
                                       data.ExShadowOffsR, data.ExShadowOffsB);
        return;
    }
    data.ShadowTemplates[kShadowInactive] = calculatedWindowShadow(
        data.WndShadowSize, data.WndShadowOffset, data.WndShadowRadius, data.WndShadowColorN);
    data.ShadowTemplates[kShadowActive] = calculatedWindowShadow(
        data.WndShadowSize, data.WndShadowOffset, data.WndShadowRadius, data.WndShadowColorA);
}

int TsSkinManager::GetScaledMaskData(const std::string& section, const std::string& key, TsMaskData& mask,
                                     int ppi) {
    if (!m_active)
        return -1;
    if (!m_master)
        loadMaster();
    const SkinDocument& doc = m_common.OptionsDat;
    std::optional<ScaledValue> chosen = chooseScaleVariant(doc, section, key, ppi);
    if (!chosen || !IsMaskValue(chosen->value))
        return -1;
    MaskLoadContext ctx;
    ctx.Manager = m_master.get();
    ctx.TargetPpi = ppi;
    ctx.SkinFolder = m_common.SkinPath;
    ctx.Packed = m_packed.get();
    fillFromCache(ctx);
    SkinMasks scratch;
    std::optional<TsMaskData> made = createMask(section, key, *chosen, findSectionIndex(doc, section), ctx, scratch);
    storeInCache(ctx);
    if (!made)
        return -1;
    indexMask(*made);
    mask = std::move(*made);
    return chosen->ppi;
}

std::string TsSkinManager::GetSkinInfo() const {
    if (!m_active)
        return "N/A";
    return formatVersion(m_common.Version);
}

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
    if (!entry.skName.empty() || entry.skSkinMode == smExtPacked) {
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
