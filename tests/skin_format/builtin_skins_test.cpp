/*
 * Checks the built-in skins that builtinSkins() returns by unpacking each one and testing its
 * contents. unpack reads a skin's packed bytes into its options document and its file entries,
 * picks out the master image, and collects every key whose value is a mask. The suite unpacks the
 * skins once in SetUpTestSuite and shares the result across its tests. The tests read PNG sizes
 * straight from the header bytes and check names, the master and the preview, canonical masks that
 * fit inside their picture, "*200" variants at twice the size, non-empty painted states, mask
 * loading at several densities, the required sections and glyphs, and gradient round trips.
 */
#include "skin-format/builtin_skins.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin-format/gradients.h"
#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/masks.h"
#include "skin-format/packed_skin.h"
#include "skin-format/skin_document.h"
#include "skin-format/skin_manager.h"

namespace skin_format {
namespace {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk that follows the PNG signature, big-endian.
std::optional<ImageSize> pngSize(std::string_view png) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover the 8-byte signature, the 4-byte chunk length and type, and both size fields.
    // Shorter input, another signature or another first chunk gives nullopt.
    if (png.size() < 24 || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR")
        return std::nullopt;
    // Builds the value most significant byte first; for example, bytes 00 00 01 40 give 320.
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return static_cast<int>(v);
    };
    return ImageSize{bigEndian(16), bigEndian(20)};
}

// One mask line of Options.dat, scale variants included.
struct MaskLine {
    std::string section;
    std::string key;
    std::string value;
};

// A built-in skin as read back from its packed bytes.
struct UnpackedSkin {
    std::string name;
    // Empty when readPackedSkin reported no error.
    std::string packedError;
    TkvSkinConvertor packed;
    SkinDocument options;
    // The GLOBALINFO MASTERBITMAP value, or empty if that key is missing.
    std::string masterName;
    std::optional<std::string> master; // the entry's bytes
    std::map<std::string, std::string> entries; // every file entry's bytes, by name
    std::vector<MaskLine> masks;

    // The bytes of the picture a mask lies in: the master, or the file it names.
    const std::string* pictureOf(const CanonicalMask& mask) const {
        // An empty FileName means the mask lies in the master. The result is nullptr when the
        // picture has no entry.
        if (mask.FileName.empty())
            return master ? &*master : nullptr;
        const auto it = entries.find(mask.FileName);
        return it == entries.end() ? nullptr : &it->second;
    }
};

// Stops right after reading the packed form if that failed or gave no Options, leaving the later
// fields empty. The tests check packedError and Options before relying on them.
UnpackedSkin unpack(const InternalSkin& skin) {
    UnpackedSkin out;
    out.name = skin.name;
    out.packedError = readPackedSkin(skin.packedData, skin.name, out.packed);
    if (!out.packedError.empty() || !out.packed.Options)
        return out;
    // Section and key names are matched without regard to case.
    out.options = SkinDocument::fromBytes(*out.packed.Options, common::NameMatch::IgnoreCase);
    out.masterName = out.options.value("GLOBALINFO", "MASTERBITMAP").value_or("");
    for (const TkvFileItem& file : out.packed.Files) {
        // The map keeps the last entry of a given name.
        out.entries[file.Name] = file.Stream;
        if (file.Name == out.masterName)
            out.master = file.Stream;
    }
    // Walks every line of every section, skips lines without a key and keeps, in file order, only
    // the values IsMaskValue accepts.
    for (const common::IniSection& section : out.options.ini().sections())
        for (const common::IniLine& line : section.lines)
            if (line.hasKey && IsMaskValue(line.value))
                out.masks.push_back({section.name, line.key, line.value});
    return out;
}

class BuiltinSkinsTest : public ::testing::Test {
protected:
    // Heap-allocated so the unpacked skins live from SetUpTestSuite until TearDownTestSuite and
    // are shared by every test in the suite.
    static void SetUpTestSuite() {
        skins_ = new std::vector<UnpackedSkin>();
        for (const InternalSkin& skin : builtinSkins().skins)
            skins_->push_back(unpack(skin));
    }
    static void TearDownTestSuite() {
        delete skins_;
        skins_ = nullptr;
    }
    static const std::vector<UnpackedSkin>& skins() { return *skins_; }

private:
    static inline std::vector<UnpackedSkin>* skins_ = nullptr;
};

TEST_F(BuiltinSkinsTest, AreTheLightAndTheDarkSampleSkins) {
    std::vector<std::string> names;
    for (const UnpackedSkin& skin : skins())
        names.push_back(skin.name);
    // The expected order is the order of builtinSkins().skins.
    EXPECT_EQ(names, (std::vector<std::string>{"Daylight", "Nightfall"}));
}

TEST_F(BuiltinSkinsTest, ReadAsPackedSkinsWithDescriptionMasterAndPreview) {
    // The packed bytes are needed again because the preview is read from them directly.
    const InternalSkins builtin = builtinSkins();
    for (std::size_t i = 0; i < skins().size(); ++i) {
        const UnpackedSkin& skin = skins()[i];
        SCOPED_TRACE(skin.name);
        ASSERT_EQ(skin.packedError, "");
        ASSERT_TRUE(skin.packed.Options.has_value()) << "no OPTIONS.DAT entry";
        EXPECT_EQ(skin.masterName, "MASTER.PNG");
        ASSERT_TRUE(skin.master.has_value()) << "no entry for the master image";
        EXPECT_TRUE(pngSize(*skin.master).has_value()) << "the master is no PNG";

        std::string preview;
        ASSERT_TRUE(readPackedPreview(builtin.skins[i].packedData, preview));
        const auto previewSize = pngSize(preview);
        ASSERT_TRUE(previewSize.has_value()) << "the preview is no PNG";
        // The preview must fit within 320 by 240 pixels.
        EXPECT_LE(previewSize->width, 320);
        EXPECT_LE(previewSize->height, 240);
        // The preview travels in its own block, not as an entry.
        for (const TkvFileItem& file : skin.packed.Files)
            EXPECT_NE(file.Name, skin.options.value("GLOBALINFO", "PREVIEW").value_or(""));
    }
}

// Plain keys lie in the master, "*200" variants in a picture of their own, so that a
// program at 96 ppi decodes a fifth of the pixels.
TEST_F(BuiltinSkinsTest, EveryMaskIsCanonicalAndLiesInsideItsPicture) {
    for (const UnpackedSkin& skin : skins()) {
        SCOPED_TRACE(skin.name);
        ASSERT_TRUE(skin.master.has_value());
        // Each skin must have more than 100 mask lines.
        EXPECT_GT(skin.masks.size(), 100u);
        for (const MaskLine& line : skin.masks) {
            SCOPED_TRACE(line.section + "." + line.key + "=" + line.value);
            ASSERT_EQ(line.value.front(), '&');
            const CanonicalMask m = readCanonicalMask(line.value);
            // Writing the parsed mask back must reproduce the text exactly, so any non-canonical
            // spelling fails.
            EXPECT_EQ(writeCanonicalMask(m), line.value) << "not in canonical form";
            // A key containing '*' is a scale variant and must name MASTER200.PNG. Plain keys name
            // no file and therefore lie in the master.
            const bool variant = line.key.find('*') != std::string::npos;
            EXPECT_EQ(m.FileName, variant ? "MASTER200.PNG" : "");
            const std::string* picture = skin.pictureOf(m);
            ASSERT_NE(picture, nullptr) << "no entry for the picture";
            const auto size = pngSize(*picture);
            ASSERT_TRUE(size.has_value());
            EXPECT_GE(m.Left, 0);
            EXPECT_GE(m.Top, 0);
            EXPECT_LT(m.Left, m.Right);
            EXPECT_LT(m.Top, m.Bottom);
            EXPECT_LE(m.Right, size->width);
            EXPECT_LE(m.Bottom, size->height);
            ASSERT_GE(m.ImageCount, 1);
            EXPECT_EQ(m.MaskType, 0);
            // The width spans all states side by side, and each state is width / ImageCount wide.
            const int width = m.Right - m.Left;
            if (m.ImageCount == 3 && m.ImgType == TkvImgType::itisaBorder) {
                EXPECT_EQ(width % 3, 0);
            }
            // For a width of 90 with three images, each state is 30 pixels wide, so the check
            // below allows WL + WR of at most 29.
            EXPECT_EQ(width % m.ImageCount, 0);
            // The borders must leave a middle, or the painter draws nothing.
            EXPECT_LT(m.WL + m.WR, width / m.ImageCount);
            EXPECT_LT(m.WT + m.WB, m.Bottom - m.Top);
        }
    }
}

TEST_F(BuiltinSkinsTest, WearingASkinAt96PpiDecodesTheMasterAlone) {
    TsSkinManager manager;
    manager.internalSkins = builtinSkins();
    // External skins are not allowed, so the name can only resolve to the internal skin.
    manager.allowExternal = false;
    manager.setSkinName("Daylight");
    manager.setActive(true);
    ASSERT_TRUE(manager.Active());
    const TkvSkinData* data = manager.skinData(96);
    ASSERT_TRUE(data && data->loaded);
    // At 96 ppi the count must stay 0; asking for 192 ppi must then raise it to exactly 1.
    EXPECT_EQ(manager.decodedImageFiles(), 0) << "a picture besides the master was decoded at 96 ppi";
    ASSERT_TRUE(manager.skinData(192) && manager.skinData(192)->loaded);
    EXPECT_EQ(manager.decodedImageFiles(), 1) << "the pictures of 192 ppi come from one file";
}

TEST_F(BuiltinSkinsTest, VariantsFor192PpiAreTwiceTheSizeOfTheirKeys) {
    for (const UnpackedSkin& skin : skins()) {
        SCOPED_TRACE(skin.name);
        // Plain masks by section and key, used to look up each variant's base.
        std::map<std::pair<std::string, std::string>, CanonicalMask> plain;
        for (const MaskLine& line : skin.masks)
            if (line.key.find('*') == std::string::npos)
                plain[{line.section, line.key}] = readCanonicalMask(line.value);
        int variants = 0;
        for (const MaskLine& line : skin.masks) {
            const std::size_t star = line.key.find('*');
            if (star == std::string::npos)
                continue;
            SCOPED_TRACE(line.section + "." + line.key);
            // "*200" is the only suffix allowed.
            ASSERT_EQ(line.key.substr(star), "*200");
            const auto base = plain.find({line.section, line.key.substr(0, star)});
            ASSERT_NE(base, plain.end()) << "a variant without its key";
            const CanonicalMask& a = base->second;
            const CanonicalMask b = readCanonicalMask(line.value);
            // For example, a base 30 wide and 10 high needs a variant 60 by 20 with every border
            // width doubled, while the image count, type and draw mode stay the same.
            EXPECT_EQ(b.Right - b.Left, 2 * (a.Right - a.Left));
            EXPECT_EQ(b.Bottom - b.Top, 2 * (a.Bottom - a.Top));
            EXPECT_EQ((std::vector{b.WL, b.WT, b.WR, b.WB}),
                      (std::vector{2 * a.WL, 2 * a.WT, 2 * a.WR, 2 * a.WB}));
            EXPECT_EQ(b.ImageCount, a.ImageCount);
            EXPECT_EQ(b.ImgType, a.ImgType);
            EXPECT_EQ(b.DrawMode, a.DrawMode);
            ++variants;
        }
        // Variants must make up exactly half of the mask lines.
        EXPECT_EQ(variants * 2, static_cast<int>(skin.masks.size())) << "every key has its variant";
    }
}

// A wrong rectangle usually lands on empty space between the pictures.
TEST_F(BuiltinSkinsTest, EveryPaintedStateHoldsVisiblePixels) {
    for (const UnpackedSkin& skin : skins()) {
        SCOPED_TRACE(skin.name);
        std::map<std::string, Bitmap32> decoded; // by file name, "" for the master
        for (const MaskLine& line : skin.masks) {
            SCOPED_TRACE(line.section + "." + line.key);
            const CanonicalMask m = readCanonicalMask(line.value);
            const std::string* bytes = skin.pictureOf(m);
            if (!bytes)
                continue; // reported by the geometry test
            // Each picture is decoded once per skin and reused for the later masks that name it.
            if (!decoded.count(m.FileName)) {
                ImageResult image = decodeImage(*bytes, m.FileName);
                ASSERT_TRUE(image.ok()) << image.error;
                decoded[m.FileName] = std::move(image.bitmap);
            }
            // Holds whichever picture the mask names, not only the master.
            const Bitmap32& master = decoded[m.FileName];
            if (m.Right > master.width || m.Bottom > master.height || m.ImageCount < 1)
                continue; // reported by the geometry test
            const int stateWidth = (m.Right - m.Left) / m.ImageCount;
            // Draw mode 2 paints nothing in the normal state, so that state may be empty.
            const int first = m.ImgType != TkvImgType::itisaTexture && (m.DrawMode & 2) ? 1 : 0;
            // A state counts as visible once any pixel in its column band has a non-zero top byte.
            for (int state = first; state < m.ImageCount; ++state) {
                bool visible = false;
                for (int y = m.Top; y < m.Bottom && !visible; ++y)
                    for (int x = m.Left + state * stateWidth; x < m.Left + (state + 1) * stateWidth;
                         ++x)
                        visible = visible || (master.pixel(x, y) >> 24) != 0;
                EXPECT_TRUE(visible) << "state " << state << " is empty";
            }
        }
    }
}

// The library's own mask loading: nothing missing, and every mask still has a middle
// after rescaling (from the plain key at 96 ppi, from the "*200" variant above).
TEST_F(BuiltinSkinsTest, LoadAtEveryDensityWithNoMissingImage) {
    for (const UnpackedSkin& skin : skins()) {
        SCOPED_TRACE(skin.name);
        ASSERT_TRUE(skin.master.has_value());
        ImageResult decoded = decodeImage(*skin.master, skin.masterName);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        MaskOwner owner;
        owner.MasterBitmap = std::move(decoded.bitmap);
        // The master is passed through applyMagentaAlpha before masks are cut from it.
        applyMagentaAlpha(owner.MasterBitmap);
        // Half of the mask lines are plain keys, and exactly one loaded mask is expected per key,
        // not per variant.
        const std::size_t keys = skin.masks.size() / 2;
        for (int ppi : {96, 120, 144, 192}) {
            SCOPED_TRACE(ppi);
            MaskLoadContext ctx;
            ctx.Manager = &owner;
            ctx.TargetPpi = ppi;
            ctx.Packed = &skin.packed;
            SkinMasks masks;
            createMasks(skin.options, ctx, masks);
            indexMasks(masks.ma);
            for (const MaskFailure& failure : ctx.failures)
                ADD_FAILURE() << failure.ClassName << "." << failure.PropertyName << ": "
                              << failure.error;
            EXPECT_EQ(masks.ma.size(), keys);
            for (const TsMaskData& m : masks.ma) {
                SCOPED_TRACE(m.ClassName + "." + m.PropertyName);
                // Only 96 ppi expects a base of 96. At 120, 144 and 192 ppi DivPPI must be 192, so
                // those densities start from the variant.
                EXPECT_EQ(m.DivPPI, ppi == 96 ? 96u : 192u);
                EXPECT_GT(m.Width, 0);
                EXPECT_GT(m.Height, 0);
                // For a zero size, max raises the bound to 1, so the borders must then add up to
                // 0.
                EXPECT_LT(m.WL + m.WR, std::max(m.Width, 1));
                EXPECT_LT(m.WT + m.WB, std::max(m.Height, 1));
            }
        }
    }
}

TEST_F(BuiltinSkinsTest, CoverTheStandardSectionsAndSkinWideGlyphs) {
    // Sections with a border image of three states of their own.
    const std::vector<std::string> threeStateBorders = {
        "BUTTON",       "SPEEDBUTTON",    "TOOLBUTTON",      "WEBBUTTON",
        "CHECKBOX",     "COMBOBOX",       "COMBOBTN",        "EDIT",
        "PANEL",        "GROUPBOX",       "TABTOP",          "TABBOTTOM",
        "TABLEFT",      "TABRIGHT",       "PAGECONTROL",     "SCROLLBAR1H",
        "SCROLLBAR1V",  "SCROLLSLIDERH",  "SCROLLSLIDERV",   "SCROLLBTNLEFT",
        "SCROLLBTNTOP", "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM", "FORM",
        "FORMTITLE",    "DIALOG",         "CAPTION",         "MENUITEM",
        "MAINMENU",     "STATUSBAR",      "TOOLBAR",         "HINT",
        "GAUGE",        "PROGRESSH",      "PROGRESSV",       "SLIDER_ON",
        "SLIDER_OFF",   "THUMB_ON",       "THUMB_OFF",       "SELECTION",
        "COLHEADER",    "UPDOWNBTN",
    };
    const std::vector<std::string> globalGlyphs = {
        "BOXCHECKED",   "BOXUNCHECKED", "BOXGRAYED",      "SMALLCHECKED", "SMALLUNCHECKED",
        "SMALLGRAYED",  "RADIOCHECKED", "RADIOUNCHECKED", "CHECK",        "GRIPIMAGE",
        "BICLOSEALONE", "BICONCLOSE",   "BICONMAX",       "BICONMIN",     "BICONNORM",
        "BICONHELP",    "SICONCLOSE",   "SICONMAX",       "SICONMIN",     "SICONNORM",
        "SICONHELP",
    };
    for (const UnpackedSkin& skin : skins()) {
        SCOPED_TRACE(skin.name);
        // Each listed section's BORDERSMASK must be a border image with three states.
        for (const std::string& section : threeStateBorders) {
            const auto value = skin.options.value(section, "BORDERSMASK");
            ASSERT_TRUE(value.has_value()) << section << " has no border image";
            const CanonicalMask m = readCanonicalMask(*value);
            EXPECT_EQ(m.ImageCount, 3) << section;
            EXPECT_EQ(m.ImgType, TkvImgType::itisaBorder) << section;
        }
        for (const std::string& key : globalGlyphs) {
            const auto value = skin.options.value("GLOBALINFO", key);
            ASSERT_TRUE(value.has_value()) << key << " is missing";
            EXPECT_EQ(readCanonicalMask(*value).ImgType, TkvImgType::itisaGlyph) << key;
        }
        const auto texture = skin.options.value("DIALOG", "PATTERN");
        ASSERT_TRUE(texture.has_value());
        EXPECT_EQ(readCanonicalMask(*texture).ImgType, TkvImgType::itisaTexture);
        // These TRACKBAR keys only have to exist; their mask form is not checked.
        for (const char* key : {"SLIDERCHANNEL", "SLIDERMASK", "PROGHORZ", "TICKHORZ"})
            EXPECT_TRUE(skin.options.value("TRACKBAR", key).has_value()) << key;
    }
}

TEST_F(BuiltinSkinsTest, GradientsReadBackAsTheyAreWritten) {
    for (const UnpackedSkin& skin : skins()) {
        SCOPED_TRACE(skin.name);
        int gradients = 0;
        for (const common::IniSection& section : skin.options.ini().sections())
            for (const common::IniLine& line : section.lines) {
                // Matches any key that contains GRADIENTDATA, so prefixed or suffixed keys count
                // too.
                if (!line.hasKey || line.key.find("GRADIENTDATA") == std::string::npos)
                    continue;
                SCOPED_TRACE(section.name + "." + line.key);
                const TsGradArray points = ParseGradientString(line.value);
                ASSERT_GE(points.size(), 2u);
                // Rebuilding the string from the parsed points must reproduce it exactly.
                EXPECT_EQ(TGradBuilder(points).AsString(), line.value);
                for (const TsGradPoint& p : points)
                    EXPECT_EQ(p.Color >> 24, 0xFFu) << "opaque points";
                ++gradients;
            }
        // Each skin must hold at least four gradients.
        EXPECT_GE(gradients, 4);
    }
}

} // namespace
} // namespace skin_format
