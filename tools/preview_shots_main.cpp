// Photographs the font preview window while it follows the main window live, for the
// docs and for checking by eye: after opening FONT, after an edit of 'A', after each
// theme switch and after opening OTHER_FONT, without closing the preview in between.
//   ferrow-preview-shots FONT OTHER_FONT OUT_FOLDER [TEXT_FONT]
// Runs on any platform plugin; with QT_QPA_PLATFORM=offscreen no display is needed.
// Writes preview-1-opened.png, preview-2-edited.png, preview-3-dark.png,
// preview-4-light.png and preview-5-other-font.png, each the preview beside the main window;
// with TEXT_FONT (a font with Western codes 128..255) also preview-6-text.png, a sample
// text at text size 2 in white on black.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "font-editor/accessories/font_preview_window.h"
#include "font-editor/editing/ui/main_window.h"

namespace {

using font_editor::editing::TfrmMain;
namespace button = font_editor::button;

void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool shoot(TfrmMain& window, const QString& file) {
    settle(250); // past the preview's redraw throttle
    const QPixmap main = window.grab();
    const QPixmap preview = window.frmView->grab();
    QPixmap both(main.width() + 16 + preview.width(), std::max(main.height(), preview.height()));
    both.fill(QColor("#6d8fb0"));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, main);
    painter.drawPixmap(main.width() + 16, 0, preview);
    painter.end();
    if (!both.save(file)) {
        std::fprintf(stderr, "ferrow-preview-shots: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: ferrow-preview-shots FONT OTHER_FONT OUT_FOLDER [TEXT_FONT]\n");
        return 2;
    }
    const QString folder = QString(argv[3]) + "/";
    QTemporaryDir settings;
    TfrmMain window((settings.path() + "/Ferrow.ini").toStdString(),
                    std::make_unique<font_editor::editing::NoQuestions>());
    window.resize(640, 560);
    window.move(0, 0);
    window.show();
    if (!window.openFile(argv[1]))
        return 1;
    window.sbClick(button::Preview);
    bool ok = shoot(window, folder + "preview-1-opened.png");

    // An edit of 'A': inverted, a change no one can miss in the preview.
    while (window.store().currentGlyph != 'A')
        window.sbClick(button::NextGlyph);
    window.sbClick(button::Invert);
    ok &= shoot(window, folder + "preview-2-edited.png");

    window.sbTheme->click();
    ok &= shoot(window, folder + "preview-3-dark.png");
    window.sbTheme->click();
    ok &= shoot(window, folder + "preview-4-light.png");

    window.sbTheme->click();
    if (!window.openFile(argv[2]))
        return 1;
    ok &= shoot(window, folder + "preview-5-other-font.png");

    if (argc > 4) {
        if (!window.openFile(argv[4]))
            return 1;
        window.frmView->resize(560, 420);
        window.frmView->edText->setText(QString::fromUtf8("25\u00B0C Gr\u00FC\u00DFe\n\u00C4\u00D6\u00DC \u20AC 9,99"));
        window.frmView->seTextSize->setValue(2);
        window.frmView->cmbColours->setCurrentIndex(1);
        ok &= shoot(window, folder + "preview-6-text.png");
    }
    return ok ? 0 : 1;
}
