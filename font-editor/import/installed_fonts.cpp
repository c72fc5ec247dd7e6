/*
 * Lists installed font families and their faces through a fontconfig configuration built once with
 * bitmap faces allowed, and helps the installed-font dialog pick sizes, character sets and one
 * face. familyFaces turns fontconfig's patterns for one family into InstalledFace records in file
 * order; familySizes, familyCharSets and chooseFace then work only on that list. Points and pixels
 * convert through the vertical dpi at 72 points to the inch.
 */
#include "font-editor/import/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <strings.h>
#include <tuple>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/font_faces.h"

namespace font_editor::import {
namespace {

// The system's configuration, plus a rule that lets bitmap faces in: Debian rejects
// non-scalable fonts by default, which would hide every raster family.
constexpr const char* kAcceptBitmaps = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
    </acceptfont>
  </selectfont>
</fontconfig>
)";

FcConfig* importConfig() {
    // The local static is built once even when several threads call, and is kept for the whole
    // run; if fontconfig cannot load the system configuration it stays null and every lookup below
    // returns an empty result.
    static FcConfig* const config = [] {
        FcConfig* c = FcInitLoadConfig();
        if (!c)
            return static_cast<FcConfig*>(nullptr);
        FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kAcceptBitmaps),
                                       FcFalse);
        FcConfigBuildFonts(c);
        return c;
    }();
    return config;
}

// Owners of fontconfig's patterns, object sets and font sets.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const int order = strcasecmp(a.c_str(), b.c_str());
    // Names compare without case first; names equal that way fall back to byte order, so "Abc"
    // sorts before "abc" and the order stays strict.
    return order != 0 ? order < 0 : a < b;
}

// The family names of a pattern meant for lists: the English ones, else the first.
std::vector<std::string> listedNames(FcPattern* pattern) {
    std::vector<std::string> names;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        FcChar8* lang = nullptr;
        // Family and language entries pair up by index, and a name with no language entry counts
        // as English. The first name is always kept: A (ja) and B (en) give both, A (en) and B
        // (ja) give only A.
        const bool english =
            FcPatternGetString(pattern, FC_FAMILYLANG, i, &lang) != FcResultMatch ||
            std::string(reinterpret_cast<const char*>(lang)).starts_with("en");
        if (english || i == 0)
            names.emplace_back(reinterpret_cast<const char*>(family));
    }
    return names;
}

// The pattern's own spelling of `family`, empty when it has no such family.
std::string matchedFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            return reinterpret_cast<const char*>(name);
    return {};
}

} // namespace

std::vector<std::string> installedFamilies() {
    FcConfig* config = importConfig();
    if (!config)
        return {};
    Pattern pattern(FcPatternCreate());
    ObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
    FontSet fonts(FcFontList(config, pattern.get(), objects.get()));
    std::set<std::string> unique;
    for (int i = 0; fonts && i < fonts->nfont; ++i)
        for (std::string& name : listedNames(fonts->fonts[i]))
            unique.insert(std::move(name));
    std::vector<std::string> families(unique.begin(), unique.end());
    std::sort(families.begin(), families.end(), lessIgnoringCase);
    return families;
}

std::vector<InstalledFace> familyFaces(const std::string& family) {
    FcConfig* config = importConfig();
    if (!config || family.empty())
        return {};
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    ObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                       FC_SCALABLE, FC_PIXEL_SIZE, FC_CHARSET, nullptr));
    FontSet fonts(FcFontList(config, pattern.get(), objects.get()));
    std::vector<InstalledFace> faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        // A listed face is kept only if one of its family names equals the asked one ignoring
        // case, and then carries that name as its own pattern spells it; faces without a file name
        // are skipped.
        std::string matched = matchedFamily(font, family);
        if (matched.empty() || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        InstalledFace face;
        face.family = std::move(matched);
        face.file = reinterpret_cast<const char*>(file);
        // A missing index, weight, slant, width or pixel size leaves the field as InstalledFace
        // sets it; a missing scalable flag counts as scalable.
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &face.weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &face.slant);
        FcPatternGetInteger(font, FC_WIDTH, 0, &face.width);
        FcBool scalable = FcTrue;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        face.scalable = scalable != FcFalse;
        FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &face.pixelSize);
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch)
            face.characterCount = static_cast<int>(FcCharSetCount(characters));
        faces.push_back(std::move(face));
    }
    // Fontconfig's order follows its caches; the file order is the same on every machine.
    std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
        return std::tie(a.file, a.index) < std::tie(b.file, b.index);
    });
    return faces;
}

bool isRasterFamily(const std::vector<InstalledFace>& faces) {
    return !faces.empty() && std::none_of(faces.begin(), faces.end(),
                                          [](const InstalledFace& f) { return f.scalable; });
}

int pointsFromPixels(double pixels, double dpiY) {
    // nearbyint follows the current rounding mode, to nearest by default: 16 pixels at 96 dpi is
    // exactly 12 points, 13 pixels is 9.75 and so 10.
    return static_cast<int>(std::nearbyint(pixels * 72.0 / dpiY));
}

int pixelsFromPoints(int points, double dpiY) {
    // Halves round away from zero here: 12 points at 96 dpi is 16 pixels, 10 points is 13.33 and
    // so 13.
    return static_cast<int>(std::lround(points * dpiY / 72.0));
}

std::vector<int> familySizes(const std::vector<InstalledFace>& faces, double dpiY) {
    // A scalable or mixed family, or an empty list, offers the standard sizes; a raster family
    // offers its strikes, ascending and once each.
    if (!isRasterFamily(faces))
        return {kStandardSizes.begin(), kStandardSizes.end()};
    std::set<int> sizes;
    for (const InstalledFace& face : faces)
        if (const int points = pointsFromPixels(face.pixelSize, dpiY); points >= 1)
            sizes.insert(points);
    return {sizes.begin(), sizes.end()};
}

std::vector<std::uint8_t> familyCharSets(const std::vector<InstalledFace>& faces) {
    std::vector<std::uint8_t> sets;
    for (const InstalledFace& installed : faces) {
        // Each face file is opened with FreeType on the calling thread; faces that cannot be
        // opened add nothing, and sets are kept once in the order first met.
        const auto face = FontFace::open(installed.file, installed.index, nullptr);
        if (!face)
            continue;
        for (std::uint8_t set : face->charSets())
            if (std::find(sets.begin(), sets.end(), set) == sets.end())
                sets.push_back(set);
    }
    return sets;
}

std::string substituteFamily(const std::string& name) {
    FcConfig* config = importConfig();
    if (!config)
        return {};
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // The pattern gets the configuration's substitutions and defaults before matching; the best
    // match's family is returned, which need not be the asked name.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(family);
}

const InstalledFace* chooseFace(const std::vector<InstalledFace>& faces, ImportStyle style,
                                int pixelSize) {
    const bool raster = isRasterFamily(faces);
    // 200 and 80 are fontconfig's bold and regular weights, and the 100 below is its normal width.
    const int wantedWeight = style.bold ? 200 : 80;
    const InstalledFace* best = nullptr;
    auto cost = [&](const InstalledFace& f) {
        const int sizeMiss =
            raster ? static_cast<int>(std::lround(std::abs(f.pixelSize - pixelSize))) : 0;
        // Tuples compare in order: nearest pixel size first, then matching bold, then matching
        // italic, then weight and width nearest the wanted ones, then most characters. For a
        // raster family with 13- and 16-pixel faces and 14 wanted, the 13-pixel face wins whatever
        // its style.
        return std::make_tuple(sizeMiss, f.bold() != style.bold, f.italic() != style.italic,
                               std::abs(f.weight - wantedWeight), std::abs(f.width - 100),
                               -f.characterCount);
    };
    for (const InstalledFace& face : faces) {
        // A scalable face draws any size; bitmap faces of a mixed family are left out.
        if (!raster && !face.scalable)
            continue;
        // Only a strictly lower cost replaces the best, so ties keep the earlier face in file
        // order; the result points into `faces` and is null when no face qualifies.
        if (!best || cost(face) < cost(*best))
            best = &face;
    }
    return best;
}

} // namespace font_editor::import
