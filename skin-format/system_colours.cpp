#include "skin-format/system_colours.h"

#include <array>
#include <atomic>

#include "skin-format/skin_values.h"

namespace skin_format {

namespace {

constexpr std::array<std::int32_t, kSystemColourCount> kLightTheme = {
    rgbColour(200, 200, 200), // scroll bar
    rgbColour(0, 0, 0),       // desktop background
    rgbColour(153, 180, 209), // active caption
    rgbColour(191, 205, 219), // inactive caption
    rgbColour(240, 240, 240), // menu
    rgbColour(255, 255, 255), // window
    rgbColour(100, 100, 100), // window frame
    rgbColour(0, 0, 0),       // menu text
    rgbColour(0, 0, 0),       // window text
    rgbColour(0, 0, 0),       // caption text
    rgbColour(180, 180, 180), // active border
    rgbColour(244, 247, 252), // inactive border
    rgbColour(171, 171, 171), // application workspace
    rgbColour(0, 120, 215),   // highlight
    rgbColour(255, 255, 255), // highlight text
    rgbColour(240, 240, 240), // button face
    rgbColour(160, 160, 160), // button shadow
    rgbColour(109, 109, 109), // gray text
    rgbColour(0, 0, 0),       // button text
    rgbColour(0, 0, 0),       // inactive caption text
    rgbColour(255, 255, 255), // button highlight
    rgbColour(105, 105, 105), // 3D dark shadow
    rgbColour(227, 227, 227), // 3D light
    rgbColour(0, 0, 0),       // info text
    rgbColour(255, 255, 225), // info background
    rgbColour(0, 0, 0),       // unused
    rgbColour(0, 102, 204),   // hot light
    rgbColour(185, 209, 234), // gradient active caption
    rgbColour(215, 228, 242), // gradient inactive caption
    rgbColour(0, 120, 215),   // menu highlight
    rgbColour(240, 240, 240), // menu bar
};

// The current system colours; atomic because a GUI thread may set them while a skin loads
// on another thread.
struct SystemColourTable {
    SystemColourTable() {
        for (int i = 0; i < kSystemColourCount; ++i)
            colours[i].store(kLightTheme[i]);
    }
    std::array<std::atomic<std::int32_t>, kSystemColourCount> colours;
};

std::array<std::atomic<std::int32_t>, kSystemColourCount>& table() {
    static SystemColourTable instance;
    return instance.colours;
}

bool inTable(int number) {
    return number >= 0 && number < kSystemColourCount;
}

} // namespace

std::int32_t systemColourRgb(int number) {
    return inTable(number) ? table()[number].load(std::memory_order_relaxed) : 0;
}

void setSystemColourRgb(int number, std::int32_t rgb) {
    if (inTable(number))
        table()[number].store(rgb & 0x00FFFFFF, std::memory_order_relaxed);
}

void resetSystemColours() {
    for (int i = 0; i < kSystemColourCount; ++i)
        table()[i].store(kLightTheme[i], std::memory_order_relaxed);
}

std::int32_t resolveColour(std::int32_t colour) {
    return isSystemColour(colour) ? systemColourRgb(systemColourNumber(colour)) : colour;
}

} // namespace skin_format
