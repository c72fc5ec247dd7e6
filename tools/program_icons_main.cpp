// program-icons: writes the three programs' icons as an icon theme tree,
// OUT/hicolor/NxN/apps/ID.png at the usual sizes and OUT/hicolor/scalable/apps/ID.svg.
// The build runs it, so the installed icons are the ones the windows show.
//
//   program-icons OUT

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include "desktop/program_icons.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: program-icons OUT\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const std::pair<desktop::Program, const char*> programs[] = {
        {desktop::Program::Ferrow, "org.example.Ferrow"},
        {desktop::Program::Tessarine, "org.example.Tessarine"},
        {desktop::Program::Quirrel, "org.example.Quirrel"},
    };
    for (const auto& [program, id] : programs) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QString folder = QString("hicolor/%1x%1/apps").arg(size);
            const QString file = out.filePath(folder + "/" + id + ".png");
            if (!out.mkpath(folder) || !desktop::programImage(program, size).save(file, "PNG")) {
                std::fprintf(stderr, "program-icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        const QString file = out.filePath(QString("hicolor/scalable/apps/") + id + ".svg");
        QFile svg(file);
        if (!out.mkpath("hicolor/scalable/apps") || !svg.open(QIODevice::WriteOnly) ||
            svg.write(desktop::programSvg(program).toUtf8()) < 0 || !svg.flush()) {
            std::fprintf(stderr, "program-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
