// Quirrel: the gallery of a skin's controls, a folder watcher for designers, an offscreen
// renderer for the docs, and the skin editor's preview program.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "desktop/program_icons.h"
#include "preview-link/ui/link_ends.h"
#include "quirrel/quirrel_options.h"
#include "quirrel/ui/gallery_window.h"
#include "skin-format/section_data.h"
#include "skin-format/skin_manager.h"

namespace {

// For end-to-end tests: QUIRREL_STATE_FILE receives a line after each applied record.
void writeState(quirrel::ui::TGalleryForm& window) {
    // Nothing is written unless QUIRREL_STATE_FILE names a file.
    const QString file = qEnvironmentVariable("QUIRREL_STATE_FILE");
    if (file.isEmpty())
        return;
    const QImage shown = window.grab().toImage();
    // A 64-bit hash of the grabbed window: each pixel's ARGB value is xored in and the result
    // multiplied by the constant, row by row. The line therefore tells whether what is shown
    // changed.
    quint64 hash = 1469598103934665603ull;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            hash = (hash ^ shown.pixel(x, y)) * 1099511628211ull;
    QFile out(file);
    // A file that cannot be opened for appending is skipped silently; the record stays applied.
    if (!out.open(QIODevice::Append))
        return;
    const skin_format::TkvSkinData* data = window.shownSkin();
    // button is the normal-state colour value stored in the skin's BUTTON section, or -1 when no
    // skin is shown or it lacks that section. painted is 0 when the parts picture has no BUTTON
    // cell.
    const int button = data ? skin_format::FindSection(data->gd, "BUTTON") : -1;
    const int colour = button >= 0 ? data->gd[std::size_t(button)].Props[0].Color : -1;
    // The colour a normal button is painted in, read back from the painted picture.
    const QRgb painted = window.PartsView->partPixel("BUTTON", 0);
    // The line holds the skin name, the stored colour in decimal, the painted colour as six hex
    // digits with alpha dropped, and the hash as sixteen hex digits.
    out.write(QString("skin=%1 button=%2 painted=%3 shown=%4\n")
                  .arg(QString::fromStdString(window.manager().SkinName()))
                  .arg(colour)
                  .arg(painted & 0xFFFFFF, 6, 16, QChar('0'))
                  .arg(hash, 16, 16, QChar('0'))
                  .toUtf8());
}

} // namespace

int main(int argc, char** argv) {
    // argv[0] is left out, as parseArguments expects.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const quirrel::QuirrelOptions options = quirrel::parseArguments(arguments);
    if (!options.error.empty()) {
        std::cerr << "quirrel: " << options.error << "\n" << quirrel::kUsage;
        // A wrong command line exits with 2 and the usage text; a skin or file that fails later
        // exits with 1.
        return 2;
    }
    using Mode = quirrel::QuirrelOptions::Mode;
    // The Qt platform is chosen when QApplication is constructed, so the offscreen default must be
    // set before it. A platform already named in the environment is kept.
    if (options.mode == Mode::Screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName("quirrel");
    QApplication::setWindowIcon(desktop::programIcon(desktop::Program::Quirrel));
    quirrel::ui::TGalleryForm window;

    if (options.mode == Mode::Screenshot) {
        // The density is fixed before the skin is opened, so the new manager is made at it rather
        // than at the screen's ratio.
        window.setPpi(options.ppi);
        if (const QString error = window.openSkin(QString::fromStdString(options.skin)); !error.isEmpty()) {
            std::cerr << "quirrel: " << error.toStdString() << "\n";
            return 1;
        }
        const QImage image = window.renderWindow();
        if (!image.save(QString::fromStdString(options.screenshot), "PNG")) {
            std::cerr << "quirrel: cannot write \"" << options.screenshot << "\"\n";
            return 1;
        }
        return 0;
    }

    if (options.mode == Mode::Preview) {
        // The editor's skin arrives with the first record; until then the first built-in.
        window.openSkin({});
        // Owned by the window through the parent argument, and given this process's id.
        auto* link = new preview_link::ui::PreviewEnd(::getpid(), &window);
        // A failure to listen is reported, but the window still opens.
        if (const QString error = link->listen(); !error.isEmpty())
            std::cerr << "quirrel: " << error.toStdString() << "\n";
        QObject::connect(link, &preview_link::ui::PreviewEnd::closeRequested, &window, &QWidget::close);
        QObject::connect(link, &preview_link::ui::PreviewEnd::recordArrived, &window,
                         [&window](const preview_link::TkvSkinEditorData& record) {
                             window.applyRecord(record);
                             writeState(window);
                         });
        window.show();
        // Registered once the window is up.
        QTimer::singleShot(0, link, [link] { link->registerWithEditor(); });
        // Closing the window on closeRequested ends exec. A test state file then gets a final
        // "closed" line.
        const int status = app.exec();
        if (QFile out(qEnvironmentVariable("QUIRREL_STATE_FILE")); !out.fileName().isEmpty() && out.open(QIODevice::Append))
            out.write("closed\n");
        return status;
    }

    const QString skin = QString::fromStdString(options.skin);
    // Watch and gallery modes share the skin operand, and an empty one is passed to the window as
    // it is.
    const QString error = options.mode == Mode::Watch ? window.watchFolder(skin) : window.openSkin(skin);
    if (!error.isEmpty()) {
        std::cerr << "quirrel: " << error.toStdString() << "\n";
        return 1;
    }
    window.show();
    return app.exec();
}
