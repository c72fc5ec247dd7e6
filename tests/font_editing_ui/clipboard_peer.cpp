// One side of the copy-and-paste check between two running copies of the editor:
//   clipboard_peer copy FONT CODE   copies glyph CODE, prints its record, then serves the
//                                   clipboard until its standard input closes;
//   clipboard_peer paste FONT CODE  waits for a glyph on the clipboard, pastes it onto
//                                   glyph CODE and prints the pasted record.

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

#include "font-editor/editing/ui/main_window.h"

namespace {

void printRecord(const font_editor::model::GlyphRecord& record) {
    const auto bytes = record.toBytes();
    for (auto b : bytes)
        std::printf("%02X", b);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString mode = argv[1];
    const int code = QString(argv[3]).toInt(nullptr, 0);
    QTemporaryDir settings;
    font_editor::editing::TfrmMain window((settings.path() + "/Ferrow.ini").toStdString(),
                                          std::make_unique<font_editor::editing::NoQuestions>());
    window.show();
    if (!window.openFile(argv[2]))
        return 1;
    while (window.store().currentGlyph != code)
        window.sbClick(font_editor::button::NextGlyph);

    if (mode == "copy") {
        window.sbClick(font_editor::button::Copy);
        printRecord(window.store().current());
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] { app.quit(); });
        return QApplication::exec();
    }
    QElapsedTimer waited;
    waited.start();
    while (!window.sbPaste->isEnabled() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!window.sbPaste->isEnabled())
        return 3;
    window.sbClick(font_editor::button::Paste);
    printRecord(window.store().current());
    return 0;
}
