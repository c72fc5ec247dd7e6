// ferrow: the bitmap font editor.

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "font-editor/accessories/icons.h"
#include "font-editor/editing/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ferrow");
    QApplication::setApplicationVersion("2.0");
    QApplication::setApplicationDisplayName(" Ferrow  ");

    QCommandLineParser parser;
    parser.setApplicationDescription("Bitmap font editor for GFX fonts of small displays.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption noSplash("no-splash", "Start without the splash window (also FERROW_NO_SPLASH=1).");
    parser.addOption(noSplash);
    parser.addPositionalArgument("FILE", "A font to open: a GFX header (.h) or a classic font file.");
    parser.process(app);

    QApplication::setWindowIcon(font_editor::accessories::programIcon());
    font_editor::editing::TfrmMain window;
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) {
        const QString file = files.first();
        QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
    }
    return QApplication::exec();
}
