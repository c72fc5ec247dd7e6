// ferrow-icons: writes the contact sheet of every button image and cursor, and the
// button images of the help file, from the same code the program draws them with.
//
//   ferrow-icons SHEET.png [HELP_IMAGE_FOLDER]

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "font-editor/accessories/icons.h"

using namespace font_editor::accessories;

namespace {

// Entries per row of the large grid and of the small-icon rows, the side of a large cell, and the
// height of the label band under each large cell.
constexpr int kColumns = 12;
constexpr int kCell = 72;
constexpr int kLabel = 14;

// One picture on the sheet: a button tag and whether it is drawn in its down state.
struct Entry {
    int tag;
    bool down;
};

// Tags 1 to kButtonCount in order, with SwapColours listed twice, up then down. drawPanel and the
// help export both walk this list, so the sheet and the help files show the same pictures.
QList<Entry> entries() {
    QList<Entry> list;
    for (int tag = 1; tag <= kButtonCount; ++tag) {
        list.append({tag, false});
        if (tag == font_editor::button::SwapColours)
            list.append({tag, true});
    }
    return list;
}

// One theme's panel: every button at twice its size, then at its size, then disabled.
int drawPanel(QPainter& p, int top, int width, bool dark) {
    const QColor ground = dark ? QColor(0x403F3E) : QColor(0xEFECE9);
    const QColor text = dark ? QColor(0xEFECE9) : QColor(0x403F3E);
    const auto list = entries();
    // Rows rounded up, e.g. 25 entries over 12 columns give 3 rows.
    const int rows = (int(list.size()) + kColumns - 1) / kColumns;
    // A 28-pixel title band, the large cells with their labels, two blocks of 40-pixel rows
    // (normal, then disabled) and 40 spare pixels that cover the 8-pixel gap; 3 rows give 28 + 258
    // + 240 + 40 = 566.
    const int height = 28 + rows * (kCell + kLabel) + 2 * (rows * 40) + 40;
    p.fillRect(0, top, width, height, ground);
    p.setPen(text);
    p.drawText(12, top + 18, dark ? "Dark theme" : "Light theme");
    int y = top + 28;
    for (int i = 0; i < list.size(); ++i) {
        // Each large cell is kCell wide; the image goes 12 pixels in from the left and 4 down, and
        // the label sits in the cell's bottom band.
        const int x = 12 + (i % kColumns) * kCell, row = y + (i / kColumns) * (kCell + kLabel);
        p.drawImage(x + 12, row + 4, buttonImage(list[i].tag, dark, list[i].down, 2));
        p.drawText(QRect(x, row + kCell - 8, kCell, kLabel + 6), Qt::AlignCenter,
                   QString("%1 %2%3")
                       .arg(list[i].tag)
                       .arg(buttonName(list[i].tag))
                       .arg(list[i].down ? "\xe2\x86\x93" : ""));
    }
    // Moves below the large grid, leaving an 8-pixel gap.
    y += rows * (kCell + kLabel) + 8;
    // The same icons twice, at 40-pixel spacing: first as they normally look, then in Qt's
    // disabled rendering of that icon.
    for (auto mode : {QIcon::Normal, QIcon::Disabled}) {
        for (int i = 0; i < list.size(); ++i) {
            const int x = 12 + (i % kColumns) * 40, row = y + (i / kColumns) * 40;
            const QIcon icon = buttonIcon(list[i].tag, dark, list[i].down);
            p.drawPixmap(x, row, icon.pixmap(QSize(32, 32), 1.0, mode));
        }
        y += rows * 40;
    }
    // The caller adds this height to its y, so the panels stack one below the other.
    return height;
}

// A fixed 230-pixel strip: light upper half for the cursors, dark lower half for the program icon.
int drawCursors(QPainter& p, int top, int width) {
    const int height = 230;
    p.fillRect(0, top, width, height, QColor(0xB9BCBF));
    p.fillRect(0, top + height / 2, width, height / 2, QColor(0x565859));
    p.setPen(QColor(0x403F3E));
    p.drawText(12, top + 16, "Cursors 1-9 and 12 (twice the size, the hot spot marked red), at size below");
    int x = 12;
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        QPoint hot;
        const QImage image = cursorImage(number, &hot);
        p.drawImage(QRect(x, top + 24, 64, 64), image);
        // The hot spot is doubled to land on the doubled drawing, marked by a 2x2 red square.
        p.fillRect(x + hot.x() * 2, top + 24 + hot.y() * 2, 2, 2, Qt::red);
        p.drawImage(x + 16, top + 100, image);
        x += 80;
    }
    p.setPen(QColor(0xEFECE9));
    p.drawText(12, top + 150, "Program icon at 16, 24, 32, 48, 64 and 128 pixels");
    x = 12;
    for (int size : {16, 24, 32, 48, 64}) {
        p.drawImage(x, top + 160, programImage(size));
        x += size + 12;
    }
    // The 128-pixel icon is drawn scaled down into a 64-pixel box so it fits the strip.
    p.drawImage(QRect(x, top + 156, 64, 64), programImage(128));
    return height;
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform so the tool runs without a display, unless a platform is
    // already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1] == "--help") {
        std::fprintf(stderr, "Usage: ferrow-icons SHEET.png [HELP_IMAGE_FOLDER]\n");
        // A missing argument exits with 2; an explicit --help exits with 0.
        return args.size() < 2 ? 2 : 0;
    }

    // Wide enough for 12 columns plus margins, never below 840: 24 + 12 * 72 = 888.
    const int width = std::max(12 * 2 + kColumns * kCell, 840);
    // Drawn on an oversized canvas and cut to the height actually used before saving.
    QImage sheet(width, 2400, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    int y = 0;
    {
        // The painter lives in its own block so painting ends before the sheet is copied and
        // saved.
        QPainter p(&sheet);
        QFont font = p.font();
        font.setPixelSize(10);
        p.setFont(font);
        y += drawPanel(p, y, width, false);
        y += drawPanel(p, y, width, true);
        y += drawCursors(p, y, width);
    }
    // Only the top y rows, the part the three panels used, are written.
    if (!sheet.copy(0, 0, width, y).save(args[1])) {
        std::fprintf(stderr, "ferrow-icons: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }

    if (args.size() >= 3) {
        // The help page shows the light pictures at 24 pixels from 48-pixel files (crisp
        // on high-density screens).
        QDir folder(args[2]);
        if (!folder.mkpath(".")) {
            std::fprintf(stderr, "ferrow-icons: cannot make %s\n", qPrintable(args[2]));
            return 1;
        }
        // Help images use the light theme at scale 2, named after the button with "-down" for the
        // down variant; any failed save ends with 1 and no message.
        for (const Entry& e : entries()) {
            const QString name = QString("%1%2.png").arg(buttonName(e.tag), e.down ? "-down" : "");
            if (!buttonImage(e.tag, false, e.down, 2).save(folder.filePath(name)))
                return 1;
        }
        if (!programImage(64).save(folder.filePath("ferrow.png")))
            return 1;
        for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12})
            if (!cursorImage(number).save(folder.filePath(QString("cursor-%1.png").arg(number))))
                return 1;
    }
    return 0;
}
