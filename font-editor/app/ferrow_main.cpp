// ferrow: the bitmap font editor.

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <new>

#include "font-editor/accessories/icons.h"
#include "font-editor/accessories/splash_window.h"
#include "font-editor/editing/ui/main_window.h"

namespace {

using font_editor::accessories::TAnimationSplashForm;

constexpr int kSplashFadeStep = 5;
constexpr int kSplashTickMs = 15;
constexpr int kSplashShowMs = 1500;
constexpr int kSplashHoldTicks = 20;

bool splashWanted(const QCommandLineParser& parser, const QCommandLineOption& noSplash) {
    if (parser.isSet(noSplash))
        return false;
    const QByteArray skip = qgetenv("FERROW_NO_SPLASH");
    return skip.isEmpty() || skip == "0";
}

// Where a plain wait would freeze the splash, the event loop runs for that time instead.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ferrow");
    QApplication::setApplicationVersion("2.0");

    QCommandLineParser parser;
    parser.setApplicationDescription("Bitmap font editor for GFX fonts of small displays.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption noSplash("no-splash", "Start without the splash window (also FERROW_NO_SPLASH=1).");
    parser.addOption(noSplash);
    parser.addPositionalArgument("FILE", "A font to open: a GFX header (.h) or a classic font file.");
    parser.process(app);

    // The splash deletes itself when it has faded out or was closed; the pointer tells.
    QPointer<TAnimationSplashForm> splash;
    if (splashWanted(parser, noSplash)) {
        splash = new TAnimationSplashForm();
        splash->setStayOnTop(true);
        splash->setShowInTaskbar(false);
        splash->setFadeStep(kSplashFadeStep);
        splash->setTickInterval(kSplashTickMs);
        splash->start();
        runEventsFor(kSplashShowMs);
    }

    // No application display name: on X11 and Wayland Qt appends it to every window title
    // (" — Ferrow"), and the titles must read exactly as the windows set them.
    QApplication::setWindowIcon(font_editor::accessories::programIcon());
    font_editor::editing::TfrmMain window;
    if (splash)
        splash->setMainWindow(&window);
    font_editor::accessories::requestSplashFadeOut(splash, kSplashHoldTicks, true);

    // The main window comes up while the splash still holds and fades out above it.
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) {
        const QString file = files.first();
        QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
    }
    const int result = QApplication::exec();
    // Closing the main window quickly can end the program before the splash has faded out.
    delete splash.data();
    return result;
}

} // namespace

// Running out of memory ends the program with a word on what was too large, not an abort.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("ferrow: not enough memory: a font or picture opened was too large to handle\n", stderr);
        return 1;
    }
}
