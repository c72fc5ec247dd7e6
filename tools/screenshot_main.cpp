// Renders the font editor's main window with a font open into a PNG, for the docs.
//   ferrow-screenshot FONT CODE light|dark OUT.png [WIDTH HEIGHT]

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "font-editor/editing/ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5)
        return 2;
    QTemporaryDir settings;
    font_editor::editing::TfrmMain window((settings.path() + "/Ferrow.ini").toStdString(),
                                          std::make_unique<font_editor::editing::NoQuestions>());
    const int width = argc > 6 ? QString(argv[5]).toInt() : 760;
    const int height = argc > 6 ? QString(argv[6]).toInt() : 600;
    window.resize(width, height);
    window.show();
    if (QString(argv[3]) == "dark")
        window.sbTheme->click();
    if (!window.openFile(argv[1]))
        return 1;
    const int code = QString(argv[2]).toInt(nullptr, 0);
    while (window.store().currentGlyph != code)
        window.sbClick(font_editor::button::NextGlyph);
    window.buttonByTag(font_editor::button::Dot)->click(); // the pencil, as a user would have it
    QTimer::singleShot(200, [&] {
        window.grab().save(argv[4]);
        app.quit();
    });
    return QApplication::exec();
}
