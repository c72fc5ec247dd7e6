// Renders the control gallery with each built-in skin at device pixel ratios 1 and 2 (and,
// with --all-ratios, 1.25 and 1.5) into skinned-controls-<skin>-<ratio>.png.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>

#include <cstdio>

#include "skin-controls/control_gallery.h"
#include "skin-controls/skin_style.h"

int main(int argc, char** argv) {
    // Offscreen is chosen only when no platform is set, and before QApplication is built, because
    // the platform plugin is loaded when QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: skinned-controls-shots OUTPUT_FOLDER [--all-ratios]\n");
        return 2;
    }
    const QDir out(args[1]);
    // Ratios below 1.25 step are skipped unless --all-ratios is given; the order decides the order
    // of the files written and printed.
    QList<double> ratios = {1.0, 2.0};
    if (args.contains(QStringLiteral("--all-ratios")))
        ratios = {1.0, 1.25, 1.5, 2.0};

    // QApplication::setStyle takes ownership of the style, so it is never deleted here; each
    // setSkin below reskins the same style object.
    auto* style = new skin_controls::SkinStyle;
    QApplication::setStyle(style);
    for (const char* skin : {"Daylight", "Nightfall"}) {
        // A skin that fails to load ends the run with code 1, even though the earlier skin's
        // pictures are already written.
        if (!style->setSkin(skin)) {
            std::fprintf(stderr, "cannot load the skin %s\n", skin);
            return 1;
        }
        QMainWindow* window = skin_controls::makeControlGallery(QStringLiteral("Skin: %1").arg(QString::fromLatin1(skin)));
        window->show();
        QDialog* dialog = skin_controls::makeSampleDialog();
        dialog->show();
        // Lets the shown windows lay themselves out and polish under the new skin before anything
        // is rendered.
        QApplication::processEvents();
        for (double ratio : ratios) {
            for (QWidget* shown : {static_cast<QWidget*>(window), static_cast<QWidget*>(dialog)}) {
                // The image is sized in device pixels and then given the ratio, so render paints
                // in logical coordinates scaled up: an 800 x 600 window at 1.25 gives a 1000 x 750
                // image.
                QImage image(shown->size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::transparent);
                shown->render(&image);
                // QString::arg on a double drops trailing zeros, so Nightfall's dialog at 1.5
                // becomes skinned-controls-nightfall-dialog-1.5x.png and Daylight's window at 2
                // becomes skinned-controls-daylight-2x.png.
                const QString name = QStringLiteral("skinned-controls-%1%2-%3x.png")
                                         .arg(QString::fromLatin1(skin).toLower(),
                                              shown == dialog ? QStringLiteral("-dialog") : QString())
                                         .arg(ratio);
                if (!image.save(out.filePath(name))) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
                    return 1;
                }
                std::printf("%s\n", qPrintable(out.filePath(name)));
            }
        }
        // Both are rebuilt for each skin, so the next pass gets widgets made under that skin.
        delete dialog;
        delete window;
    }
    return 0;
}
