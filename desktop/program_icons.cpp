/*
 * Draws each program's icon as a tile of 8 by 8 cells, inked where its mask has "#", either as a
 * raster image of at least 8 pixels or as SVG text on a 64-unit canvas. Both drawings take the
 * mask and colours from artOf, and programIcon gathers the raster images at several sizes into one
 * QIcon.
 */
#include "desktop/program_icons.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <string_view>

namespace desktop {
namespace {

// letter holds eight rows of eight characters, "#" marking an inked cell; tile, grid, ink and
// shade colour the background, cell lines, inked cells and their shadows.
struct Art {
    std::array<std::string_view, 8> letter;
    QColor tile, grid, ink, shade;
};

const Art& artOf(Program program) {
    static const Art ferrow{{"........", ".#####..", ".#......", ".#......", ".####...", ".#......", ".#......",
                             "........"},
                            QColor(0x2F6DB5), QColor(0x5288CA), QColor(0xFFFFFF), QColor(0x1F4E86)};
    static const Art tessarine{{"........", ".######.", "...##...", "...##...", "...##...", "...##...", "...##...",
                                "........"},
                               QColor(0x2E8B6E), QColor(0x4FA88B), QColor(0xFFFFFF), QColor(0x1D5E4A)};
    static const Art quirrel{{"........", "..###...", ".#...#..", ".#...#..", ".#.#.#..", ".#..#...", "..##.#..",
                              "........"},
                             QColor(0xB5632F), QColor(0xCA8552), QColor(0xFFFFFF), QColor(0x864419)};
    // Ferrow and any value not listed fall through to the Ferrow art.
    switch (program) {
    case Program::Tessarine:
        return tessarine;
    case Program::Quirrel:
        return quirrel;
    case Program::Ferrow:
        break;
    }
    return ferrow;
}

} // namespace

QImage programImage(Program program, int size) {
    // Below 8 pixels a cell would be 0 pixels wide, so a null image is returned.
    if (size < 8)
        return {};
    const Art& art = artOf(program);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Example: size 20 gives 2-pixel cells and origin 2, centring the 16-pixel tile; size 48 gives
    // 6-pixel cells, 3-pixel corners, grid lines and shadows.
    const int cell = size / 8, origin = (size - cell * 8) / 2;
    const int corner = std::max(1, cell / 2);
    painter.fillRect(origin, origin, cell * 8, cell * 8, art.tile);
    if (cell >= 4) {
        for (int i = 1; i < 8; ++i) {
            painter.fillRect(origin + i * cell, origin, 1, cell * 8, art.grid);
            painter.fillRect(origin, origin + i * cell, cell * 8, 1, art.grid);
        }
    }
    // From 4-pixel cells on, each inked square starts one pixel past its grid line so the line
    // stays visible.
    const int gap = cell >= 4 ? 1 : 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (art.letter[row][col] == '#') {
                // A shadow under each cell gives the letter a little depth at larger sizes.
                if (cell >= 6)
                    painter.fillRect(origin + col * cell + gap + 1, origin + row * cell + gap + 1,
                                     cell - gap, cell - gap, art.shade);
                painter.fillRect(origin + col * cell + gap, origin + row * cell + gap, cell - gap,
                                 cell - gap, art.ink);
            }
    // Round the tile's corners by clearing a small staircase in each.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    const int end = origin + cell * 8;
    // Clear mode empties pixels whatever colour is passed; row i from each edge loses corner - i
    // pixels, e.g. 3, 2 and 1 for a 3-pixel corner.
    for (int i = 0; i < corner; ++i) {
        const int run = corner - i;
        painter.fillRect(origin, origin + i, run, 1, Qt::transparent);
        painter.fillRect(end - run, origin + i, run, 1, Qt::transparent);
        painter.fillRect(origin, end - 1 - i, run, 1, Qt::transparent);
        painter.fillRect(end - run, end - 1 - i, run, 1, Qt::transparent);
    }
    return image;
}

QIcon programIcon(Program program) {
    QIcon icon;
    // Each size is drawn on its own, so small icons get whole-pixel cells rather than a
    // scaled-down large image.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programImage(program, size)));
    return icon;
}

QString programSvg(Program program) {
    // Drawn on a 64-unit canvas: 8-unit cells, 1-unit grid lines and gaps, a rounded tile.
    const Art& art = artOf(program);
    QString svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    // QColor::name() gives the colour as "#rrggbb".
    svg += QString("  <rect width=\"64\" height=\"64\" rx=\"4\" fill=\"%1\"/>\n").arg(art.tile.name());
    for (int i = 1; i < 8; ++i)
        svg += QString("  <rect x=\"%1\" y=\"0\" width=\"1\" height=\"64\" fill=\"%2\"/>\n"
                       "  <rect x=\"0\" y=\"%1\" width=\"64\" height=\"1\" fill=\"%2\"/>\n")
                   .arg(i * 8)
                   .arg(art.grid.name());
    // The shade pass at offset 2 comes first, so the ink squares at offset 1, both 7 units wide,
    // cover it except a one-unit edge at the lower right, leaving a one-unit gap after each grid
    // line.
    for (const auto& [colour, offset] : {std::pair{art.shade, 2}, std::pair{art.ink, 1}})
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (art.letter[std::size_t(row)][std::size_t(col)] == '#')
                    svg += QString("  <rect x=\"%1\" y=\"%2\" width=\"7\" height=\"7\" fill=\"%3\"/>\n")
                               .arg(col * 8 + offset)
                               .arg(row * 8 + offset)
                               .arg(colour.name());
    svg += "</svg>\n";
    return svg;
}

} // namespace desktop
