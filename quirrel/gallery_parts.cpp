/*
 * Paints one bitmap that shows each listed skin section the skin has, with one row per section and
 * one column per gallery state, over the main palette colour. drawGalleryParts first measures
 * every row to size the bitmap. It then paints each cell with the element painter and fades the
 * disabled column into the plate. It returns the bitmap together with the labels and the cell
 * areas it used. Labels are only listed as PartText entries with their colours, and the caller
 * draws them.
 */
#include "quirrel/gallery_parts.h"

#include <algorithm>

#include "skin-format/system_colours.h"

namespace quirrel {
namespace sf = skin_format;

namespace {

// Returns the font colour of a section in a state, as 0x00BBGGRR with the high byte dropped. A
// section without general data gets the palette's label text colour. The state is clamped to 0..2,
// so 3 or more reads the pressed entry and a negative state reads the normal one.
std::int32_t fontColour(const sf::ElementPainter& p, int section, int state) {
    const sf::TsGeneralData* gd = p.at(section);
    if (!gd)
        return sf::resolveColour(p.data().Palette[sf::pcLabelText]) & 0xFFFFFF;
    const auto s = static_cast<std::size_t>(std::clamp(state, 0, 2));
    return sf::resolveColour(gd->Props[s].FontColor.Color) & 0xFFFFFF;
}

// Disabled parts are the normal ones faded halfway into the plate they stand on.
void fade(sf::Bitmap32& image, const sf::MaskRect& area, std::uint32_t plate) {
    // The area is clipped to the bitmap, so a cell reaching past an edge is faded only where it
    // lies inside.
    for (int y = std::max(0, area.Top); y < std::min(image.height, area.Bottom); ++y)
        for (int x = std::max(0, area.Left); x < std::min(image.width, area.Right); ++x) {
            const std::uint32_t p = image.pixel(x, y);
            std::uint32_t out = 0xFF000000u;
            // Each of the three low channels is averaged with the plate's and rounded down: a
            // channel of 200 on a plate channel of 101 gives 150. The top byte is always 0xFF, so
            // the result is opaque whatever the source alpha was.
            for (int shift : {0, 8, 16}) {
                const std::uint32_t a = (p >> shift) & 0xFF, b = (plate >> shift) & 0xFF;
                out |= ((a + b) / 2) << shift;
            }
            image.setPixel(x, y, out);
        }
}

} // namespace

// Built once, on the first call, and shared by every later call; this order is the row order of
// the panel.
const std::vector<std::string>& galleryPartSections() {
    static const std::vector<std::string> sections = {
        "BUTTON", "SPEEDBUTTON", "TOOLBUTTON", "CHECKBOX", "EDIT", "COMBOBOX", "COMBOBTN", "UPDOWNBTN",
        "SCROLLBAR1H", "SCROLLSLIDERH", "SCROLLBTNLEFT", "TRACKBAR", "PROGRESSH", "TABTOP", "PAGECONTROL",
        "MENUITEM", "MAINMENU", "TOOLBAR", "GRIPH", "DRAGBAR", "FORMHEADER", "GROUPBOX", "COLHEADER", "SELECTION", "STATUSBAR", "HINT",
        "SPLITTER", "PANEL", "PANEL_LOW", "SLIDER_OFF", "SLIDER_ON"};
    return sections;
}

// The percentage is ppi × 100 / 96 in integer arithmetic: 144 gives "144 ppi (150 %)" and 100
// gives "100 ppi (104 %)".
std::string densityText(int ppi) { return std::to_string(ppi) + " ppi (" + std::to_string(ppi * 100 / 96) + " %)"; }

GalleryParts drawGalleryParts(const sf::SkinPicture& skin) {
    GalleryParts out;
    const sf::ElementPainter p(skin);
    const sf::TkvSkinData& data = skin.data;
    // plate is the bitmap's background and also the colour the disabled column fades into; label
    // is the colour of every header and row name.
    const std::uint32_t plate = sf::pixelFromColour(sf::resolveColour(data.Palette[sf::pcMainColor]) & 0xFFFFFF);
    const std::int32_t label = sf::resolveColour(data.Palette[sf::pcLabelText]) & 0xFFFFFF;

    struct Row {
        int section, w, h;
        std::string name;
    };
    std::vector<Row> rows;
    // In the first pass, cell starts at p.s(120) and grows to the widest part, with each part's
    // width capped at p.s(160), so every column is as wide as the widest row.
    int cell = p.s(120), rowsHeight = 0;
    const int gap = p.s(8), labelWidth = p.s(110), headerHeight = p.s(20);
    for (const std::string& name : galleryPartSections()) {
        // A negative index means the skin has no such section, so the row is left out and takes no
        // space.
        const int section = p.section(name);
        if (section < 0)
            continue;
        int w = 0, h = 0;
        sf::elementSize(skin, section, w, h);
        w = std::min(w, p.s(160));
        rows.push_back({section, w, h, name});
        cell = std::max(cell, w);
        rowsHeight += std::max(h, p.s(16)) + gap; // room for the label of a thin part
    }

    // With p.s giving 120, 8, 110 and 20 and no part wider than 120: width = 110 + 4 × 128 + 8 =
    // 630.
    const int width = labelWidth + kGalleryStates * (cell + gap) + gap;
    const int height = headerHeight + rowsHeight + gap;
    out.image = sf::Bitmap32(width, height, plate);

    static const char* const kStates[kGalleryStates] = {"normal", "hot", "pressed", "disabled"};
    for (int s = 0; s < kGalleryStates; ++s)
        out.texts.push_back({sf::MaskRect::ofSize(labelWidth + s * (cell + gap), 0, cell, headerHeight), kStates[s],
                             label, true});
    // In the second pass, rows advance by the same max(h, p.s(16)) + gap as in the measuring pass,
    // so the last row ends inside height.
    int y = headerHeight;
    for (const Row& row : rows) {
        out.texts.push_back(
            {sf::MaskRect::ofSize(gap, y, labelWidth - gap, std::max(row.h, p.s(16))), row.name, label, false});
        for (int s = 0; s < kGalleryStates; ++s) {
            // The disabled column paints the normal state and fades it afterwards. A part's own
            // width and height are used, not the cell's, so a narrower part leaves plate to its
            // right.
            const int state = s == 3 ? 0 : s;
            const sf::MaskRect area = sf::MaskRect::ofSize(labelWidth + s * (cell + gap), y, row.w, row.h);
            sf::paintElement(out.image, area, skin, row.section, state);
            out.cells.push_back({row.name, s, area});
            // These five sections get a centred "Sample" in the section's font colour for the
            // painted state. Being text, it is drawn by the caller after the fade, so the disabled
            // cell's sample stays unfaded.
            if (row.name == "BUTTON" || row.name == "TABTOP" || row.name == "MENUITEM" || row.name == "DRAGBAR" ||
                row.name == "FORMHEADER")
                out.texts.push_back({area, "Sample", fontColour(p, row.section, state), true});
            if (s == 3)
                fade(out.image, area, plate);
        }
        y += std::max(row.h, p.s(16)) + gap;
    }

    return out;
}

} // namespace quirrel
