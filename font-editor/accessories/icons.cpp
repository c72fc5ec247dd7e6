/*
 * Draws each toolbar picture and tool cursor in code. A button or cursor is drawn into an Art grid
 * of colour roles (Ink), and render maps the roles through the light or the dark Palette, scaling
 * each cell to a square. buttonArt picks the drawing for a button tag; buttonImage renders it at
 * one scale, and buttonIcon renders it at 1x and 2x, each also padded to 32 and 64 pixels, plus a
 * grey, faint disabled set. Redo is Undo's picture mirrored. Cursors are 32 x 32 grids, a cross
 * hair with a tool badge or a four-way arrow, with a white rim around their black pixels.
 */
#include "font-editor/accessories/icons.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/line_points.h"
#include "desktop/program_icons.h"

namespace font_editor::accessories {
namespace {

// Colour roles of the art; each theme gives every role its own colour.
enum Ink : std::uint8_t {
    None,
    Outline,   // 'o' the line work
    Paper,     // 'w' pages, white parts
    Light,     // 'l'
    Mid,       // 'g'
    Shade,     // 'd'
    Blue,      // 'b' the accent
    BlueLight, // 'B' glass, sky
    Red,       // 'r'
    Pink,      // 'R'
    Yellow,    // 'y'
    Orange,    // 'Y'
    Green,     // 'G'
    Wood,      // 'n'
    Steel,     // 's'
    Black,     // 'K' the draw colours of the colour button stay black and white
    White,     // 'W'
    Badge,     // 'u' the round help and about badges
    // The number of roles, which sizes Palette.
    InkCount
};

using Palette = std::array<QRgb, InkCount>;

// Each list is indexed by Ink and so runs in the enum's order from None to Badge; render never
// paints None cells, so the first entry is not used.
const Palette& paletteFor(bool dark) {
    static const Palette light = {
        0,          0xFF3A3937, 0xFFFFFFFF, 0xFFDCD9D5, 0xFFA29F9B, 0xFF6F6C69,
        0xFF2F6DB5, 0xFFA6CBF0, 0xFFCF3B2F, 0xFFF0A3AE, 0xFFF4C534, 0xFFCF8F1C,
        0xFF3A9E4B, 0xFFEDCFA2, 0xFFC3CAD2, 0xFF141414, 0xFFFFFFFF, 0xFF2F6DB5,
    };
    static const Palette darkTheme = {
        0,          0xFFECE9E6, 0xFF585653, 0xFF6C6A67, 0xFF9E9B97, 0xFFC9C6C2,
        0xFF71AEF2, 0xFF3A6A9C, 0xFFF36C5F, 0xFFD9808D, 0xFFF6CF4E, 0xFFD99E2F,
        0xFF6FD07D, 0xFFC7A57A, 0xFF8D969F, 0xFF141414, 0xFFFFFFFF, 0xFF3D7CC9,
    };
    return dark ? darkTheme : light;
}

// The letters of sprite rows; any other character, '.' included, gives None, which sprite leaves
// unpainted.
Ink inkOf(char c) {
    switch (c) {
    case 'o': return Outline;
    case 'w': return Paper;
    case 'l': return Light;
    case 'g': return Mid;
    case 'd': return Shade;
    case 'b': return Blue;
    case 'B': return BlueLight;
    case 'r': return Red;
    case 'R': return Pink;
    case 'y': return Yellow;
    case 'Y': return Orange;
    case 'G': return Green;
    case 'n': return Wood;
    case 's': return Steel;
    case 'K': return Black;
    case 'W': return White;
    case 'u': return Badge;
    default: return None;
    }
}

// Which pixels of a square grid belong to a shape.
template <int N> using Mask = std::array<std::array<bool, N>, N>;

// A shape given by a test on pixel centres.
template <int N, class Inside> Mask<N> maskOf(Inside inside) {
    // Pixel (x, y) is tested at its centre: cell (0, 0) at (0.5, 0.5).
    Mask<N> m{};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            m[y][x] = inside(x + 0.5, y + 0.5);
    return m;
}

// A square grid of colour roles; rendering maps the roles to one theme's colours.
template <int N> class Art {
public:
    void set(int x, int y, Ink ink) {
        // Writes outside the grid are dropped, so shapes may run past the edge.
        if (x >= 0 && x < N && y >= 0 && y < N)
            m_cells[y][x] = ink;
    }
    Ink at(int x, int y) const {
        // None outside the grid, so neighbour tests at the edge treat the outside as empty.
        return x >= 0 && x < N && y >= 0 && y < N ? m_cells[y][x] : None;
    }
    // Corners inclusive.
    void fill(int x0, int y0, int x1, int y1, Ink ink) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, ink);
    }
    void frame(int x0, int y0, int x1, int y1, Ink ink) {
        for (int x = x0; x <= x1; ++x) {
            set(x, y0, ink);
            set(x, y1, ink);
        }
        for (int y = y0; y <= y1; ++y) {
            set(x0, y, ink);
            set(x1, y, ink);
        }
    }
    void box(int x0, int y0, int x1, int y1, Ink inside, Ink edge = Outline) {
        fill(x0, y0, x1, y1, inside);
        // The edge is drawn after the fill and wins on the border.
        frame(x0, y0, x1, y1, edge);
    }
    // A one-pixel digital line, both ends included.
    void line(int x0, int y0, int x1, int y1, Ink ink) {
        common::forEachLinePoint(x0, y0, x1, y1, [&](int x, int y) { set(x, y, ink); });
    }
    // Rows of role letters; '.' leaves a pixel as it is.
    void sprite(int x, int y, std::initializer_list<std::string_view> rows) {
        int row = 0;
        for (auto text : rows) {
            for (int col = 0; col < int(text.size()); ++col)
                if (const Ink ink = inkOf(text[col]); ink != None)
                    set(x + col, y + row, ink);
            ++row;
        }
    }
    // Fills a shape and outlines its edge pixels (those with a side outside the shape).
    void shape(const Mask<N>& m, Ink inside, Ink edge = Outline) {
        // A mask pixel is an edge pixel when any of its four neighbours is outside the mask or the
        // grid. Example: a 3 x 3 square gets its 8 outer pixels in edge and its centre in inside.
        // A None role leaves its pixels as they were, so shape(mask, None, Outline) only outlines.
        auto in = [&](int x, int y) { return x >= 0 && x < N && y >= 0 && y < N && m[y][x]; };
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                if (!m[y][x])
                    continue;
                const bool border = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
                if (border ? edge != None : inside != None)
                    set(x, y, border ? edge : inside);
            }
    }
    void paint(const Mask<N>& m, Ink ink) { shape(m, ink, ink); }

    // Each cell becomes a `scale` x `scale` square, drawn without smoothing.
    QImage render(const Palette& palette, int scale) const {
        // Example: at scale 2 each cell becomes a 2 x 2 square and the image is twice the grid's
        // side.
        QImage image(N * scale, N * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (m_cells[y][x] != None)
                    painter.fillRect(x * scale, y * scale, scale, scale,
                                     QColor::fromRgba(palette[m_cells[y][x]]));
        return image;
    }

private:
    std::array<std::array<Ink, N>, N> m_cells{};
};

constexpr int kSide = kIconArtSide;
using IconArt = Art<kSide>;
using IconMask = Mask<kSide>;

double sq(double v) { return v * v; }

// A disc around (cx, cy) in pixel-edge coordinates: (12, 12) is the grid's centre.
IconMask disc(double cx, double cy, double r) {
    return maskOf<kSide>([=](double x, double y) { return sq(x - cx) + sq(y - cy) <= r * r; });
}

// The pixels between the two radii: beyond inner, up to and including outer.
IconMask ring(double cx, double cy, double outer, double inner) {
    return maskOf<kSide>([=](double x, double y) {
        const double d = sq(x - cx) + sq(y - cy);
        return d <= outer * outer && d > inner * inner;
    });
}

// rx is the half width across, ry the half height down.
IconMask ellipseMask(double cx, double cy, double rx, double ry) {
    return maskOf<kSide>(
        [=](double x, double y) { return sq((x - cx) / rx) + sq((y - cy) / ry) <= 1.0; });
}

// ---- shared pieces ----------------------------------------------------------------

// A page with its top-right corner folded over.
void page(IconArt& a, int x0, int y0, int x1, int y1, int fold = 5) {
    // Example with fold 5 and x1 = 14: the top row clears x 10..14, each row below one pixel
    // fewer, leaving a triangle cut off. The diagonal and the flap's left and bottom edges are
    // then drawn, and the flap's inside is shaded Light.
    a.box(x0, y0, x1, y1, Paper);
    for (int i = 0; i < fold; ++i)
        for (int x = x1 - fold + 1 + i; x <= x1; ++x)
            a.set(x, y0 + i, None);
    a.line(x1 - fold + 1, y0, x1, y0 + fold - 1, Outline);
    for (int i = 0; i < fold - 1; ++i)
        a.set(x1 - fold + 1, y0 + i, Outline);
    a.line(x1 - fold + 1, y0 + fold - 1, x1, y0 + fold - 1, Outline);
    for (int y = y0 + 1; y < y0 + fold - 1; ++y)
        for (int x = x1 - fold + 2; x < x1 - fold + 1 + (y - y0); ++x)
            a.set(x, y, Light);
}

// Text lines on a page.
void textLines(IconArt& a, int x0, int x1, int y0, int y1, int step = 2) {
    // Every third line (n = 2, 5, ...) ends two thirds of the way: from 4 to 11 it ends at 4 + 7 *
    // 2 / 3 = 8.
    int n = 0;
    for (int y = y0; y <= y1; y += step, ++n)
        a.line(x0, y, n % 3 == 2 ? x0 + (x1 - x0) * 2 / 3 : x1, y, Mid);
}

// A pencil lying at 45 degrees with its point at (tipX, tipY), pointing down-left.
// `length` counts diagonal steps, `half` is the half width across.
void pencil(IconArt& a, int tipX, int tipY, int length, int half) {
    // Every pixel is measured from the tip: along grows two per diagonal step toward the upper
    // right, across by how far it lies to one side. Over the first `cone` units of along the point
    // widens from 0 to half: with half 3, cone is 8 and along 4 reaches (12 + 4) / 8 = 2. The
    // first cone / 3 + 1 units are Outline, then come the body's sides and far end in Outline, a
    // Pink end of 6 units, a Steel band of 3 with an Outline seam, an Orange stripe on the
    // positive-across side and Yellow between.
    const int cone = half * 2 + 2;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - tipX, dy = tipY - y;
            const int along = dx + dy;  // two per diagonal step
            const int across = dx - dy; // negative: upper-left side
            if (along < 0 || along > 2 * length)
                continue;
            const int reach = along < cone ? (along * half + cone / 2) / cone : half;
            if (std::abs(across) > reach)
                continue;
            Ink ink = Yellow;
            if (along < cone) {
                ink = along <= cone / 3 + 1 ? Outline : (std::abs(across) == reach ? Outline : Wood);
            } else if (std::abs(across) == half || along >= 2 * length - 1) {
                ink = Outline;
            } else if (along >= 2 * length - 6) {
                ink = Pink;
            } else if (along >= 2 * length - 9) {
                ink = along == 2 * length - 9 ? Outline : Steel;
            } else if (across >= half - 2) {
                ink = Orange;
            }
            a.set(x, y, ink);
        }
}

// A floppy disk over the box (x0, y0) .. (x0 + 17, y0 + 17).
void floppy(IconArt& a, int x0, int y0) {
    // Cuts the top-right corner off the 18 x 18 body, then draws the Steel shutter with a Blue
    // slot and the Paper label with two Mid lines.
    const int x1 = x0 + 17, y1 = y0 + 17;
    a.box(x0, y0, x1, y1, Blue);
    a.set(x1, y0, None);
    a.set(x1 - 1, y0 + 1, Outline);
    a.set(x1, y0 + 1, Outline);
    a.box(x0 + 4, y0, x1 - 4, y0 + 6, Steel);
    a.fill(x1 - 7, y0 + 2, x1 - 6, y0 + 4, Blue);
    a.box(x0 + 3, y0 + 10, x1 - 3, y1, Paper);
    a.line(x0 + 5, y0 + 12, x1 - 5, y0 + 12, Mid);
    a.line(x0 + 5, y0 + 14, x1 - 5, y0 + 14, Mid);
}

// The small mouse pointer, its tip at (x, y).
void pointer(IconArt& a, int x, int y) {
    a.sprite(x, y,
             {
                 "o.......",
                 "oo......",
                 "owo.....",
                 "owwo....",
                 "owwwo...",
                 "owwwwo..",
                 "owwwwwo.",
                 "owwwwwwo",
                 "owwwoooo",
                 "owoowo..",
                 "oo.owwo.",
                 "o...owo.",
                 ".....o..",
             });
}

enum class Dir { Left, Right, Up, Down };

// Turns art drawn pointing left into the other directions.
IconArt turned(const IconArt& left, Dir dir) {
    IconArt out;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int n = kSide - 1;
            switch (dir) {
            case Dir::Left: out.set(x, y, left.at(x, y)); break;
            case Dir::Right: out.set(n - x, y, left.at(x, y)); break;
            case Dir::Up: out.set(y, x, left.at(x, y)); break;
            case Dir::Down: out.set(y, n - x, left.at(x, y)); break;
            }
        }
    return out;
}

// ---- the buttons ------------------------------------------------------------------

void drawSelect(IconArt& a) {
    a.fill(3, 3, 18, 18, BlueLight);
    for (int i = 2; i <= 19; ++i) {
        // Two pixels on, two off: i = 2 and 3 are Outline, 4 and 5 are left out, and so on along
        // all four sides.
        const Ink dash = ((i - 2) / 2) % 2 == 0 ? Outline : None;
        if (dash == None)
            continue;
        a.set(i, 2, dash);
        a.set(i, 19, dash);
        a.set(2, i, dash);
        a.set(19, i, dash);
    }
    pointer(a, 13, 10);
}

void drawPencil(IconArt& a) { pencil(a, 2, 21, 17, 3); }

void drawLine(IconArt& a) {
    // Two pixels wide, from (5, 18) up to (19, 5), between the two Blue end boxes.
    for (int i = 0; i <= 13; ++i) {
        a.set(5 + i, 18 - i, Outline);
        a.set(6 + i, 18 - i, Outline);
    }
    a.box(2, 17, 5, 20, Blue);
    a.box(18, 3, 21, 6, Blue);
}

void drawRect(IconArt& a, bool filled) {
    // The plain rectangle clears its inside with None; both draw a two-pixel frame.
    a.fill(3, 5, 20, 18, filled ? Blue : None);
    a.frame(3, 5, 20, 18, Outline);
    a.frame(4, 6, 19, 17, Outline);
}

void drawEllipse(IconArt& a, bool filled) {
    // The whole outer ellipse is painted Outline and the inner one overwritten in Blue or None,
    // leaving a ring of about two pixels.
    a.paint(ellipseMask(12, 12, 10, 8), Outline);
    const IconMask inner = ellipseMask(12, 12, 8, 6);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (inner[y][x])
                a.set(x, y, filled ? Blue : None);
}

void drawFill(IconArt& a) {
    // A pail tipped on its corner, its open mouth to the upper left.
    const IconMask body = maskOf<kSide>(
        [](double x, double y) { return std::abs(x - 13) + std::abs(y - 12) <= 8.2; });
    a.shape(body, Paper);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (a.at(x, y) == Paper && (x - 13) - (y - 12) > 1)
                a.set(x, y, Light);
    // The handle over the top right.
    a.paint(maskOf<kSide>([](double x, double y) {
                // An arc of the ring around (17, 8), kept only outside the pail (beyond 8.6 from
                // its centre) and on its upper-right side.
                const double d = sq(x - 17) + sq(y - 8);
                return d <= 6.4 * 6.4 && d > 5.3 * 5.3 &&
                       std::abs(x - 13) + std::abs(y - 12) > 8.6 && (x - 13) - (y - 12) > 0;
            }),
            Outline);
    // The mouth, full of paint, and the paint running down from its lip.
    const double r2 = std::sqrt(2.0);
    a.shape(maskOf<kSide>([=](double x, double y) {
                // An ellipse turned 45 degrees around (8.8, 7.8), half axes 6.6 toward the upper
                // right and 3.3 across.
                const double along = ((x - 8.8) - (y - 7.8)) / r2;
                const double across = ((x - 8.8) + (y - 7.8)) / r2;
                return sq(along / 6.6) + sq(across / 3.3) <= 1.0;
            }),
            Blue);
    a.shape(maskOf<kSide>([](double x, double y) {
                // A strip x 2..5, y 9..17, ending in a round drop of radius sqrt(7) around (3.5,
                // 19).
                return (x >= 2 && x <= 5 && y >= 9 && y <= 17) || sq(x - 3.5) + sq(y - 19) <= 7.0;
            }),
            Blue);
}

void drawErase(IconArt& a) {
    // Measured from the tip like the pencil: the first 8 units of along are Paper, the rest Pink,
    // with Outline at the sides, both ends and the seam at along 8.
    const int tipX = 3, tipY = 17, length = 11, half = 4;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - tipX, dy = tipY - y;
            const int along = dx + dy, across = dx - dy;
            if (along < 0 || along > 2 * length || std::abs(across) > half)
                continue;
            Ink ink = along < 8 ? Paper : Pink;
            if (std::abs(across) == half || along == 0 || along == 2 * length || along == 8)
                ink = Outline;
            a.set(x, y, ink);
        }
    a.line(2, 21, 21, 21, Mid);
}

void drawInvert(IconArt& a) {
    // Pixels left of column 12 are Outline and the rest Paper, then the disc's edge and a
    // two-pixel bar down the middle are outlined.
    const IconMask d = disc(12, 12, 10);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (d[y][x])
                a.set(x, y, x < 12 ? Outline : Paper);
    a.shape(d, None, Outline);
    a.fill(11, 2, 12, 21, Outline);
}

void drawColour(IconArt& a, bool down) {
    // Pressed, the front and back squares swap Black and White.
    const Ink front = down ? White : Black, back = down ? Black : White;
    a.box(9, 9, 20, 20, back);
    a.box(3, 3, 14, 14, front);
    // The bent double arrow of the swap.
    a.sprite(15, 1,
             {
                 ".o....",
                 "oooo..",
                 ".o..o.",
                 ".....o",
                 ".....o",
                 "....ooo",
                 ".....o.",
             });
}

// Previous glyph; mirrored, next glyph.
IconArt triangleLeft() {
    IconArt a;
    a.shape(maskOf<kSide>([](double x, double y) {
                // The half height grows 9/13 per column from the point at x = 5 to about 9 at x =
                // 18, so the triangle points left, as turned expects.
                return x >= 5 && x <= 18 && std::abs(y - 12) <= (x - 5) * 9.0 / 13.0 + 0.5;
            }),
            Blue);
    return a;
}

void drawPick(IconArt& a) {
    // Grid lines at 2, 8, 14 and 20 make 3 x 3 cells of 6 pixels; the centre cell is Blue and its
    // glyph is all dots, so the Blue stays.
    a.fill(2, 2, 20, 20, Paper);
    for (int i = 0; i <= 3; ++i) {
        a.line(2 + i * 6, 2, 2 + i * 6, 20, Outline);
        a.line(2, 2 + i * 6, 20, 2 + i * 6, Outline);
    }
    a.fill(9, 9, 13, 13, Blue);
    // Small glyphs in the cells, each a different shape.
    static constexpr std::array<std::array<std::string_view, 3>, 9> glyphs = {{
        {".g.", "ggg", "g.g"}, {"gg.", "ggg", "ggg"}, {"ggg", "g..", "ggg"},
        {"g.g", "ggg", "g.g"}, {"...", "...", "..."}, {"ggg", ".g.", ".g."},
        {"g..", "g..", "ggg"}, {"ggg", "g.g", "ggg"}, {"g.g", ".g.", "g.g"},
    }};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const auto& g = glyphs[row * 3 + col];
            a.sprite(4 + col * 6, 4 + row * 6, {g[0], g[1], g[2]});
        }
    pointer(a, 12, 11);
}

void drawMagnify(IconArt& a) {
    // Lens, rim, three White glint pixels, and a handle two pixels wide with a third pixel beside
    // it, running down-right.
    a.paint(disc(10, 10, 5.5), BlueLight);
    a.paint(ring(10, 10, 8, 5.6), Outline);
    a.set(7, 7, White);
    a.set(8, 6, White);
    a.set(6, 8, White);
    for (int i = 0; i <= 6; ++i) {
        a.fill(15 + i, 15 + i, 16 + i, 16 + i, Outline);
        a.set(17 + i, 15 + i, Outline);
    }
}

void drawView(IconArt& a) {
    // Two sprites over a two-row Blue baseline across the icon.
    a.sprite(0, 5,
             {
                 "....ooo....",
                 "....ooo....",
                 "...oo.oo...",
                 "...oo.oo...",
                 "..oo...oo..",
                 "..oo...oo..",
                 "..oo...oo..",
                 ".oo.....oo.",
                 ".ooooooooo.",
                 ".ooooooooo.",
                 "oo.......oo",
                 "oo.......oo",
                 "oo.......oo",
             });
    a.sprite(14, 10,
             {
                 ".ooooo.",
                 "oo...oo",
                 ".....oo",
                 ".oooooo",
                 "oo...oo",
                 "oo...oo",
                 "oo..ooo",
                 ".ooo.oo",
             });
    a.line(1, 20, 22, 20, Blue);
    a.line(1, 21, 22, 21, Blue);
}

void drawGrid(IconArt& a) {
    a.fill(1, 1, 21, 21, Paper);
    // Lines at 1, 5, 9, 13, 17 and 21 make five cells a side; an inked cell fills the 3 x 3 inside
    // of its cell, so col 1 covers x 6..8.
    for (int i = 1; i <= 21; i += 4) {
        a.line(i, 1, i, 21, Mid);
        a.line(1, i, 21, i, Mid);
    }
    a.frame(1, 1, 21, 21, Outline);
    // Inked cells forming an "F", as on the canvas.
    for (auto [col, row] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}})
        a.fill(2 + col * 4, 2 + row * 4, 4 + col * 4, 4 + row * 4, Outline);
}

// The block arrow of the shift buttons, turned for each direction.
IconArt shiftLeft() {
    IconArt a;
    // The head widens 9/10 per column from the point at x = 2 to x = 12, then a shaft 4 high on
    // either side of row 12 runs to x = 21; it points left for turned.
    a.shape(maskOf<kSide>([](double x, double y) {
                const double v = std::abs(y - 12);
                if (x >= 2 && x <= 12)
                    return v <= (x - 2) * 9.0 / 10.0 + 0.5;
                return x > 12 && x <= 21 && v <= 4;
            }),
            Paper);
    return a;
}

void drawDisable(IconArt& a) {
    a.paint(ring(12, 12, 10, 7.2), Red);
    a.paint(maskOf<kSide>([](double x, double y) {
                // The bar runs from upper left to lower right, kept within radius 8 so it stops
                // inside the ring.
                return std::abs(x - y) <= 1.6 && sq(x - 12) + sq(y - 12) <= 64;
            }),
            Red);
}

void drawSaveAs(IconArt& a) {
    floppy(a, 1, 1);
    pencil(a, 11, 22, 11, 2);
}

void drawCopy(IconArt& a) {
    page(a, 2, 1, 14, 16, 4);
    textLines(a, 4, 11, 6, 14);
    page(a, 8, 7, 21, 22, 4);
    textLines(a, 10, 19, 12, 20);
}

void drawOptions(IconArt& a) {
    // Eight square-cut teeth around a wheel with a hole.
    const IconMask gear = maskOf<kSide>([](double x, double y) {
        // No pixels within 3.3 (the hole), all up to 7.6 (the wheel), and beyond that eight teeth
        // at 45-degree steps, each 3.8 wide and reaching 10.6 from the centre.
        const double dx = x - 12, dy = y - 12, r = std::sqrt(dx * dx + dy * dy);
        if (r <= 3.3)
            return false;
        if (r <= 7.6)
            return true;
        for (int k = 0; k < 8; ++k) {
            const double angle = k * 3.14159265358979 / 4;
            const double along = dx * std::cos(angle) + dy * std::sin(angle);
            const double across = -dx * std::sin(angle) + dy * std::cos(angle);
            if (along > 0 && along <= 10.6 && std::abs(across) <= 1.9)
                return true;
        }
        return false;
    });
    a.shape(gear, Steel);
    a.paint(ring(12, 12, 5.6, 4.4), Mid);
}

void drawSave(IconArt& a) { floppy(a, 3, 3); }

void drawRestore(IconArt& a) {
    // Four pieces in Blue: the head pointing left at row 8, the shaft to x = 14, a half ring
    // around (14, 14) on its right, and the lower bar back to x = 7.
    a.shape(maskOf<kSide>([](double x, double y) {
                // The arrow head pointing left, the shaft, and the bend back down.
                if (x >= 1 && x <= 9 && std::abs(y - 8) <= (x - 1) * 6.5 / 8.0 + 0.5)
                    return true;
                if (x > 9 && x <= 14 && y >= 6 && y <= 10)
                    return true;
                const double d = std::sqrt(sq(x - 14) + sq(y - 14));
                if (x > 14 && d <= 8 && d >= 4)
                    return true;
                return x > 7 && x <= 14 && y >= 18 && y <= 22;
            }),
            Blue);
}

void drawPaste(IconArt& a) {
    a.box(3, 3, 18, 21, Orange);
    a.box(7, 1, 14, 5, Steel);
    a.fill(9, 2, 12, 2, Shade);
    a.box(6, 7, 15, 18, Paper);
    page(a, 11, 10, 21, 22, 4);
    textLines(a, 13, 19, 15, 21);
}

void drawNew(IconArt& a) {
    page(a, 3, 1, 17, 21, 5);
    a.shape(maskOf<kSide>([](double x, double y) {
                // A plus sign around (18, 18), arms 5 long and 3 wide, over the page's lower
                // right.
                const double u = std::abs(x - 18), v = std::abs(y - 18);
                return (u <= 1.5 && v <= 5) || (v <= 1.5 && u <= 5);
            }),
            Green);
}

void drawOpen(IconArt& a) {
    a.box(1, 3, 9, 6, Orange);
    a.box(1, 5, 19, 20, Orange);
    a.box(4, 8, 17, 14, Paper);
    a.shape(maskOf<kSide>([](double x, double y) {
                // The front flap slants: each row below 10 shifts half a pixel further left.
                const double shift = (y - 10) * 5.0 / 10.0;
                return y >= 10 && y <= 21 && x >= 6 - shift && x <= 23 - shift;
            }),
            Yellow);
}

void drawOpenFontFile(IconArt& a) {
    page(a, 3, 1, 20, 22, 5);
    // The Badge box covers the page's middle, and the White sprite is drawn on it.
    a.box(1, 10, 18, 18, Badge);
    a.sprite(4, 12,
             {
                 "WWW.WWW.WWWW",
                 ".W...W..W...",
                 ".W...W..WWW.",
                 ".W...W..W...",
                 ".W...W..W...",
             });
}

void drawImportSystemFont(IconArt& a) {
    a.sprite(0, 6,
             {
                 "...ooo...",
                 "...ooo...",
                 "..oo.oo..",
                 "..oo.oo..",
                 ".oo...oo.",
                 ".oo...oo.",
                 ".ooooooo.",
                 "ooooooooo",
                 "oo.....oo",
                 "oo.....oo",
                 "oo.....oo",
                 "oo.....oo",
             });
    a.box(11, 2, 22, 21, Paper);
    // Four rows of two bars each; the second row is Blue and the others Mid.
    for (int row = 0; row < 4; ++row) {
        const int y = 5 + row * 4;
        a.fill(13, y, 14, y + 1, row == 1 ? Blue : Mid);
        a.fill(16, y, 20, y + 1, row == 1 ? Blue : Mid);
    }
}

void drawImportPicture(IconArt& a) {
    a.box(1, 3, 22, 20, BlueLight);
    a.paint(disc(17, 8, 2.5), Yellow);
    a.paint(maskOf<kSide>([](double x, double y) {
                // Two hills, each a V region below a slope, stopped inside the frame; the frame is
                // drawn after them so it stays whole.
                return x > 2 && x < 21 && y < 19 &&
                       (y >= 9 + std::abs(x - 8) || y >= 12 + std::abs(x - 16));
            }),
            Green);
    a.frame(1, 3, 22, 20, Outline);
    a.frame(2, 4, 21, 19, Paper);
}

void drawHelp(IconArt& a) {
    // A filled Badge disc with its own outline under the White sprite.
    a.shape(disc(12, 12, 10.5), Badge);
    a.sprite(8, 5,
             {
                 ".WWWW.",
                 "WW..WW",
                 "WW..WW",
                 "....WW",
                 "...WW.",
                 "..WW..",
                 "..WW..",
                 "......",
                 "..WW..",
                 "..WW..",
             });
}

void drawAbout(IconArt& a) {
    a.shape(disc(12, 12, 10.5), Badge);
    a.sprite(9, 5,
             {
                 ".WW.",
                 ".WW.",
                 "....",
                 "WWW.",
                 ".WW.",
                 ".WW.",
                 ".WW.",
                 ".WW.",
                 ".WW.",
                 "WWWW",
             });
}

void drawTheme(IconArt& a, bool dark) {
    // Light: a crescent, the disc of radius 9 minus a disc of radius 8 around (16.5, 8). Dark: a
    // disc of radius 5 with four straight and four diagonal rays.
    if (!dark) {
        // The moon: the light theme offers the dark one.
        a.shape(maskOf<kSide>([](double x, double y) {
                    return sq(x - 12) + sq(y - 12) <= 81 && sq(x - 16.5) + sq(y - 8) > 64;
                }),
                Yellow);
        return;
    }
    a.shape(disc(12, 12, 5), Yellow);
    a.fill(11, 1, 12, 4, Yellow);
    a.fill(11, 19, 12, 22, Yellow);
    a.fill(1, 11, 4, 12, Yellow);
    a.fill(19, 11, 22, 12, Yellow);
    a.sprite(4, 4, {"yy", "yyy", ".yy"});
    a.sprite(18, 4, {".yy", "yyy", "yy"});
    a.sprite(4, 17, {".yy", "yyy", "yy"});
    a.sprite(18, 17, {"yy", "yyy", ".yy"});
}

void drawExit(IconArt& a) {
    a.box(3, 1, 15, 22, Shade);
    a.shape(maskOf<kSide>([](double x, double y) {
                // The door leaf narrows toward x = 12 by 0.35 a column at top and bottom, and two
                // Outline pixels make its knob.
                return x >= 4 && x <= 12 && y >= 2 + (x - 4) * 0.35 && y <= 22 - (x - 4) * 0.35;
            }),
            Wood);
    a.set(10, 12, Outline);
    a.set(10, 13, Outline);
    a.shape(maskOf<kSide>([](double x, double y) {
                // The head narrows from x = 16 to its point at x = 23, so the Red arrow points
                // right, out of the door.
                const double v = std::abs(y - 12);
                if (x >= 16 && x <= 23)
                    return v <= (23 - x) * 6.0 / 7.0 + 0.5;
                return x >= 10 && x < 16 && v <= 1.5;
            }),
            Red);
}

// A tag with no case gives an empty grid. Cases built from whole pictures (triangles, shift
// arrows) assign the result; the others draw into `a`.
IconArt buttonArt(int tag, bool dark, bool down) {
    IconArt a;
    switch (tag) {
    case button::Select: drawSelect(a); break;
    case button::Dot: drawPencil(a); break;
    case button::Line: drawLine(a); break;
    case button::Rectangle: drawRect(a, false); break;
    case button::FilledRectangle: drawRect(a, true); break;
    case button::Ellipse: drawEllipse(a, false); break;
    case button::FilledEllipse: drawEllipse(a, true); break;
    case button::Fill: drawFill(a); break;
    case button::Erase: drawErase(a); break;
    case button::Invert: drawInvert(a); break;
    case button::SwapColours: drawColour(a, down); break;
    case button::PreviousGlyph: a = triangleLeft(); break;
    case button::NextGlyph: a = turned(triangleLeft(), Dir::Right); break;
    case button::ChooseGlyph: drawPick(a); break;
    case button::Magnifier: drawMagnify(a); break;
    case button::Preview: drawView(a); break;
    case button::Grid: drawGrid(a); break;
    case button::ShiftLeft: a = shiftLeft(); break;
    case button::ShiftRight: a = turned(shiftLeft(), Dir::Right); break;
    case button::ShiftUp: a = turned(shiftLeft(), Dir::Up); break;
    case button::ShiftDown: a = turned(shiftLeft(), Dir::Down); break;
    case button::DisableGlyph: drawDisable(a); break;
    case button::SaveAs: drawSaveAs(a); break;
    case button::Copy: drawCopy(a); break;
    case button::FontOptions: drawOptions(a); break;
    case button::Save: drawSave(a); break;
    case button::Undo: drawRestore(a); break;
    case button::Paste: drawPaste(a); break;
    case button::New: drawNew(a); break;
    case button::Open: drawOpen(a); break;
    case button::ImportFontFile: drawOpenFontFile(a); break;
    case button::ImportInstalledFont: drawImportSystemFont(a); break;
    case button::ImportPicture: drawImportPicture(a); break;
    case button::Help: drawHelp(a); break;
    case button::About: drawAbout(a); break;
    case button::Theme: drawTheme(a, dark); break;
    case button::Exit: drawExit(a); break;
    default: break;
    }
    return a;
}

// The picture of a disabled button: grey and faint.
QImage disabledImage(const QImage& image) {
    // Example: a fully opaque pixel keeps its grey with alpha 255 * 2 / 5 = 102.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    return out;
}

// The art centred on a larger square, so 24-pixel art stays crisp on a 32-pixel icon.
QImage padded(const QImage& art, int side) {
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Example: a 48-pixel image on 64 sits at (64 - 48) / 2 = 8 on both axes.
    painter.drawImage((side - art.width()) / 2, (side - art.height()) / 2, art);
    return out;
}

// Four pixmaps per mode: the art at 1x and 2x, each alone and padded to 32 or 64.
void addSizes(QIcon& icon, const QImage& oneX, const QImage& twoX, QIcon::Mode mode) {
    icon.addPixmap(QPixmap::fromImage(oneX), mode);
    icon.addPixmap(QPixmap::fromImage(padded(oneX, 32)), mode);
    icon.addPixmap(QPixmap::fromImage(twoX), mode);
    icon.addPixmap(QPixmap::fromImage(padded(twoX, 64)), mode);
}

// ---- cursors ----------------------------------------------------------------------

constexpr int kCursorSide = 32;
using CursorArt = Art<kCursorSide>;

// The small picture beside the cross hair that names the tool.
void cursorBadge(CursorArt& c, int number) {
    // The badge sits at (14, 14), below and right of the cross hair's end at 15.
    const int x = 14, y = 14;
    switch (number) {
    case 1: // marching ants
        for (int i = 0; i < 10; ++i) {
            const Ink ink = (i / 2) % 2 == 0 ? Black : White;
            c.set(x + i, y, ink);
            c.set(x + i, y + 9, ink);
            c.set(x, y + i, ink);
            c.set(x + 9, y + i, ink);
        }
        break;
    case 2:
        c.sprite(x, y,
                 {"......KKK.", ".....KWWWK", "....KWWWK.", "...KWWWK..", "..KWWWK...",
                  ".KWWWK....", "KKWWK.....", "KKKK......", "KKK......."});
        break;
    case 3: c.line(x, y + 9, x + 9, y, Black); break;
    case 4: c.frame(x, y + 1, x + 10, y + 8, Black); break;
    case 5: c.fill(x, y + 1, x + 10, y + 8, Black); break;
    case 6:
    case 7: {
        const Ink inside = number == 7 ? Black : None;
        c.sprite(x, y, {"...KKKKK...", ".KK.....KK.", "K.........K", "K.........K", "K.........K",
                        "K.........K", "K.........K", ".KK.....KK.", "...KKKKK..."});
        if (inside != None)
            c.sprite(x, y, {"...........", "...KKKKK...", ".KKKKKKKKK.", ".KKKKKKKKK.",
                            ".KKKKKKKKK.", ".KKKKKKKKK.", ".KKKKKKKKK.", "...KKKKK..."});
        break;
    }
    case 8: // a drop of paint
        c.sprite(x, y,
                 {".....K.....", ".....K.....", "....KKK....", "....KKK....", "...KKKKK...",
                  "..KKKKKKK..", "..KKKKKKK..", "..KKKKKKK..", "...KKKKK...", "....KKK...."});
        break;
    case 9:
        c.sprite(x, y,
                 {".....KKK..", "....KWWWK.", "...KWWWWWK", "..KWWWWWK.", ".KKWWWWK..",
                  "KWWKWWK...", "KWWWKK....", ".KWWK.....", "..KK......"});
        break;
    default: break;
    }
}

// Every visible pixel gets a white rim so the cursor shows on dark and light ground.
void addRim(CursorArt& c) {
    // Neighbours are read from the unchanged `c` while writing into the copy, so rim pixels never
    // grow a rim of their own; any of the eight neighbours being Black makes an empty pixel White.
    CursorArt rimmed = c;
    for (int y = 0; y < kCursorSide; ++y)
        for (int x = 0; x < kCursorSide; ++x) {
            if (c.at(x, y) != None)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (c.at(x + dx, y + dy) == Black)
                        rimmed.set(x, y, White);
        }
    c = rimmed;
}

CursorArt cursorArt(int number, QPoint& hot) {
    CursorArt c;
    // Tool numbers 1 to 9 and 12 have art here; the hot spot is passed back through `hot`.
    if (number == 12) {
        // Four arrows around the centre (15, 15).
        hot = {15, 15};
        c.fill(15, 5, 15, 25, Black);
        c.fill(5, 15, 25, 15, Black);
        // The heads widen one pixel per row from their tips at 4 and 26, on the axes through 15.
        for (int i = 0; i <= 3; ++i) {
            c.fill(15 - i, 4 + i, 15 + i, 4 + i, Black);
            c.fill(15 - i, 26 - i, 15 + i, 26 - i, Black);
            c.fill(4 + i, 15 - i, 4 + i, 15 + i, Black);
            c.fill(26 - i, 15 - i, 26 - i, 15 + i, Black);
        }
        addRim(c);
        return c;
    }
    // A cross hair with an open centre marks the cell under the hot spot precisely.
    hot = {8, 8};
    // The arms run from 1 to 5 and 11 to 15 on both axes, leaving 6 to 10 open except the centre
    // pixel at the hot spot.
    c.fill(8, 1, 8, 5, Black);
    c.fill(8, 11, 8, 15, Black);
    c.fill(1, 8, 5, 8, Black);
    c.fill(11, 8, 15, 8, Black);
    c.set(8, 8, Black);
    cursorBadge(c, number);
    addRim(c);
    return c;
}

} // namespace

// Tags 1 to kButtonCount index names[tag - 1]; any other tag gives an empty string. The names are
// kept as they stand.
const char* buttonName(int tag) {
    static constexpr std::array<const char*, kButtonCount> names = {
        "sbSel",     "sbDot",    "sbLine",    "sbRect",   "sbFRect",   "sbEllipse", "sbFEllipse",
        "sbFill",    "sbErase",  "sbInvert",  "sbColor",  "sbLast",    "sbNext",    "sbChoice",
        "sbMagnify", "sbView",   "sbGrid",    "cbLeft",   "sbRight",   "sbUp",      "sbDown",
        "sbDisable", "sbSaveAs", "sbCopy",    "sbOption", "sbSave",    "sbRestore", "sbPaste",
        "sbNew",     "sbOpen",   "sbOpenTTF", "sbImpTTF", "sbImpBmp",  "sbHelp",    "sbAbout",
        "sbTheme",   "sbExit",
    };
    return tag >= 1 && tag <= kButtonCount ? names[tag - 1] : "";
}

// Redo is handled before the range test; mirrored(true, false) flips it left to right. Tags out of
// range or a scale below 1 give a null image.
QImage buttonImage(int tag, bool dark, bool down, int scale) {
    // Redo is undo's arrow turned the other way.
    if (tag == button::Redo)
        return buttonImage(button::Undo, dark, down, scale).mirrored(true, false);
    if (tag < 1 || tag > kButtonCount || scale < 1)
        return {};
    return buttonArt(tag, dark, down).render(paletteFor(dark), scale);
}

// Redo goes through buttonImage to get its mirrored pictures; any other tag builds its art once
// and renders it twice.
QIcon buttonIcon(int tag, bool dark, bool down) {
    if (tag == button::Redo) {
        const QImage oneX = buttonImage(tag, dark, down, 1);
        const QImage twoX = buttonImage(tag, dark, down, 2);
        QIcon icon;
        addSizes(icon, oneX, twoX, QIcon::Normal);
        addSizes(icon, disabledImage(oneX), disabledImage(twoX), QIcon::Disabled);
        return icon;
    }
    if (tag < 1 || tag > kButtonCount)
        return {};
    const IconArt art = buttonArt(tag, dark, down);
    const QImage oneX = art.render(paletteFor(dark), 1);
    const QImage twoX = art.render(paletteFor(dark), 2);
    QIcon icon;
    addSizes(icon, oneX, twoX, QIcon::Normal);
    addSizes(icon, disabledImage(oneX), disabledImage(twoX), QIcon::Disabled);
    return icon;
}

QImage programImage(int size) { return desktop::programImage(desktop::Program::Ferrow, size); }

QIcon programIcon() { return desktop::programIcon(desktop::Program::Ferrow); }

// Only numbers 1 to 9 and 12 give a picture; others give a null image and leave hotSpot untouched.
// Cursors always use the light palette, whatever the theme.
QImage cursorImage(int number, QPoint* hotSpot) {
    if (!((number >= 1 && number <= 9) || number == 12))
        return {};
    QPoint hot;
    const CursorArt art = cursorArt(number, hot);
    if (hotSpot)
        *hotSpot = hot;
    return art.render(paletteFor(false), 1);
}

// 10 and 11 are Qt's own shapes; numbers with no art fall back to the arrow.
QCursor toolCursor(int number) {
    if (number == 10)
        return QCursor(Qt::ArrowCursor);
    if (number == 11)
        return QCursor(Qt::PointingHandCursor);
    QPoint hot;
    const QImage image = cursorImage(number, &hot);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}

} // namespace font_editor::accessories
