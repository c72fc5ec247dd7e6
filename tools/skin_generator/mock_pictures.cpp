/*
 * Paints two check pictures of a skin model into new bitmaps: a mock application window, and a
 * contact sheet of sections in three states. Both go through the local Mock helper. Mock takes
 * logical coordinates and multiplies them by the scale for the MockPainter's device-pixel calls.
 * It also exposes a Canvas on the same bitmap for vector marks, icons and text bars. Painting
 * happens strictly in call order, so every later call draws over earlier ones: containers and
 * backgrounds come first, their contents after. The contact sheet first lays out its entries to
 * learn its height, then creates the bitmap and paints.
 */
#include "tools/skin_generator/mock_pictures.h"

#include <functional>
#include <string>
#include <vector>

#include "tools/skin_generator/mock_painter.h"

namespace skin_generator {

using skin_format::Bitmap32;

namespace {

// Logical coordinates over a bitmap painted at some scale.
class Mock {
public:
    // The Canvas covers the whole bitmap with a logical size of the device size divided by the
    // scale, so Canvas shapes take the same logical coordinates as the other Mock methods; at
    // scale 2 a 400 x 280 bitmap gives a 200 x 140 logical area.
    Mock(Bitmap32& bmp, const SkinModel& model, int scale)
        : m_bmp(bmp), m_painter(model, scale), m_scale(scale),
          m_canvas(bmp, 0, 0, float(scale), float(bmp.width) / float(scale),
                   float(bmp.height) / float(scale)) {}

    const MockPainter& painter() const { return m_painter; }
    Canvas& canvas() { return m_canvas; }

    // Every painter call gets its position and size multiplied by the scale, since the painter
    // works in device pixels; at scale 2 a section at (4, 4) sized 192 x 22 lands at (8, 8) sized
    // 384 x 44.
    void section(int x, int y, int w, int h, const std::string& name, int state) {
        m_painter.section(m_bmp, x * m_scale, y * m_scale, w * m_scale, h * m_scale, name, state);
    }
    void background(int x, int y, int w, int h, const std::string& name, int state) {
        m_painter.background(m_bmp, x * m_scale, y * m_scale, w * m_scale, h * m_scale, name,
                             state);
    }
    void border(int x, int y, int w, int h, const std::string& name, const std::string& key,
                int state) {
        m_painter.border(m_bmp, x * m_scale, y * m_scale, w * m_scale, h * m_scale, name, key,
                         state);
    }
    // The painter's result, false when the section has no such mask, is dropped, so a missing
    // glyph just leaves its spot unpainted.
    void glyph(int x, int y, const std::string& name, const std::string& key, int state) {
        m_painter.glyph(m_bmp, x * m_scale, y * m_scale, name, key, state);
    }
    // A glyph centred in a box.
    void glyphIn(int x, int y, int w, int h, const std::string& name, const std::string& key,
                 int state) {
        // Centring is done in device pixels with integer division: a 16-unit box at scale 2 is 32
        // device pixels, and a glyph 20 wide gets an offset of (32 - 20) / 2 = 6. A glyph larger
        // than the box gets a negative offset and spills over both sides.
        const auto [gw, gh] = m_painter.stateSize(name, key);
        m_painter.glyph(m_bmp, x * m_scale + (w * m_scale - gw) / 2,
                        y * m_scale + (h * m_scale - gh) / 2, name, key, state);
    }
    // A line of text stands in as a rounded bar of the text colour.
    void text(float x, float y, float w, const std::string& name, int state, float alpha = 0.7f) {
        // State 0 reads FONTCOLOR, state 1 HOTFONTCOLOR and any other state FONTCOLOR2. When that
        // key is missing, the section's FONTCOLOR is used, and black when that is missing too.
        const char* key = state == 0 ? "FONTCOLOR" : state == 1 ? "HOTFONTCOLOR" : "FONTCOLOR2";
        Rgba c = m_painter.colour(name, key, m_painter.colour(name, "FONTCOLOR", rgb(0)));
        // The bar is 3 logical pixels tall, with y as its top edge and radius 1.5, so its ends are
        // half circles; alpha replaces the colour's own alpha rather than multiplying it.
        m_canvas.fill(roundRect(x, y, w, 3, 1.5f), withAlpha(c, alpha));
    }
    Rgba colour(const std::string& name, const std::string& key) {
        return m_painter.colour(name, key, rgb(0));
    }

private:
    Bitmap32& m_bmp;
    // The painter keeps a reference to the model passed in, so that model must outlive the Mock.
    MockPainter m_painter;
    int m_scale;
    Canvas m_canvas;
};

// Draws a small icon of about 11 x 10 logical pixels from (x, y). Kinds 0, 1 and 2 have their own
// cases, and any other value gives the pencil. The folder is filled with the accent colour, the
// others with ink.
void toolIcon(Canvas& c, float x, float y, int kind, Rgba ink, Rgba accent) {
    switch (kind) {
    case 0: // a page
        // A one-pixel outline of a sheet with two filled lines standing for text.
        c.fill(innerStroke(roundRect(x + 2, y, 8, 10, 1), 1), ink);
        c.fillRect(x + 4, y + 3, 4, 1, ink);
        c.fillRect(x + 4, y + 5, 4, 1, ink);
        break;
    case 1: // a folder
        // The body and a smaller tab along its top edge overlap to form the folder outline.
        c.fill(roundRect(x, y + 2, 11, 8, 1.5f), accent);
        c.fill(roundRect(x, y + 1, 5, 3, 1), accent);
        break;
    case 2: // a disk
        c.fill(innerStroke(roundRect(x + 0.5f, y, 10, 10, 1.5f), 1), ink);
        c.fillRect(x + 3, y + 1, 5, 3, ink);
        break;
    default: // a pencil
        c.fill(capsule(x + 2, y + 9, x + 9, y + 2, 2.2f), ink);
        break;
    }
}

} // namespace

// The accent colour, from PROGRESSH's COLOR key, fills the application mark and the folder icon;
// the tool button font colour inks the other icons.
Bitmap32 drawPreview(const SkinModel& model, int scale) {
    // The top byte 0xFF is read by fromPixel as alpha 1, so blending starts from an opaque bitmap.
    Bitmap32 bmp(kPreviewWidth * scale, kPreviewHeight * scale, 0xFF000000u);
    Mock m(bmp, model, scale);
    Canvas& c = m.canvas();
    const Rgba accent = m.colour("PROGRESSH", "COLOR");
    const Rgba ink = m.colour("TOOLBUTTON", "FONTCOLOR");

    // FORM in state 1 is painted over the whole picture first, so it lies under every later
    // section.
    m.section(0, 0, kPreviewWidth, kPreviewHeight, "FORM", 1);

    // Title bar with the application's mark, its name and the small title buttons.
    m.section(4, 4, 192, 22, "FORMTITLE", 1);
    // The application mark is an accent square with a white one-pixel outlined square inside it,
    // drawn on the canvas in logical coordinates.
    c.fill(roundRect(10, 10, 10, 10, 2.5f), accent);
    c.fill(innerStroke(roundRect(12.5f, 12.5f, 5, 5, 1), 1), rgb(0xFFFFFF));
    m.text(25, 13.5f, 46, "FORMTITLE", 1);
    // The three small title glyphs sit 28 logical pixels apart, at x 166, 138 and 110.
    m.glyph(166, 5, "GLOBALINFO", "SICONCLOSE", 0);
    m.glyph(138, 5, "GLOBALINFO", "SICONMAX", 0);
    m.glyph(110, 5, "GLOBALINFO", "SICONMIN", 0);

    // Menu bar, one item under the mouse.
    m.section(4, 26, 192, 15, "MAINMENU", 0);
    // The menu button is painted hot under the second menu item, whose text bar at x 32 to 48 lies
    // inside the button's 28 to 52 span.
    m.section(28, 27, 24, 13, "MENUBTN", 1);
    const float menuX[] = {10, 32, 57, 79};
    const float menuW[] = {14, 16, 13, 18};
    for (int i = 0; i < 4; ++i)
        m.text(menuX[i], 32, menuW[i], "MAINMENU", 0);

    // Tool bar: normal, hot, normal, a divider, a pressed toggle.
    m.section(4, 41, 192, 22, "TOOLBAR", 0);
    // Positions and states pair up by index, and toolIcon gets the same index as its kind, so the
    // buttons show page, folder, disk and pencil, the last in state 2.
    const int toolX[] = {8, 28, 48, 78};
    const int toolState[] = {0, 1, 0, 2};
    for (int i = 0; i < 4; ++i) {
        m.section(toolX[i], 43, 18, 18, "TOOLBUTTON", toolState[i]);
        toolIcon(c, float(toolX[i]) + 3.5f, 47, i, ink, accent);
    }
    // The divider sits in the gap between the third button, which ends at x 66, and the fourth,
    // which starts at x 78.
    m.border(69, 44, 5, 16, "DIVIDERV", "BORDERSMASK", 0);

    // A page control with three tabs.
    m.section(8, 82, 120, 40, "PAGECONTROL", 0);
    // The tabs are painted after the page control and reach down to y 83, overlapping its top edge
    // at 82 by one pixel.
    const int tabX[] = {8, 50, 88};
    const int tabW[] = {42, 38, 34};
    const int tabState[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        // The state 2 tab starts two pixels higher (66 instead of 68), so it is 17 tall against 15
        // for the others; each text bar is inset 8 pixels on both sides of its tab.
        const int top = tabState[i] == 2 ? 66 : 68;
        m.section(tabX[i], top, tabW[i], 83 - top, "TABTOP", tabState[i]);
        m.text(float(tabX[i] + 8), float(top) + 6.5f, float(tabW[i] - 16), "TABTOP", tabState[i]);
    }
    m.section(14, 86, 44, 16, "BUTTON", 0);
    m.text(26, 92.5f, 20, "BUTTON", 0);
    m.section(62, 86, 60, 16, "EDIT", 1);
    m.text(66, 92.5f, 30, "EDIT", 0);
    // A one-pixel caret in the EDIT font colour, just right of the text bar that ends at x 96.
    c.fillRect(98, 89, 1, 10, m.colour("EDIT", "FONTCOLOR"));
    m.glyph(14, 104, "GLOBALINFO", "BOXCHECKED", 0);
    m.text(34, 110.5f, 20, "CHECKBOX", 0);
    m.glyph(58, 104, "GLOBALINFO", "RADIOCHECKED", 0);
    m.text(77, 110.5f, 14, "CHECKBOX", 0);
    // PROGRESSH covers the same 6-pixel strip as GAUGE but only 15 of its 24 pixels, so the gauge
    // looks partly filled.
    m.section(98, 109, 24, 6, "GAUGE", 0);
    m.section(98, 109, 15, 6, "PROGRESSH", 0);

    // A list with a focused selection and a vertical scroll bar.
    m.section(132, 66, 60, 56, "PANEL_LOW", 0);
    // The selection spans y 84 to 95 and holds the third row's bar at y 89, which therefore takes
    // SELECTION's hot text colour while the other rows use EDIT's.
    m.section(134, 84, 45, 11, "SELECTION", 1);
    const float rowY[] = {72, 80.5f, 89, 97.5f, 106, 114.5f};
    const float rowW[] = {34, 26, 30, 36, 22, 28};
    for (int i = 0; i < 6; ++i)
        m.text(138, rowY[i], rowW[i], i == 2 ? "SELECTION" : "EDIT", i == 2 ? 1 : 0);
    // The slider, drawn after the bar, covers y 70 to 92 near the top of the 67 to 121 track.
    m.section(180, 67, 11, 54, "SCROLLBAR1V", 0);
    m.section(180, 70, 11, 22, "SCROLLSLIDERV", 0);

    // Status bar with its size grip.
    m.section(4, 124, 192, 12, "STATUSBAR", 0);
    m.text(10, 128.5f, 40, "STATUSBAR", 0);
    m.glyph(184, 124, "GLOBALINFO", "GRIPIMAGE", 0);
    return bmp;
}

// Builds the list of cells, flows them into rows no wider than kSheetWidth logical pixels, then
// paints each cell three times side by side, in states 0, 1 and 2.
Bitmap32 drawContactSheet(const SkinModel& model, int scale) {
    // One cell of the sheet: its size and how it paints one state.
    struct Entry {
        // The logical size of one state, used only for the layout; paint gets that state's
        // top-left corner, and anything it draws beyond w x h lands in the padding.
        int w;
        int h;
        std::function<void(Mock&, int x, int y, int state)> paint;
    };
    // The name and size are captured by value, so the lambda keeps its own copies after sized
    // returns.
    const auto sized = [](std::string name, int w, int h) {
        return Entry{
            w, h, [name, w, h](Mock& m, int x, int y, int s) { m.section(x, y, w, h, name, s); }};
    };
    // Here w and h only reserve room in the layout; the glyph is painted at its own size from the
    // corner.
    const auto glyphs = [](std::string key, int w, int h) {
        return Entry{w, h,
                     [key](Mock& m, int x, int y, int s) { m.glyph(x, y, "GLOBALINFO", key, s); }};
    };

    std::vector<Entry> entries = {
        sized("BUTTON", 72, 24),
        sized("SPEEDBUTTON", 24, 24),
        Entry{24, 24,
              [](Mock& m, int x, int y, int s) {
                  // The tool bar is painted 2 pixels larger on each side first so the button sits
                  // on its bar; this reaches 2 pixels into the padding around the state.
                  m.section(x - 2, y - 2, 28, 28, "TOOLBAR", 0);
                  m.section(x, y, 24, 24, "TOOLBUTTON", s);
              }},
        sized("WEBBUTTON", 64, 22),
        Entry{80, 22,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 80, 22, "CHECKBOX", s);
                  m.glyph(x + 3, y + 3, "GLOBALINFO", "BOXCHECKED", s);
                  m.text(float(x + 24), float(y) + 9.5f, 40, "CHECKBOX", s);
              }},
        sized("EDIT", 96, 24),
        Entry{96, 24,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 96, 24, "COMBOBOX", s);
                  m.section(x + 76, y + 1, 19, 22, "COMBOBTN", s);
                  // The glyph is centred over the drop-down button's box, on top of both COMBOBOX
                  // and COMBOBTN.
                  m.glyphIn(x + 76, y + 1, 19, 22, "COMBOBOX", "GLYPHMASK", s);
              }},
        sized("PANEL", 72, 40),
        sized("PANEL_LOW", 72, 40),
        sized("GROUPBOX", 96, 48),
        Entry{96, 48,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y + 17, 96, 31, "PAGECONTROL", 0);
                  m.section(x, y, 40, 18, "TABTOP", s);
                  // The second tab takes 2 - s for states 0 and 1 (giving 2 and 1), and 0 for
                  // state 2.
                  m.section(x + 40, y + 2, 40, 16, "TABTOP", s == 2 ? 0 : 2 - s);
              }},
        sized("TABBOTTOM", 56, 24),
        sized("TABLEFT", 24, 56),
        sized("TABRIGHT", 24, 56),
        Entry{96, 16,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 96, 16, "SCROLLBAR1H", s);
                  // The track is drawn in the state, then a 16-pixel stretch after the left button
                  // in state 0; the end buttons and their glyphs come last so they cover the track
                  // ends.
                  m.section(x + 16, y, 16, 16, "SCROLLBAR1H", 0);
                  m.section(x + 30, y, 40, 16, "SCROLLSLIDERH", s);
                  m.section(x, y, 16, 16, "SCROLLBTNLEFT", s);
                  m.glyphIn(x, y, 16, 16, "SCROLLBTNLEFT", "GLYPHMASK", s);
                  m.section(x + 80, y, 16, 16, "SCROLLBTNRIGHT", s);
                  m.glyphIn(x + 80, y, 16, 16, "SCROLLBTNRIGHT", "GLYPHMASK", s);
              }},
        Entry{16, 96,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 16, 96, "SCROLLBAR1V", s);
                  m.section(x, y + 30, 16, 40, "SCROLLSLIDERV", s);
                  m.section(x, y, 16, 16, "SCROLLBTNTOP", s);
                  m.glyphIn(x, y, 16, 16, "SCROLLBTNTOP", "GLYPHMASK", s);
                  m.section(x, y + 80, 16, 16, "SCROLLBTNBOTTOM", s);
                  m.glyphIn(x, y + 80, 16, 16, "SCROLLBTNBOTTOM", "GLYPHMASK", s);
              }},
        Entry{16, 24,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 16, 12, "UPDOWNBTN_TOP", s);
                  m.glyphIn(x, y, 16, 12, "UPDOWNBTN_TOP", "GLYPHMASK", s);
                  m.section(x, y + 12, 16, 12, "UPDOWNBTN_BOTTOM", s);
                  m.glyphIn(x, y + 12, 16, 12, "UPDOWNBTN_BOTTOM", "GLYPHMASK", s);
              }},
        Entry{120, 80,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 120, 80, "FORM", s);
                  m.section(x + 4, y + 4, 112, 30, "FORMTITLE", s);
                  m.text(float(x + 12), float(y) + 17.5f, 40, "FORMTITLE", s);
                  // x + 116 - 34 puts the 34-pixel glyph flush with the title section's right edge
                  // at x + 116.
                  m.glyph(x + 116 - 34, y + 7, "GLOBALINFO", "BICONCLOSE", 0);
              }},
        Entry{120, 80,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 120, 80, "DIALOG", s);
                  m.section(x + 4, y + 4, 112, 22, "CAPTION", s);
                  m.text(float(x + 10), float(y) + 13.5f, 40, "CAPTION", s);
              }},
        Entry{96, 50,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 96, 18, "MAINMENU", 0);
                  m.section(x + 6, y + 1, 30, 16, "MENUBTN", s);
                  m.section(x, y + 18, 96, 32, "TOOLBAR", 0);
                  m.section(x + 4, y + 22, 24, 24, "TOOLBUTTON", s);
                  m.border(x + 30, y + 22, 5, 24, "DIVIDERV", "BORDERSMASK", 0);
              }},
        Entry{96, 38,
              [](Mock& m, int x, int y, int s) {
                  // The MENUITEM background fills the whole cell first, so the separator line
                  // below the item is seen against it.
                  m.background(x, y, 96, 38, "MENUITEM", 0);
                  m.section(x, y + 2, 96, 22, "MENUITEM", s);
                  m.glyph(x + 6, y + 5, "GLOBALINFO", "CHECK", 0);
                  m.text(float(x + 28), float(y) + 11.5f, 40, "MENUITEM", s);
                  m.section(x + 4, y + 28, 88, 5, "MENULINE", 0);
              }},
        sized("STATUSBAR", 96, 20),
        sized("HINT", 96, 24),
        Entry{96, 20,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 96, 8, "GAUGE", 0);
                  // The bar grows with the state: 32, 56 and 80 pixels wide for states 0, 1 and 2.
                  m.section(x, y, 32 + 24 * s, 8, "PROGRESSH", s);
                  m.section(x, y + 12, 96, 8, "SELECTION", s);
              }},
        Entry{8, 64,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 8, 64, "GAUGE", 0);
                  // The bottom stays at y + 64 and the bar grows upward: state 0 starts at y + 32
                  // with height 32, state 1 at y + 20 with 44, and state 2 at y + 8 with 56.
                  m.section(x, y + 32 - 12 * s, 8, 32 + 12 * s, "PROGRESSV", s);
              }},
        Entry{96, 20,
              [](Mock& m, int x, int y, int s) {
                  m.border(x, y + 7, 96, 6, "TRACKBAR", "SLIDERCHANNEL", 0);
                  m.border(x, y + 7, 40, 6, "TRACKBAR", "PROGHORZ", 0);
                  // Nine ticks, 11 pixels apart, from x + 4 to x + 92.
                  for (int i = 0; i <= 8; ++i)
                      m.glyph(x + 4 + i * 11, y + 17, "TRACKBAR", "TICKHORZ", 0);
                  m.glyph(x + 31, y + 1, "TRACKBAR", "SLIDERMASK", s);
              }},
        Entry{76, 18,
              [](Mock& m, int x, int y, int s) {
                  // The off thumb sits at the left end of its 34-pixel slider; the on thumb sits
                  // at the right end, from x + 58 to x + 76.
                  m.section(x, y, 34, 18, "SLIDER_OFF", s);
                  m.section(x, y, 18, 18, "THUMB_OFF", s);
                  m.section(x + 42, y, 34, 18, "SLIDER_ON", s);
                  m.section(x + 58, y, 18, 18, "THUMB_ON", s);
              }},
        Entry{72, 22,
              [](Mock& m, int x, int y, int s) {
                  m.section(x, y, 72, 22, "COLHEADER", s);
                  m.text(float(x + 6), float(y) + 9.5f, 30, "COLHEADER", s);
              }},
        glyphs("BOXUNCHECKED", 16, 16),
        glyphs("BOXCHECKED", 16, 16),
        glyphs("BOXGRAYED", 16, 16),
        glyphs("SMALLUNCHECKED", 12, 12),
        glyphs("SMALLCHECKED", 12, 12),
        glyphs("SMALLGRAYED", 12, 12),
        glyphs("RADIOUNCHECKED", 16, 16),
        glyphs("RADIOCHECKED", 16, 16),
        glyphs("GRIPIMAGE", 12, 12),
        glyphs("BICONCLOSE", 34, 24),
        glyphs("BICONMAX", 34, 24),
        glyphs("BICONMIN", 34, 24),
        glyphs("BICONNORM", 34, 24),
        glyphs("BICONHELP", 34, 24),
        glyphs("SICONCLOSE", 26, 20),
        glyphs("SICONMAX", 26, 20),
        glyphs("SICONMIN", 26, 20),
        glyphs("SICONNORM", 26, 20),
        glyphs("SICONHELP", 26, 20),
    };

    // Flow the entries into rows; each shows its three states side by side.
    constexpr int kSheetWidth = 760;
    constexpr int kPad = 8;
    std::vector<std::pair<int, int>> at;
    int x = kPad, y = kPad, rowH = 0;
    for (const Entry& e : entries) {
        // A cell holds three states each followed by kPad, plus one more kPad; BUTTON at 72 wide
        // takes 3 * 80 + 8 = 248. When the cell would pass kSheetWidth, the row wraps and y moves
        // down by the row's tallest entry plus kPad.
        const int cellW = 3 * (e.w + kPad) + kPad;
        if (x + cellW > kSheetWidth) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        // at stores each entry's top-left corner at the same index as in entries, for the paint
        // loop below.
        at.emplace_back(x, y);
        x += cellW;
        rowH = std::max(rowH, e.h + kPad);
    }
    // The height is known only after the layout: the last row's top, plus its height, plus a
    // bottom kPad.
    Bitmap32 bmp(kSheetWidth * scale, (y + rowH + kPad) * scale, 0xFF000000u);
    Mock m(bmp, model, scale);
    // The FORM background is painted once over the whole sheet before any cell, in logical size
    // since Mock scales it.
    m.background(0, 0, kSheetWidth, y + rowH + kPad, "FORM", 1);
    // State s of an entry starts at its cell's x plus s * (w + kPad), kPad / 2 = 4 below the row
    // top; the first entry, BUTTON, has its states at x 8, 88 and 168, y 12.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (int s = 0; s < 3; ++s)
            entries[i].paint(m, at[i].first + s * (entries[i].w + kPad), at[i].second + kPad / 2,
                             s);
    return bmp;
}

} // namespace skin_generator
