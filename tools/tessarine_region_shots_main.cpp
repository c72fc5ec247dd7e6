// Renders the skin editor's region selector (over a sample skin's master at zoom 8, a
// border-width editor focused so that the guides show) and the glow image list dialog in
// both themes into PNGs for the docs.
//   QT_QPA_PLATFORM=offscreen tessarine-region-shots data/skins/Daylight OUTDIR

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include "desktop/theme.h"
#include "skin-editor/regions/ui/glow_dialog.h"
#include "skin-editor/regions/ui/image_chooser.h"
#include "skin-editor/regions/ui/select_image_dialog.h"
#include "skin-editor/settings/tessarine_settings.h"

namespace regions = skin_editor::regions;
using skin_format::TkvImgType;

namespace {

void complain(const QString& text) { std::fprintf(stderr, "tessarine-region-shots: %s\n", qPrintable(text)); }

bool save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    QApplication::processEvents();
    if (window.grab().save(QDir(folder).filePath(name + ".png")))
        return true;
    complain("cannot write " + name + ".png in " + folder);
    return false;
}

// The button frame of the sample skins: three states of 12 x 12 with 4-pixel borders.
const char* kButtonBorder = "&0002008000380092000400040004000430001000000";

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        complain("usage: tessarine-region-shots SAMPLE_SKIN_FOLDER OUTDIR");
        return 2;
    }
    const std::filesystem::path skin = QString::fromLocal8Bit(argv[1]).toStdString();
    const QString out = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(out)) {
        complain("cannot make the working folders");
        return 1;
    }
    const std::filesystem::path settingsFile = scratch.filePath("Tessarine.ini").toStdString();
    (void)skin_editor::settings::SettingsFile(settingsFile).writeInteger("Selection", "Scale", 8);

    regions::PictureLoad master = regions::loadRegionPicture(skin, "", "MASTER.PNG");
    if (!master.picture) {
        complain(QString::fromStdString(master.error));
        return 1;
    }
    auto document = skin_format::SkinDocument::fromText(
        "[BUTTON]\nGLOW=2\nGLOW0=&0002008000380092000400040004000430001000000\n"
        "GLOW1=&0040008000640088000000000000000130017000000\nGLOWMARGIN=2\n",
        common::NameMatch::Exact);
    regions::ui::ImageChooserContext context;
    context.document = &document;
    context.skinDir = skin;
    context.masterImageName = "MASTER.PNG";

    bool ok = true;
    for (bool dark : {false, true}) {
        desktop::applyTheme(app, dark);
        const QString theme = dark ? "-dark" : "-light";

        regions::ui::TFormSelectImage selector(nullptr, *master.picture, TkvImgType::itisaBorder, settingsFile);
        selector.setPropertyCaption("BUTTON:BORDERSMASK");
        selector.fillFromValue(kButtonBorder, 0);
        selector.resize(980, 640);
        selector.show();
        selector.activateWindow();
        selector.SpinBorderLeft->setFocus();
        ok &= save(selector, out, "tessarine-region-selector" + theme);
        selector.hide();

        regions::ui::TFormGlowing glow(nullptr, context, "BUTTON", "GLOW", TkvImgType::itisaGlow,
                                       regions::readGlowList(document, "BUTTON", "GLOW"));
        glow.show();
        glow.ListBoxGlow->setCurrentRow(0);
        ok &= save(glow, out, "tessarine-glow-list" + theme);
        glow.hide();
    }
    return ok ? 0 : 1;
}
