#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quirrel/ui/gallery_window.h"
#include "skin-format/skin_document.h"

using namespace quirrel::ui;
namespace fs = std::filesystem;

namespace {

struct GalleryTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("quirrel_gallery_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", dir / "Daylight");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string options() const {
        std::ifstream in(dir / "Daylight/Options.dat", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string withButtonColour(const std::string& text, const char* colour) {
        auto doc = skin_format::SkinDocument::fromText(text, common::NameMatch::IgnoreCase);
        // The normal state in a plain opaque colour, without its border image.
        doc.setValue("BUTTON", "COLOR", colour);
        doc.setValue("BUTTON", "TRANSPARENCY", "0");
        doc.setValue("BUTTON", "BORDERSMASK", "");
        doc.setValue("BUTTON", "BORDERSMASK*200", "");
        return doc.toText();
    }
    static QRgb firstButtonPixel(const TGalleryForm& window) { return window.PartsView->partPixel("BUTTON", 0); }
};

} // namespace

TEST_F(GalleryTest, SkinsOpenByNameFolderAndAFailedOpenKeepsTheShownOne) {
    TGalleryForm window;
    window.setPpi(144);
    ASSERT_EQ(window.openSkin("Nightfall"), "");
    EXPECT_EQ(window.LabelSkin->text(), "Nightfall — 144 ppi (150 %)");
    EXPECT_FALSE(window.PartsView->picture().isNull());
    ASSERT_EQ(window.openSkin(QString::fromStdString((dir / "Daylight").string())), "");
    EXPECT_EQ(window.manager().SkinName(), "Daylight");

    const QString error = window.openSkin(QString::fromStdString((dir / "nothing").string()));
    EXPECT_NE(error.indexOf("nothing"), -1) << "the error names the file";
    EXPECT_EQ(window.manager().SkinName(), "Daylight");
    EXPECT_TRUE(window.manager().Active());
}

TEST_F(GalleryTest, APreviewRecordShowsTheEditorsTextNotTheFile) {
    TGalleryForm window;
    window.setPpi(96);
    ASSERT_EQ(window.openSkin(QString::fromStdString((dir / "Daylight").string())), "");
    const QRgb before = firstButtonPixel(window);
    // Pure red in the skin's blue-green-red order.
    window.applyRecord({"Daylight", "", dir.string() + "/", withButtonColour(options(), "255")});
    EXPECT_EQ(qRed(firstButtonPixel(window)), 255);
    EXPECT_NE(firstButtonPixel(window), before);
    EXPECT_FALSE(skin_format::optionsOverride()) << "the text is dropped after the load";
    EXPECT_EQ(window.manager().SkinDirectory(), dir.string() + "/");
}

TEST_F(GalleryTest, AWatchedFolderIsReloadedWhenItsDescriptionChanges) {
    TGalleryForm window;
    window.setPpi(96);
    ASSERT_EQ(window.watchFolder(QString::fromStdString((dir / "Daylight").string())), "");
    const int reloads = window.reloads();
    const std::string edited = withButtonColour(options(), "16711680"); // blue
    std::ofstream(dir / "Daylight/Options.dat", std::ios::binary | std::ios::trunc) << edited;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.reloads() > reloads; }, 10000));
    EXPECT_EQ(qBlue(firstButtonPixel(window)), 255);
}
