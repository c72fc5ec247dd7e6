/*
 * Tests section import. sectionLinesOfText cuts one section's lines out of raw description text.
 * loadedSectionImages gathers the images a loaded skin's section refers to. importSection replaces
 * a target section with those lines, writes the section's own files into the skin folder, and
 * appends master-image regions below the open master, rewriting each rectangle to its new place.
 * SectionImportTest gives importSection an ImportTarget holding a pointer to an 8 x 2 master,
 * which the import grows and saves as Main.bmp.
 */
#include "skin-editor/core/section_import.h"

#include <gtest/gtest.h>

#include "skin-format/mask_values.h"
#include "tests/skin_format/skin_folder_support.h"

using namespace skin_editor::core;
namespace sf = skin_format;
namespace fs = std::filesystem;
using skin_folder_support::Entry;
using skin_folder_support::fileBytes;
using skin_folder_support::packedBytes;

namespace {

sf::Bitmap32 filled(int w, int h, std::uint32_t colour) { return sf::Bitmap32(w, h, sf::pixelFromColour(colour)); }

// encodeBmp24 returns an error string, empty on success, so any encoding failure fails the calling
// test.
std::string bmp(const sf::Bitmap32& image) {
    std::string bytes;
    EXPECT_EQ(sf::encodeBmp24(image, bytes), "");
    return bytes;
}

// An empty file name makes a one-image border mask; a non-empty one makes a texture mask naming
// that file.
std::string canonical(int l, int t, int r, int b, const std::string& file = "") {
    sf::CanonicalMask m;
    m.Left = l, m.Top = t, m.Right = r, m.Bottom = b;
    m.ImageCount = 1;
    m.ImgType = file.empty() ? sf::TkvImgType::itisaBorder : sf::TkvImgType::itisaTexture;
    m.FileName = file;
    return *sf::writeCanonicalMask(m);
}

TEST(SectionLinesOfTextTest, TakesTheLinesUpToABlankLineOrTheNextHeader) {
    // BUTTON is read through CRLF endings, and the blank line ends it, so LOST=1 is not taken.
    // Spaces around '=' are kept as written.
    const std::string text = "[A]\nX=1\n[BUTTON]\r\nCOLOR=1\r\nSTATES = 2\r\n\r\nLOST=1\n[B]\nY=2\n";
    EXPECT_EQ(sectionLinesOfText(text, "BUTTON"), (std::vector<std::string>{"COLOR=1", "STATES = 2"}));
    EXPECT_EQ(sectionLinesOfText(text, "A"), std::vector<std::string>{"X=1"});
    EXPECT_TRUE(sectionLinesOfText(text, "NONE").empty());
}

class SectionImportTest : public skin_folder_support::TempFolderTest {
protected:
    // The open skin: an 8 x 2 master of colour 1 and a section the import replaces.
    void SetUp() override {
        TempFolderTest::SetUp();
        skinDir = root_ / "Mine";
        write("Mine/Main.bmp", bmp(filled(8, 2, 1)));
        master = filled(8, 2, 1);
        doc = sf::SkinDocument::fromText("[GLOBALINFO]\nMASTERBITMAP=MAIN.BMP\n[TARGET]\nOLD=1\n",
                                         common::NameMatch::Exact);
    }
    // The master goes by pointer so importSection can grow the fixture's bitmap in place.
    ImportTarget target() { return {skinDir, "MAIN.BMP", &master}; }

    fs::path skinDir;
    sf::Bitmap32 master;
    sf::SkinDocument doc;
};

TEST_F(SectionImportTest, BringsLinesFilesAndMasterRegionsOfALoadedPackedSkin) {
    // The packed skin: a 4 x 6 master whose rows 2..5 are colour 9, and a texture file.
    sf::Bitmap32 srcMaster = filled(4, 6, 2);
    for (int y = 2; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            srcMaster.setPixel(x, y, sf::pixelFromColour(9));
    const std::string description = "[GLOBALINFO]\nMASTERBITMAP=SRC.BMP\n[BUTTON]\nBORDERSMASK=" +
                                    canonical(0, 2, 3, 6) + "\nTEXTURE=" + canonical(0, 0, 0, 0, "TEX.BMP") +
                                    "\nCOLOR = 5 extra\n";
    const std::string packed = packedBytes({Entry("OPTIONS.DAT", description), Entry("SRC.BMP", bmp(srcMaster)),
                                            Entry("Tex.bmp", bmp(filled(2, 2, 3)))});
    write("Src.asz", packed);
    sf::TsSkinManager manager;
    skin_folder_support::activateSkin(manager, root_, "Src");
    ASSERT_TRUE(manager.SkinIsPacked());
    // images[0] is the BORDERSMASK region cut from the packed master; images[1] is the texture's
    // own file.
    const std::vector<SectionImage> images =
        loadedSectionImages(*manager.skinData(96), manager.SkinCommonInfo().OptionsDat, "BUTTON");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FALSE(images[0].ownFile);
    EXPECT_EQ(images[0].pixels.width, 3);
    EXPECT_EQ(images[0].pixels.height, 4);
    EXPECT_TRUE(images[1].ownFile);

    sf::PackedEntries entries;
    ASSERT_EQ(sf::readPackedEntries(packed, "Src.asz", entries), "");
    // These lines are raw text, so "COLOR = 5 extra" is still whole here; the import reduces it to
    // 5.
    const std::vector<std::string> lines = sectionLinesOfText(*packedDescription(entries), "BUTTON");
    const SectionImportResult result = importSection(doc, "TARGET", lines, images, entries, target());

    EXPECT_TRUE(result.problems.empty());
    // The texture file is written under its name in the package (Tex.bmp), not as the mask spells
    // it (TEX.BMP).
    EXPECT_EQ(result.filesWritten, std::vector<std::string>{"Tex.bmp"});
    EXPECT_TRUE(result.masterGrown);
    EXPECT_EQ(doc.value("TARGET", "OLD"), std::nullopt);
    EXPECT_EQ(doc.value("TARGET", "COLOR"), "5");
    // The region is placed at y = 2, the old master height, and x = 0, which is where it already
    // was, so the rectangle is unchanged and the master grows to 2 + 4 = 6 rows.
    EXPECT_EQ(doc.value("TARGET", "BORDERSMASK"), canonical(0, 2, 3, 6));
    EXPECT_EQ(doc.value("TARGET", "TEXTURE"), canonical(0, 0, 0, 0, "TEX.BMP"));
    EXPECT_EQ(fileBytes(skinDir / "Tex.bmp"), bmp(filled(2, 2, 3)));

    // The region went below the old 8 x 2 master, the rest of the strip left transparent.
    ASSERT_EQ(master.width, 8);
    ASSERT_EQ(master.height, 6);
    EXPECT_EQ(sf::colourFromPixel(master.pixel(0, 1)), 1u);
    EXPECT_EQ(sf::colourFromPixel(master.pixel(2, 5)), 9u);
    // Column 3 lies outside the 3-wide region, so it keeps the magenta fill.
    EXPECT_EQ(master.pixel(3, 2), sf::kMagentaPixel);
    // The grown master is also saved to disk over Main.bmp.
    const sf::ImageResult saved = sf::decodeImageFile(skinDir / "Main.bmp");
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.bitmap.height, 6);
}

TEST_F(SectionImportTest, RewritesRectanglesWhereEachFormKeepsThemAndRefusesWhatDoesNotFit) {
    const sf::Bitmap32 region = filled(2, 3, 4);
    const std::vector<std::string> lines = {"NEW=" + canonical(5, 5, 7, 8), "OLD=^0005^0005^0007^0008^0001^0001^1",
                                            "SHORT=^5^5", "DESCR=!OPTIONS.DAT!1"};
    sf::PackedEntries packed;
    packed.entries.push_back({"OPTIONS.DAT", "[X]\n", 0});
    const std::vector<SectionImage> images = {
        {"NEW", false, region}, {"OLD", false, region}, {"SHORT", false, region}, {"DESCR", true, {}}};
    const SectionImportResult result = importSection(doc, "TARGET", lines, images, packed, target());
    // Each 2 x 3 region goes below the current master: NEW lands at y = 2, making the master 5
    // rows, then OLD lands at y = 5, making it 8. Both are moved to x = 0, and OLD keeps its own
    // shorter form.
    EXPECT_EQ(doc.value("TARGET", "NEW"), canonical(0, 2, 2, 5));
    EXPECT_EQ(doc.value("TARGET", "OLD"), "^0000^0005^0002^0008^0001^0001^1");
    EXPECT_EQ(doc.value("TARGET", "SHORT"), "^5^5");
    // SHORT has too few fields to rewrite, so it is kept as written and reported.
    EXPECT_EQ(result.problems.size(), 2u); // the short value and the description's name
    // The own-file entry named like the description is refused, so no OPTIONS.DAT is written into
    // the skin folder.
    EXPECT_FALSE(fs::exists(skinDir / "OPTIONS.DAT"));
    EXPECT_EQ(master.height, 8);
}

TEST_F(SectionImportTest, WithoutAMasterImageRegionsAreReportedAndNothingIsSaved) {
    // With an empty master and no master name, the region cannot be placed: the line is kept
    // unchanged, one problem is reported, and masterGrown stays false.
    master = sf::Bitmap32();
    const std::vector<SectionImage> images = {{"NEW", false, filled(2, 2, 4)}};
    const SectionImportResult result =
        importSection(doc, "TARGET", {"NEW=" + canonical(0, 0, 2, 2)}, images, {}, {skinDir, "", &master});
    EXPECT_EQ(result.problems.size(), 1u);
    EXPECT_FALSE(result.masterGrown);
    EXPECT_EQ(doc.value("TARGET", "NEW"), canonical(0, 0, 2, 2));
}

} // namespace
