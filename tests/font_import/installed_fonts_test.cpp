/*
 * Checks font discovery against the fonts installed on the test machine. It covers the family
 * listing and its case-insensitive sort, the sizes offered for bitmap and outline families,
 * rounding between points and pixels, character sets, family substitution, and reading a font
 * file's name. The results depend on the system font packages named in the failure messages.
 */
#include "font-editor/import/installed_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <strings.h>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/font_faces.h"
#include "font_files.h"

namespace font_editor::import {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(InstalledFonts, ListsOutlineAndRasterFamiliesSortedByName) {
    const std::vector<std::string> families = installedFamilies();
    EXPECT_TRUE(contains(families, "DejaVu Sans")) << "fonts-dejavu-core: run scripts/setup.sh";
    EXPECT_TRUE(contains(families, "Liberation Sans")) << "fonts-liberation2: run scripts/setup.sh";
    // A bitmap family, hidden by the system's default configuration.
    EXPECT_TRUE(contains(families, "Fixed")) << "xfonts-base: run scripts/setup.sh";
    // The list must be sorted without regard to case, compared with strcasecmp.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                               [](const std::string& a, const std::string& b) {
                                   return strcasecmp(a.c_str(), b.c_str()) < 0;
                               }));
}

TEST(InstalledFonts, RasterFamilyListsOnlyItsRealSizes) {
    const std::vector<InstalledFace> faces = familyFaces("Fixed");
    ASSERT_FALSE(faces.empty()) << "xfonts-base: run scripts/setup.sh";
    EXPECT_TRUE(isRasterFamily(faces));
    // The strikes are 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 20 and 24 pixels high.
    EXPECT_EQ(familySizes(faces, 72),
              (std::vector<int>{6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 20, 24}));
    // At 96 pixels per inch 13 and 14 pixels both make 10 points; halves go to even.
    EXPECT_EQ(familySizes(faces, 96), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 18}));
}

TEST(InstalledFonts, OutlineFamilyListsTheStandardSizes) {
    const std::vector<InstalledFace> faces = familyFaces("DejaVu Sans");
    ASSERT_FALSE(faces.empty());
    EXPECT_FALSE(isRasterFamily(faces));
    // An outline family offers exactly the kStandardSizes list.
    EXPECT_EQ(familySizes(faces, 96),
              std::vector<int>(kStandardSizes.begin(), kStandardSizes.end()));
    // An unknown family yields no faces.
    EXPECT_TRUE(familyFaces("No Such Family Qx").empty());
}

TEST(InstalledFonts, FacesCarryTheFamilyAsInstalledWhateverCaseItWasAskedIn) {
    // Lookup ignores case, but each face reports the family under its installed spelling.
    for (const char* asked : {"DejaVu Sans", "dejavu sans", "DEJAVU SANS"}) {
        const std::vector<InstalledFace> faces = familyFaces(asked);
        ASSERT_FALSE(faces.empty()) << asked;
        for (const InstalledFace& face : faces)
            EXPECT_EQ(face.family, "DejaVu Sans") << asked << " " << face.file;
    }
}

TEST(InstalledFonts, PointsAndPixelsRound) {
    struct Case {
        double pixels, dpi;
        int points;
    };
    // Points are pixels * 72 / dpi rounded with halves to even: 14 px at 96 is 10.5 and gives 10,
    // 18 px is 13.5 and gives 14, 10 px is 7.5 and gives 8.
    const Case cases[] = {{14, 96, 10}, {10, 96, 8},  {6, 96, 4},  {18, 96, 14},
                          {13, 96, 10}, {16, 96, 12}, {20, 72, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(pointsFromPixels(c.pixels, c.dpi), c.points) << c.pixels << " px at " << c.dpi;
    // The reverse multiplies by dpi / 72: 8 points at 96 is 10.67 and rounds to 11, while 9 points
    // is exactly 12.
    EXPECT_EQ(pixelsFromPoints(8, 96), 11);
    EXPECT_EQ(pixelsFromPoints(12, 96), 16);
    EXPECT_EQ(pixelsFromPoints(9, 96), 12);
}

TEST(InstalledFonts, CharacterSetsOfDejaVuSansIncludeCyrillicAndGreek) {
    const std::vector<std::uint8_t> sets = familyCharSets(familyFaces("DejaVu Sans"));
    EXPECT_NE(std::find(sets.begin(), sets.end(), kCyrillicCharSet), sets.end());
    EXPECT_NE(std::find(sets.begin(), sets.end(), 161), sets.end());
    // Names are looked up in the [Font] section by set number, and the list must begin with the
    // default set's entry.
    const auto texts =
        model::LanguageTexts::fromText("[Font]\n0=Western\n1=Default\n9=Greek\n15=Cyrillic\n");
    const std::vector<std::string> names = charSetNames(sets, texts);
    EXPECT_EQ(names.front(), "Default");
    EXPECT_TRUE(contains(names, "Cyrillic"));
    EXPECT_TRUE(contains(names, "Greek"));
    EXPECT_TRUE(contains(names, "Western"));
}

TEST(InstalledFonts, ArialIsReplacedByAnInstalledFamily) {
    // substituteFamily must return a family that familyFaces can actually find.
    const std::string family = substituteFamily("Arial");
    ASSERT_FALSE(family.empty());
    EXPECT_FALSE(familyFaces(family).empty()) << family;
}

TEST(FontFiles, NameIsTheFacesFullName) {
    ASSERT_TRUE(font_files::installed(font_files::kDejaVuSans, "fonts-dejavu-core"));
    EXPECT_EQ(fontFileName(font_files::kDejaVuSans), "DejaVu Sans");
    EXPECT_EQ(fontFileName("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
              "DejaVu Sans Bold");
    EXPECT_EQ(fontFileName("/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf"),
              "Liberation Sans Italic");
    // An unreadable file gives an empty name, and FontFace::open reports the system's own message
    // for a missing file.
    EXPECT_EQ(fontFileName("/nonexistent/font.ttf"), "");
    std::string error;
    EXPECT_FALSE(FontFace::open("/nonexistent/font.ttf", 0, &error));
    EXPECT_EQ(error, "No such file or directory");
}

} // namespace
} // namespace font_editor::import
