// Saves the whole screen of the X display as a PNG, for pictures of other programs' windows
// under Xvfb: screen-grab OUT.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: screen-grab OUT.png\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (screen.isNull() || !screen.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "screen-grab: cannot write \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
