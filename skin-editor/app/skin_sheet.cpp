/*
 * Draws a reference image of a skin for designers: every standard section the document defines,
 * each side of tabs and rows of skin-wide glyphs, each shown in up to three states on plates of
 * the skin's main colour. drawSkinSheet first collects SheetRow entries, each holding a size,
 * padding, state count and a paint closure. It then measures all rows to size the bitmap, lays
 * down a checkerboard, a label column and a header. For each row and state it fills and frames a
 * plate, marks the element's corners, runs the closure and records a SheetCell. Labels and text
 * samples use a built-in 5 x 7 font, doubled at 144 PPI or more. The closures hold the local
 * ElementPainter by reference, so they are only run before drawSkinSheet returns.
 */
#include "skin-editor/app/skin_sheet.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "skin-format/standard_sections.h"
#include "skin-format/system_colours.h"

namespace skin_editor::app {
namespace {

using namespace skin_format;

// --- A 5 x 7 font for the labels ---------------------------------------------------------

// One letter of the label font: seven rows of five pixels.
struct LabelGlyph {
    // Matched exactly against each character drawText is given, after it upper-cases letters.
    char c;
    // Each string holds five characters, '#' for a set pixel and '.' for a clear one; drawText
    // reads only columns 0 to 4.
    const char* rows[7];
};

// clang-format off
constexpr LabelGlyph kLabelFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};
// clang-format on

constexpr int kGlyphAdvance = 6;
// The advance of 6 leaves one blank column after each five-pixel glyph.
constexpr int kGlyphHeight = 7;

// The trailing blank column of the last glyph is not counted: "TEXT" at scale 2 is (4 * 6 - 1) * 2
// = 46 pixels wide.
int textWidth(std::string_view text, int scale) {
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

// Letters outside the font (lower case is drawn as upper case) leave a gap.
void drawText(Bitmap32& target, int x, int y, std::string_view text, int scale,
              std::uint32_t pixel) {
    // Each glyph is drawn as scale x scale blocks of pixels, with its top-left corner at (x, y).
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Linear search of the font table for each character.
        const auto* glyph = std::find_if(std::begin(kLabelFont), std::end(kLabelFont),
                                         [c](const LabelGlyph& g) { return g.c == c; });
        if (glyph != std::end(kLabelFont))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph->rows[row][col] == '#')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) {
                                const int px = x + col * scale + dx, py = y + row * scale + dy;
                                // Pixels are clipped one by one, so text running past any edge of
                                // the bitmap is cut rather than written out of bounds.
                                if (px >= 0 && py >= 0 && px < target.width && py < target.height)
                                    target.setPixel(px, py, pixel);
                            }
        // The pen advances even for characters missing from the font, which is what leaves their
        // gap.
        x += kGlyphAdvance * scale;
    }
}

// --- Small helpers -----------------------------------------------------------------------

void fillRect(Bitmap32& target, const MaskRect& rect, std::uint32_t pixel) {
    // Clipping to the bitmap first lets callers pass rectangles that reach past its edges, such as
    // corner marks beside an element at the edge.
    const MaskRect clip = rect.intersected({0, 0, target.width, target.height});
    for (int y = clip.Top; y < clip.Bottom; ++y)
        std::fill_n(target.row(y) + clip.Left, clip.width(), pixel);
}

void frameRect(Bitmap32& target, const MaskRect& rect, std::uint32_t pixel) {
    // Four one-pixel strips lying inside the rectangle: top, bottom, left, right; the corners are
    // filled twice.
    fillRect(target, {rect.Left, rect.Top, rect.Right, rect.Top + 1}, pixel);
    fillRect(target, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, pixel);
    fillRect(target, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, pixel);
    fillRect(target, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, pixel);
}

// p and q mixed per channel, k of 255 parts q.
std::uint32_t blend(std::uint32_t p, std::uint32_t q, int k) {
    // Alpha is always made opaque; the loop mixes blue, green and red, in that order.
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((p >> shift) & 0xFF),
                  b = static_cast<int>((q >> shift) & 0xFF);
        // Integer mix that truncates toward zero: p channel 200, q channel 0, k 60 gives 200 +
        // (-200 * 60) / 255 = 200 - 47 = 153.
        out |= static_cast<std::uint32_t>(a + (b - a) * k / 255) << shift;
    }
    return out;
}

bool isDark(std::uint32_t pixel) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>(pixel & 0xFF);
    // Weighted brightness with weights 0.299, 0.587 and 0.114, scaled by 1000; dark when below
    // 128. Pure red gives 255 * 299 = 76245, under 128000, so it counts as dark.
    return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

// Sections whose controls show text: their rows carry a sample in the state's font colour,
// so the text can be judged against the element.
bool showsText(std::string_view name) {
    // Names are compared exactly, so they must match the section names as given in full.
    static constexpr std::string_view kNames[] = {
        "MENUITEM",  "CHECKBOX",   "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "TOOLBUTTON", "GROUPBOX",
        "WEBBUTTON", "BUTTON",     "COMBONOEDIT", "BUTTON_HUGE",       "TOOLBAR",    "EDIT",
        "SELECTION", "STATUSBAR",  "PANEL",       "PANEL_LOW",         "DRAGBAR",    "TABSHEET",
        "COMBOBOX",  "CAPTION",    "MAINMENU",    "FORMTITLE",         "HINT",       "PAGECONTROL",
        "TABTOP",    "BARPANEL",   "BARTITLE",    "MENUBTN",           "FORMHEADER", "TB_MENUBTN",
        "COLHEADER"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The sample drawn on text-showing elements; textWidth of it decides whether it fits.
constexpr std::string_view kTextSample = "TEXT";

// The font colour of a section's state as a pixel.
std::uint32_t fontPixel(const TsGeneralData& section, int state) {
    // States is first held to 1..3, then the state to 0..States-1: with States 2, state 2 reads
    // Props[1].
    const auto s = static_cast<std::size_t>(std::clamp(state, 0, std::clamp(section.States, 1, 3) - 1));
    // Only the low 24 bits of the resolved colour are passed on, so no alpha or flag bits reach
    // the pixel.
    return pixelFromColour(static_cast<std::uint32_t>(resolveColour(section.Props[s].FontColor.Color)) & 0xFFFFFF);
}

// Where the text of an element starts: after the glyphs a check box or menu item shows first.
int textLeft(const ElementPainter& p, std::string_view name, const MaskRect& area) {
    // A check box's text follows its margin, the full width of its check glyphs and a further gap.
    if (name == "CHECKBOX")
        return area.Left + p.s(8) + p.glyphRowWidth(p.checkGlyphs()) + p.s(6);
    // A menu item without a CHECK glyph falls through to the plain margin below.
    if (name == "MENUITEM")
        if (const TsMaskData* check = p.glyph("CHECK"))
            return area.Left + p.s(6) + check->Width + p.s(4);
    return area.Left + p.s(8);
}

// The text sample of `section` in `state`, vertically centred from `x`, when it fits the area.
void textSample(Bitmap32& target, const MaskRect& area, int x, const TsGeneralData& section, int state,
                int scale) {
    // Centres the scaled glyph height in the area: an area 20 high at scale 2 gives y = Top + (20
    // - 14) / 2 = Top + 3.
    const int y = area.Top + (area.height() - kGlyphHeight * scale) / 2;
    // y falls above Top only when the area is shorter than the text; a sample that does not fit is
    // left out entirely, never drawn clipped.
    if (x + textWidth(kTextSample, scale) > area.Right || y < area.Top)
        return;
    drawText(target, x, y, kTextSample, scale, fontPixel(section, state));
}

} // namespace

// Alternates light grey and white by the parity of the square's column plus row; square must be
// positive, since it divides.
void checkerboard(Bitmap32& image, int square) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, ((x / square + y / square) % 2) ? 0xFFCCCCCCu : 0xFFFFFFFFu);
}

namespace {

// A row of the sheet: its label, how many states it shows, its element size and painter.
struct SheetRow {
    std::string label;
    // How many plates the row shows, one per state from state 0 upward.
    int states = 1;
    // Size of the element area inside each plate, before padding.
    int w = 0, h = 0;
    int pad = 0; // room around the element on its plate
    // Called with the sheet bitmap, the element's area and the zero-based state.
    std::function<void(Bitmap32&, const MaskRect&, int)> paint;
};

// Rows of the skin-wide glyphs that the skin has: each glyph in the row's state, on the
// background of `backdrop` (a section name, state 1) when the skin has it.
void addGlyphRows(std::vector<SheetRow>& rows, const SkinPicture& skin, const ElementPainter& p) {
    // Label, glyph keys shown left to right, and the section painted behind them (null for none).
    struct GlyphRow {
        const char* label;
        std::vector<const char*> keys;
        const char* backdrop;
    };
    const GlyphRow table[] = {
        {"SMALL* CHECK GRIP",
         {"SMALLUNCHECKED", "SMALLCHECKED", "SMALLGRAYED", "CHECK", "GRIPIMAGE", "GRIPHORZ", "GRIPVERT"},
         nullptr},
        {"BICON* BUTTONS",
         {"BICONMIN", "BICONMAX", "BICONNORM", "BICONHELP", "BICONCLOSE", "BICLOSEALONE", "TITLEBUTTON"},
         "FORMTITLE"},
        {"SICON* BUTTONS",
         {"SICONMIN", "SICONMAX", "SICONNORM", "SICONHELP", "SICONCLOSE"},
         "FORMTITLE"},
    };
    for (const GlyphRow& row : table) {
        // Keys the skin lacks give null entries, which the state count below skips.
        std::vector<const TsMaskData*> glyphs;
        for (const char* key : row.keys)
            glyphs.push_back(p.glyph(key));
        // Rows whose glyphs measure zero width are left out of the sheet.
        if (p.glyphRowWidth(glyphs) == 0)
            continue;
        SheetRow sheetRow;
        sheetRow.label = row.label;
        // The row shows as many states as its richest glyph has images, capped at 3.
        int states = 1;
        for (const TsMaskData* mask : glyphs)
            if (mask)
                states = std::max<int>(states, mask->ImageCount);
        sheetRow.states = std::min(states, 3);
        sheetRow.w = p.glyphRowWidth(glyphs) + p.s(16);
        // With a backdrop the row is at least as tall as the skin's title height, so the section
        // behind the glyphs is shown at its full height.
        sheetRow.h =
            std::max(p.glyphRowHeight(glyphs) + p.s(8), row.backdrop ? skin.data.ExTitleHeight : 0);
        // A negative index makes the closure skip the backdrop.
        const int backdrop = row.backdrop ? p.section(row.backdrop) : -1;
        // The glyph pointers are copied into the closure; the painter is held by reference.
        sheetRow.paint = [&p, glyphs, backdrop](Bitmap32& target, const MaskRect& area, int state) {
            if (backdrop >= 0)
                p.paint(target, area, backdrop, 1);
            p.glyphRow(target, area.Left + p.s(8), area, glyphs, state);
        };
        rows.push_back(std::move(sheetRow));
    }
}


// A row per side of tabs the skin has: its first, middle and last tab side by side (one
// above the other on the left and right), each with the text sample.
void addTabRows(std::vector<SheetRow>& rows, const SkinPicture& skin, const ElementPainter& p, int textScale) {
    // Indexed by the side value, so its order must follow the numbering of TkvSide.
    static constexpr std::string_view kSides[] = {"LEFT", "TOP", "RIGHT", "BOTTOM"};
    // The order of this loop fixes the order of the tab rows: top, bottom, left, right.
    for (const TkvSide side : {sdTop, sdBottom, sdLeft, sdRight}) {
        const auto& parts = skin.data.Tabs[static_cast<std::size_t>(side)];
        const int single = parts[tpSingle].SkinIndex;
        std::array<int, 3> tabs{};
        int states = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int own = parts[k == 0 ? tpFirst : k == 1 ? tpMiddle : tpLast].SkinIndex;
            // A position without its own section falls back to the single-tab section.
            tabs[k] = own >= 0 ? own : single;
            if (const TsGeneralData* gd = p.at(tabs[k]))
                states = std::max(states, std::clamp(gd->States, 1, 3));
        }
        // A side where no position resolves to a section gets no row.
        if (states == 0)
            continue;
        const bool across = side == sdTop || side == sdBottom;
        // Top and bottom tabs sit three across, giving a row 3 * tabW wide; left and right tabs
        // stack three high.
        const int tabW = p.s(56), tabH = p.s(24);
        SheetRow row;
        row.label = "TABS " + std::string(kSides[side]);
        row.states = states;
        row.pad = p.s(8);
        row.w = across ? 3 * tabW : tabW;
        row.h = across ? tabH : 3 * tabH;
        row.paint = [&p, tabs, across, tabW, tabH, textScale](Bitmap32& target, const MaskRect& area, int state) {
            for (int k = 0; k < 3; ++k) {
                const TsGeneralData* gd = p.at(tabs[static_cast<std::size_t>(k)]);
                if (!gd)
                    continue;
                const MaskRect tab = across ? MaskRect::ofSize(area.Left + k * tabW, area.Top, tabW, tabH)
                                            : MaskRect::ofSize(area.Left, area.Top + k * tabH, tabW, tabH);
                p.paint(target, tab, tabs[static_cast<std::size_t>(k)], state);
                // The sample is centred across each tab and skipped when it is wider than the tab.
                textSample(target, tab, tab.Left + (tab.width() - textWidth(kTextSample, textScale)) / 2, *gd, state,
                           textScale);
            }
        };
        rows.push_back(std::move(row));
    }
}
} // namespace

// rowNames is appended to, never cleared; cells, when given, gets one entry per plate.
Bitmap32 drawSkinSheet(const SkinPicture& skin, const SkinDocument& doc,
                       std::vector<std::string>& rowNames, std::vector<SheetCell>* cells) {
    const TkvSkinData& data = skin.data;
    const ElementPainter p(skin);
    std::vector<SheetRow> rows;
    const int pad = p.s(8);
    // Labels and samples are drawn at scale 2 on skins of 144 PPI or more, otherwise at scale 1.
    const int textScale = data.PPI >= 144 ? 2 : 1;
    for (const StandardSection& standard : standardSections()) {
        // A section must be both defined in the document and found in the skin's data to get a
        // row.
        if (findSectionIndex(doc, standard.name) < 0)
            continue;
        const int index = FindSection(data.gd, standard.name);
        if (index < 0)
            continue;
        SheetRow row;
        row.label = std::string(standard.name);
        // At most three states are shown, and at least one even when the section reports none.
        row.states = std::clamp(data.gd[static_cast<std::size_t>(index)].States, 1, 3);
        elementSize(skin, index, row.w, row.h);
        row.pad = elementMargin(skin, index, pad);
        const bool text = showsText(standard.name);
        row.paint = [&skin, &p, index, text, textScale](Bitmap32& target, const MaskRect& area, int state) {
            paintElement(target, area, skin, index, state);
            if (const TsGeneralData* gd = p.at(index); gd && text)
                textSample(target, area, textLeft(p, gd->ClassName, area), *gd, state, textScale);
        };
        rows.push_back(std::move(row));
    }
    addTabRows(rows, skin, p, textScale);
    // Tab rows keep their own padding; glyph rows start with none and get the common padding here.
    const std::size_t standardRows = rows.size();
    addGlyphRows(rows, skin, p);
    for (std::size_t k = standardRows; k < rows.size(); ++k)
        rows[k].pad = pad;
    // No rows gives an empty bitmap.
    if (rows.empty())
        return {};

    // The states of a row follow each other closely, so each row reads at a glance.
    const int gap = p.s(10);
    int labelWidth = 0, rowsWidth = 0;
    for (const SheetRow& row : rows) {
        labelWidth = std::max(labelWidth, textWidth(row.label, textScale));
        // A row's width is its plates plus a gap after each: 3 states, w 40, pad 8, gap 10 give 3
        // * (40 + 16 + 10) = 198.
        rowsWidth = std::max(rowsWidth, row.states * (row.w + 2 * row.pad + gap));
    }
    labelWidth += 2 * gap;
    // The header holds one line of text with a gap above and below.
    const int headerHeight = kGlyphHeight * textScale + 2 * gap;
    int height = headerHeight;
    for (const SheetRow& row : rows)
        height += row.h + 2 * row.pad + gap;
    const int width = labelWidth + rowsWidth;
    // The extra gap leaves a margin below the last row.
    Bitmap32 image(width, height + gap);
    // The checkerboard shows through wherever no plate, label column or header is drawn.
    checkerboard(image, std::max(4, p.s(8)));

    // The plates are the skin's main colour, framed a little apart from it.
    const std::uint32_t plate =
        pixelFromColour(static_cast<std::uint32_t>(resolveColour(data.Palette[pcMainColor])));
    const bool dark = isDark(plate);
    // The frame and corner marks are the plate colour pushed toward white on dark plates and
    // toward black on light ones, the marks further than the frame.
    const std::uint32_t frame = blend(plate, dark ? 0xFFFFFFFFu : 0xFF000000u, dark ? 70 : 60);
    const std::uint32_t marks = blend(plate, dark ? 0xFFFFFFFFu : 0xFF000000u, dark ? 110 : 90);
    const std::uint32_t labelBack = 0xFFF4F4F5u, ink = 0xFF202225u;

    // The label column and header band are painted over the checkerboard before any text.
    fillRect(image, {0, 0, labelWidth, image.height}, labelBack);
    fillRect(image, {0, 0, image.width, headerHeight}, labelBack);
    drawText(image, gap, gap, "SECTION", textScale, ink);
    drawText(image, labelWidth, gap, "STATES: NORMAL, HOT, PRESSED", textScale, ink);

    int y = headerHeight;
    for (const SheetRow& row : rows) {
        // Labels are recorded in drawing order, one per row, even for rows with several states.
        rowNames.push_back(row.label);
        const int rowHeight = row.h + 2 * row.pad;
        // The label is centred on the row's plate height.
        drawText(image, gap, y + (rowHeight - kGlyphHeight * textScale) / 2, row.label, textScale,
                 ink);
        for (int s = 0; s < row.states; ++s) {
            // Plates for state s start s plate widths (each with its gap) right of the label
            // column, all at the row's top.
            const MaskRect plateRect = MaskRect::ofSize(
                labelWidth + s * (row.w + 2 * row.pad + gap), y, row.w + 2 * row.pad, rowHeight);
            fillRect(image, plateRect, plate);
            frameRect(image, plateRect, frame);
            const MaskRect area =
                MaskRect::ofSize(plateRect.Left + row.pad, plateRect.Top + row.pad, row.w, row.h);
            // Corner marks outside the element show its extent where it melts into the plate.
            const int m = std::max(2, p.s(3)), o = std::max(1, p.s(2));
            for (const auto& [cx, cy, dx, dy] :
                 {std::array<int, 4>{area.Left, area.Top, -1, -1},
                  std::array<int, 4>{area.Right - 1, area.Top, 1, -1},
                  std::array<int, 4>{area.Left, area.Bottom - 1, -1, 1},
                  std::array<int, 4>{area.Right - 1, area.Bottom - 1, 1, 1}}) {
                // At the top-left corner, with o = 2, the horizontal arm ends at Left - 2 on row
                // Top and extends m pixels leftward; the vertical arm likewise ends at Top - 2.
                const int hx = cx + dx * o, vy = cy + dy * o;
                fillRect(image,
                         dx < 0 ? MaskRect{hx - m + 1, cy, hx + 1, cy + 1}
                                : MaskRect{hx, cy, hx + m, cy + 1},
                         marks);
                fillRect(image,
                         dy < 0 ? MaskRect{cx, vy - m + 1, cx + 1, vy + 1}
                                : MaskRect{cx, vy, cx + 1, vy + m},
                         marks);
            }
            // The element is painted after the plate and marks, so it lies over them.
            row.paint(image, area, s);
            if (cells)
                cells->push_back({row.label, s, area});
        }
        // Rows are spaced by their padded height plus one gap.
        y += rowHeight + gap;
    }
    return image;
}

} // namespace skin_editor::app
