// ferrow-splash-logo: draws the logo of the start-up splash, a 230 x 125 picture with
// transparency, into a PNG. The program embeds the stored PNG at build time; run this by
// hand after a change to the art:
//
//   ferrow-splash-logo data/splash/logo.png

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 230;
constexpr int kHeight = 125;

// The plate leaves room around it for the shadow, more below than above.
const QRectF kPlate(9.5, 6.5, 211, 102);
constexpr qreal kPlateRadius = 15;

// A letter of the pixel font: rows of '#' (ink) and '.', all of one height.
struct PixelLetter {
    int top; // row of the cap line the letter starts at (x-height letters start lower)
    std::vector<std::string_view> rows;
};

// "Ferrow" in a 7-row pixel font: capitals 7 rows, small letters 5.
const std::array<PixelLetter, 6> kName = {{
    {0, {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
    {2, {".##.", "#..#", "####", "#...", ".###"}},
    {2, {"#.#", "##.", "#..", "#..", "#.."}},
    {2, {"#.#", "##.", "#..", "#..", "#.."}},
    {2, {".##.", "#..#", "#..#", "#..#", ".##."}},
    {2, {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
}};

// The big glyph in the glyph box: an "A" on a 7 x 9 grid, baseline under row 7.
const std::array<std::string_view, 9> kGlyph = {
    ".......", "...#...", "..###..", ".##.##.", "##...##",
    "#######", "##...##", "##...##", ".......",
};

// Three passes of a box blur on a premultiplied image approach a Gaussian shadow.
QImage blurred(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    std::vector<int> line;
    auto pass = [&](bool horizontal) {
        const int length = horizontal ? w : h, count = horizontal ? h : w;
        line.assign(std::size_t(length) * 4, 0);
        for (int n = 0; n < count; ++n) {
            auto pixel = [&](int i) -> QRgb& {
                return reinterpret_cast<QRgb*>(image.scanLine(horizontal ? n : i))[horizontal ? i : n];
            };
            for (int i = 0; i < length; ++i) {
                const QRgb p = pixel(i);
                line[i * 4] = qAlpha(p), line[i * 4 + 1] = qRed(p);
                line[i * 4 + 2] = qGreen(p), line[i * 4 + 3] = qBlue(p);
            }
            for (int i = 0; i < length; ++i) {
                int sum[4] = {0, 0, 0, 0};
                for (int k = i - radius; k <= i + radius; ++k)
                    if (k >= 0 && k < length)
                        for (int c = 0; c < 4; ++c)
                            sum[c] += line[k * 4 + c];
                const int d = 2 * radius + 1;
                pixel(i) = qRgba(sum[1] / d, sum[2] / d, sum[3] / d, sum[0] / d);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return image;
}

QPainterPath platePath(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, kPlateRadius, kPlateRadius);
    return path;
}

void drawShadow(QPainter& p) {
    QImage shadow(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.fillPath(platePath(kPlate.adjusted(2, 5, -2, 3)), QColor(0, 0, 0, 150));
    }
    p.drawImage(0, 0, blurred(shadow, 3));
}

void drawPlate(QPainter& p) {
    const QPainterPath plate = platePath(kPlate);
    QLinearGradient ground(kPlate.topLeft(), kPlate.bottomLeft());
    ground.setColorAt(0, QColor(0x3C, 0x7F, 0xCC, 224));
    ground.setColorAt(1, QColor(0x1B, 0x45, 0x7A, 232));
    p.fillPath(plate, ground);

    // A faint pixel grid over the whole plate: the editor's canvas.
    p.save();
    p.setClipPath(plate);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor grid(255, 255, 255, 14);
    for (int x = 12; x < kWidth; x += 6)
        p.fillRect(x, 0, 1, kHeight, grid);
    for (int y = 9; y < kHeight; y += 6)
        p.fillRect(0, y, kWidth, 1, grid);
    // A gloss over the top half.
    QLinearGradient gloss(kPlate.topLeft(), QPointF(kPlate.left(), kPlate.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 46));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(kPlate, gloss);
    p.restore();

    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawPath(platePath(kPlate.adjusted(0.5, 0.5, -0.5, -0.5)));
    p.setPen(QPen(QColor(0x10, 0x2C, 0x52, 200), 1));
    p.drawPath(plate);
}

// The glyph box as the editor shows it: paper cells, inked cells, the baseline and the
// advance markers.
void drawGlyphBox(QPainter& p, int left, int top, int cell) {
    const int columns = int(kGlyph[0].size()), rows = int(kGlyph.size());
    const QRect box(left, top, columns * cell, rows * cell);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box.adjusted(-3, -3, 3, 3), QColor(0x0E, 0x26, 0x48, 110));
    p.fillRect(box, QColor(0xF4, 0xF7, 0xFB, 235));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            if (kGlyph[row][col] == '#')
                p.fillRect(left + col * cell, top + row * cell, cell, cell, QColor(0x23, 0x2B, 0x36));
    const QColor line(0x9D, 0xAE, 0xC4, 150);
    for (int col = 1; col < columns; ++col)
        p.fillRect(left + col * cell, top, 1, box.height(), line);
    for (int row = 1; row < rows; ++row)
        p.fillRect(left, top + row * cell, box.width(), 1, line);
    p.fillRect(left - 3, top + 8 * cell, box.width() + 6, 1, QColor(0x2E, 0xB8, 0x4E));
    p.fillRect(left, top - 3, 1, box.height() + 6, QColor(0xE0, 0x44, 0x3C));
    p.fillRect(box.right(), top - 3, 1, box.height() + 6, QColor(0xE0, 0x44, 0x3C));
}

// Returns the width drawn.
int drawName(QPainter& p, int left, int top, int cell, bool measureOnly = false) {
    int x = left;
    for (const PixelLetter& letter : kName) {
        const int width = int(letter.rows[0].size());
        for (int row = 0; row < int(letter.rows.size()); ++row)
            for (int col = 0; col < width; ++col)
                if (!measureOnly && letter.rows[row][col] == '#') {
                    const int px = x + col * cell, py = top + (letter.top + row) * cell;
                    p.fillRect(px + 1, py + 1, cell, cell, QColor(0x0B, 0x22, 0x44, 150));
                    p.fillRect(px, py, cell, cell, QColor(0xFF, 0xFF, 0xFF));
                }
        x += (width + 1) * cell;
    }
    return x - left - cell;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: ferrow-splash-logo OUT.png\n");
        return 2;
    }
    QImage logo(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        drawShadow(p);
        drawPlate(p);
        const int cell = 7;
        drawGlyphBox(p, 26, 22, cell);

        const int nameCell = 4;
        QPainter measure;
        const int nameWidth = drawName(measure, 0, 0, nameCell, true);
        const int textLeft = 26 + 7 * cell + 14;
        const int nameLeft = textLeft + (int(kPlate.right()) - 12 - textLeft - nameWidth) / 2;
        drawName(p, nameLeft, 34, nameCell);

        QFont font("DejaVu Sans");
        font.setPixelSize(10);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255, 215));
        p.drawText(QRect(textLeft, 70, int(kPlate.right()) - 12 - textLeft, 14), Qt::AlignCenter,
                   "bitmap font editor");
    }
    if (!logo.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "ferrow-splash-logo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
