// Renders the skin editor's options, main colours, skin selection and gradient dialogs in both themes
// into PNGs for the docs; the selection dialog previews a sample skin packed on the fly.
//   QT_QPA_PLATFORM=offscreen tessarine-window-shots data/skins OUTDIR

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

#include "desktop/theme.h"
#include "skin-controls/gradient_builder_dialog.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "skin-editor/settings/ui/main_props_dialog.h"
#include "skin-editor/settings/ui/options_dialog.h"
#include "skin-editor/settings/ui/skin_select_dialog.h"
#include "skin-format/packed_skin.h"

namespace ses = skin_editor::settings;

namespace {

void complain(const QString& text) { std::fprintf(stderr, "tessarine-window-shots: %s\n", qPrintable(text)); }

// Shows and activates the window, runs the event loop twice, then grabs the widget into
// folder/name.png; on failure it reports the path and returns false, so callers can fold each
// result into one flag with &= and still take the remaining shots.
bool save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    window.activateWindow();
    // Twice: a page turned just before lays its lists out on the first pass.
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
        complain("usage: tessarine-window-shots SAMPLE_SKINS_FOLDER OUTDIR");
        return 2;
    }
    const QString samples = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The packed skins, the settings file and the output path all live under this temporary
    // folder, which is removed when main returns.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(out)) {
        complain("cannot make the working folders");
        return 1;
    }
    // The dialog offers packed skins, so the sample folders are packed first.
    const QString packedFolder = scratch.filePath("Skins");
    QDir().mkpath(packedFolder);
    // Each sample folder is packed into Skins/<name>.asz; a non-empty error string from kvPackDir
    // stops the run with status 1 before any window is shot.
    for (const char* name : {"Daylight", "Nightfall"}) {
        const std::string error = skin_format::kvPackDir(QDir(samples).filePath(name).toStdString(),
                                                         QDir(packedFolder).filePath(QString(name) + ".asz").toStdString());
        if (!error.empty()) {
            complain(QString::fromStdString(error));
            return 1;
        }
    }

    // The settings file path points inside the scratch folder, so it goes away with it.
    const std::filesystem::path settingsFile = scratch.filePath("Tessarine.ini").toStdString();
    ses::TessarineSettings settings;
    settings.outputPath = QDir(scratch.filePath("Packed")).path().toStdString();
    settings.autoPackSkins = true;
    settings.autoSaveChanges = 1;
    bool ok = true;
    // Light first, then dark: the theme is applied before any window of the pass is built, and
    // every file name gets the -light or -dark suffix.
    for (bool dark : {false, true}) {
        desktop::applyTheme(app, dark);
        const QString theme = dark ? "-dark" : "-light";

        ses::ui::TFormOptions options(settingsFile, settings);
        options.prepareShow("/home/user/Skins/", "/usr/local/bin/quirrel", 0);
        ok &= save(options, out, "tessarine-options" + theme);
        // The same dialog is shot a second time after the click turns it to the lists page.
        options.BtnSectionsLists->click();
        ok &= save(options, out, "tessarine-options-lists" + theme);
        options.hide();

        ses::ui::TFormMainProps colours;
        ok &= save(colours, out, "tessarine-main-colors" + theme);

        // Each theme previews a different packed sample from the scratch Skins folder.
        ses::ui::TFormSkinSelect select(dark ? "Nightfall" : "Daylight", packedFolder, skin_format::stPacked);
        select.show();
        // One pass of the event loop before the preview is checked; an empty or absent preview
        // marks the run failed but the dialog is still saved.
        QApplication::processEvents();
        if (!select.FormSkinPreview || select.FormSkinPreview->picture().isNull()) {
            complain("the preview of the sample skin stayed empty");
            ok = false;
        }
        ok &= save(select, out, "tessarine-skin-select" + theme);

        // Three translucent points, the middle one selected.
        skin_controls::TFormGradBuilder gradient(
            skin_format::ParseGradientString("3422588159;0;60;2577440768;45;16;3720887336;100;28;C"));
        QWidget* strip = gradient.Strip;
        // Marker index 1 is the middle of the three points; the press carries both the local point
        // and its global position.
        const QPoint middle = gradient.Strip->markerCentre(1);
        QMouseEvent press(QEvent::MouseButtonPress, middle, strip->mapToGlobal(middle), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &press);
        ok &= save(gradient, out, "gradient-builder" + theme);
    }
    // Exit status 0 only when every save and the preview checks succeeded in both themes.
    return ok ? 0 : 1;
}
