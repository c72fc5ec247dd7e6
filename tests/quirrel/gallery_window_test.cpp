/*
 * Drives TGalleryForm, the window that shows a skin's parts and real Qt controls, on a copy of the
 * Daylight skin in a per-process temporary folder. Skins are opened by built-in name, folder or
 * packed file, or applied from a preview record holding the editor's text. A watched folder
 * reloads when its description file is written. Helpers rewrite the button section to give a skin
 * buttons of one pure colour. That colour is then read back from the parts picture or from a real
 * push button drawn by the window's skinned style.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "quirrel/ui/gallery_window.h"
#include "skin-controls/skin_style.h"
#include "skin-format/packed_skin.h"
#include "skin-format/skin_document.h"

using namespace quirrel::ui;
namespace fs = std::filesystem;

namespace {

struct GalleryTest : ::testing::Test {
    // The process id keeps runs in parallel from sharing one folder.
    fs::path dir = fs::temp_directory_path() / ("quirrel_gallery_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // SOURCE_DIR is a macro naming the source tree, where the Daylight skin is kept.
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", dir / "Daylight");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string options() const {
        // Read in binary so line ends reach the caller unchanged.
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
    // A copy of Daylight named `name` whose buttons are `colour`.
    fs::path colouredSkin(const fs::path& parent, const std::string& name, const char* colour) const {
        fs::create_directories(parent);
        // The whole skin folder is copied; then only its description is overwritten.
        fs::copy(dir / "Daylight", parent / name, fs::copy_options::recursive);
        std::ofstream(parent / name / "Options.dat", std::ios::binary | std::ios::trunc)
            << withButtonColour(options(), colour);
        return parent / name;
    }
    // The face of the gallery's real push button, painted by the style at `ratio`.
    static QRgb realButtonFace(const TGalleryForm& window, double ratio) {
        auto* button = window.findChild<QWidget*>("ControlsEnabled")->findChild<QPushButton*>();
        // A fixed size makes the sampled point fall on the button face whatever the layout.
        button->resize(120, 32);
        // The image holds ratio times as many pixels while the widget paints at logical size, so
        // ratio 2 makes the style draw at double density.
        QImage image(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        button->render(&image);
        // The sample is one eighth across and halfway down, with the alpha byte masked off so only
        // the colour is compared.
        return image.pixel(image.width() / 8, image.height() / 2) & 0xFFFFFF;
    }
};

} // namespace

TEST_F(GalleryTest, SkinsOpenByNameFolderAndAFailedOpenKeepsTheShownOne) {
    TGalleryForm window;
    // 144 ppi is 150 % of 96, as the label shows.
    window.setPpi(144);
    ASSERT_EQ(window.openSkin("Nightfall"), "");
    EXPECT_EQ(window.LabelSkin->text(), "Nightfall — 144 ppi (150 %)");
    EXPECT_FALSE(window.PartsView->picture().isNull());
    ASSERT_EQ(window.openSkin(QString::fromStdString((dir / "Daylight").string())), "");
    EXPECT_EQ(window.manager().SkinName(), "Daylight");

    // A path that does not exist.
    const QString error = window.openSkin(QString::fromStdString((dir / "nothing").string()));
    EXPECT_NE(error.indexOf("nothing"), -1) << "the error names the file";
    EXPECT_EQ(window.manager().SkinName(), "Daylight");
    EXPECT_TRUE(window.manager().Active());
}

// "Use this skin for all Qt programs" stores the shown skin: a built-in one by its name, a
// folder by its path; the editor's unsaved preview is not stored.
TEST_F(GalleryTest, TheShownSkinBecomesTheSkinOfEveryQtProgram) {
    const fs::path file = dir / "config" / "Kelvane" / "style.ini";
    auto stored = [&] { return skin_controls::readStyleConfig(file).config.skin; };
    TGalleryForm window;
    window.setPpi(96);
    ASSERT_EQ(window.openSkin("Nightfall"), "");
    ASSERT_TRUE(window.canUseForAllQtPrograms());
    ASSERT_EQ(window.useForAllQtPrograms(file), "");
    EXPECT_EQ(stored(), "Nightfall");
    // The trailing slash is dropped from the stored path, as the next check shows.
    ASSERT_EQ(window.openSkin(QString::fromStdString((dir / "Daylight").string() + "/")), "");
    ASSERT_EQ(window.useForAllQtPrograms(file), "");
    EXPECT_EQ(stored(), (dir / "Daylight").string());

    // A record from the editor leaves the shown skin as unsaved preview text, which cannot be
    // stored.
    window.applyRecord({"Daylight", "", dir.string() + "/", options()});
    EXPECT_FALSE(window.canUseForAllQtPrograms());
    EXPECT_NE(window.useForAllQtPrograms(file), "");
    EXPECT_EQ(stored(), (dir / "Daylight").string()) << "the file is left as it was";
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
    // 16711680 is 0xFF0000, which in blue-green-red order is full blue.
    const std::string edited = withButtonColour(options(), "16711680"); // blue
    std::ofstream(dir / "Daylight/Options.dat", std::ios::binary | std::ios::trunc) << edited;
    // Waits up to 10 s for the change on disk to bring a reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.reloads() > reloads; }, 10000));
    EXPECT_EQ(qBlue(firstButtonPixel(window)), 255);
}

// The real controls are painted by the skinned style with the skin the gallery loaded, from
// each kind of source, at densities first painted after the load; each new skin or record
// replaces the last one everywhere.
TEST_F(GalleryTest, TheControlsWearEachSkinTheGalleryLoads) {
    TGalleryForm window;
    window.setPpi(96);
    // The gallery's skinned style is the application's style from the start.
    ASSERT_EQ(QApplication::style(), window.skinStyle());
    // A red-buttoned folder, and a blue-buttoned folder that is packed into Blue.asz below.
    const fs::path red = colouredSkin(dir / "folders", "Red", "255");
    const fs::path blue = colouredSkin(dir / "sources", "Blue", "16711680");
    ASSERT_EQ(skin_format::kvPackDir(blue, dir / "Blue.asz"), "");
    colouredSkin(dir, "Blue", "255"); // a red folder beside the packed file never stands in for it
    // Pure colours in the skin's blue-green-red order.
    const struct {
        const char* what;
        std::function<QString()> open;
        QRgb face;
    } steps[] = {
        {"folder", [&] { return window.openSkin(QString::fromStdString(red.string())); }, 0xFF0000},
        {"packed file", [&] { return window.openSkin(QString::fromStdString((dir / "Blue.asz").string())); }, 0x0000FF},
        {"record",
         [&] {
             // 65280 is 0x00FF00, green in either byte order.
             window.applyRecord({"Daylight", "", dir.string() + "/", withButtonColour(options(), "65280")});
             return QString();
         },
         0x00FF00},
        {"next record",
         [&] {
             window.applyRecord({"Daylight", "", dir.string() + "/", withButtonColour(options(), "255")});
             return QString();
         },
         0xFF0000},
    };
    // Nightfall is opened first to give a face colour that every later step must differ from.
    ASSERT_EQ(window.openSkin("Nightfall"), "");
    // The style paints with the window's own manager object, not a copy of it.
    EXPECT_EQ(&window.skinStyle()->manager(), &window.manager());
    EXPECT_EQ(window.palette().color(QPalette::Window), window.skinStyle()->skinPalette().color(QPalette::Window));
    const QRgb nightfall = realButtonFace(window, 1.0);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_EQ(step.open(), "");
        EXPECT_EQ(&window.skinStyle()->manager(), &window.manager());
        EXPECT_NE(realButtonFace(window, 1.0), nightfall);
        // Never shown, as --screenshot renders it: the window's own palette follows too.
        EXPECT_EQ(window.LabelSkin->palette().color(QPalette::WindowText),
                  window.skinStyle()->skinPalette().color(QPalette::WindowText));
        // Ratio 2 is painted for the first time after this load, so the style must draw it from
        // the current skin.
        for (const double ratio : {1.0, 2.0})
            EXPECT_EQ(realButtonFace(window, ratio), step.face) << ratio;
    }
}
