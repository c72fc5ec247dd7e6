// Renders the skin editor's region selector (over a sample skin's master at zoom 8 on its
// button border, a border-width editor focused so that the guides show) and the glow image
// list dialog of its close button in both themes into PNGs for the docs.
//   QT_QPA_PLATFORM=offscreen tessarine-region-shots data/skins/Daylight OUTDIR

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include "common/file_io.h"
#include "desktop/theme.h"
#include "skin-editor/regions/ui/glow_dialog.h"
#include "skin-editor/regions/ui/image_chooser.h"
#include "skin-editor/regions/ui/select_image_dialog.h"
#include "skin-editor/settings/tessarine_settings.h"

namespace regions = skin_editor::regions;
using skin_format::TkvImgType;

namespace {

void complain(const QString& text) { std::fprintf(stderr, "tessarine-region-shots: %s\n", qPrintable(text)); }

// Two rounds of events run before the grab: the first handles the show and layout, and the second
// handles what those handlers posted. A write failure is reported and returns false, and the
// caller goes on.
bool save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    QApplication::processEvents();
    if (window.grab().save(QDir(folder).filePath(name + ".png")))
        return true;
    complain("cannot write " + name + ".png in " + folder);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        complain("usage: tessarine-region-shots SAMPLE_SKIN_FOLDER OUTDIR");
        return 2;
    }
    const std::filesystem::path skin = QString::fromLocal8Bit(argv[1]).toStdString();
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The scratch folder holds only the settings file and is removed when main returns.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(out)) {
        complain("cannot make the working folders");
        return 1;
    }
    // The selector reads its zoom from this settings file, so Selection/Scale = 8 makes it open at
    // zoom 8. The write's result is not checked.
    const std::filesystem::path settingsFile = scratch.filePath("Tessarine.ini").toStdString();
    (void)skin_editor::settings::SettingsFile(settingsFile).writeInteger("Selection", "Scale", 8);

    // The master picture is loaded once and shared by both themes; a null picture carries the
    // reason in error.
    regions::PictureLoad master = regions::loadRegionPicture(skin, "", "MASTER.PNG");
    if (!master.picture) {
        complain(QString::fromStdString(master.error));
        return 1;
    }
    // The skin's own button border and close-button glow, so the pictures show what they name.
    std::string options;
    // readFile reports failure as a non-empty message; an empty string means Options.dat was read
    // into options.
    if (const std::string error = common::readFile(skin / "Options.dat", options); !error.empty()) {
        complain(QString::fromStdString(error));
        return 1;
    }
    auto document = skin_format::SkinDocument::fromBytes(options, common::NameMatch::IgnoreCase);
    // A missing key becomes the empty string, which stops the run the same way as an empty value.
    const std::string buttonBorder = document.value("BUTTON", "BORDERSMASK").value_or("");
    if (buttonBorder.empty()) {
        complain("the skin has no BUTTON border image");
        return 1;
    }
    // The context points at document, which lives until main returns and so outlives every dialog
    // built in the loop.
    regions::ui::ImageChooserContext context;
    context.document = &document;
    context.skinDir = skin;
    context.masterImageName = "MASTER.PNG";

    bool ok = true;
    // The theme is applied before the dialogs of each pass are constructed. Both dialogs are
    // locals of the loop body, so they are destroyed and rebuilt under the next theme.
    for (bool dark : {false, true}) {
        desktop::applyTheme(app, dark);
        const QString theme = dark ? "-dark" : "-light";

        regions::ui::TFormSelectImage selector(nullptr, *master.picture, TkvImgType::itisaBorder, settingsFile);
        selector.setPropertyCaption("BUTTON:BORDERSMASK");
        selector.fillFromValue(buttonBorder, 0);
        selector.resize(980, 640);
        selector.show();
        selector.activateWindow();
        // Focus on the left border editor is what makes the selector draw its guides in the
        // picture.
        selector.SpinBorderLeft->setFocus();
        // The results are combined with &= so a failed picture does not stop the rest, while the
        // exit code still turns to 1.
        ok &= save(selector, out, "tessarine-region-selector" + theme);
        selector.hide();

        regions::ui::TFormGlowing glow(nullptr, context, "GLOBALINFO", "BICONCLOSEGLOW", TkvImgType::itisaPngGlyph,
                                       regions::readGlowList(document, "GLOBALINFO", "BICONCLOSEGLOW"));
        glow.show();
        // Row 0 is selected so the list shows a current entry in the picture.
        glow.ListBoxGlow->setCurrentRow(0);
        ok &= save(glow, out, "tessarine-glow-list" + theme);
        glow.hide();
    }
    return ok ? 0 : 1;
}
