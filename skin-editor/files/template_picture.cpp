/*
 * Draws the template picture once from a character grid and keeps it for the rest of the program.
 * colourFromTemplate then reads that picture back and writes colours into a skin's master image.
 * Each of the five grey levels is replaced by a colour taken from, or mixed from, the chosen
 * MainColours. Pixels the grid leaves blank stay magenta in the template and are never copied.
 * colourFromTemplate fetches the picture itself, so callers need no set-up call first.
 */
#include "skin-editor/files/template_picture.h"

#include <array>
#include <string_view>

#include "skin-editor/files/skin_workspace.h"
#include "skin-format/skin_values.h"

namespace skin_editor::files {
namespace {

using skin_format::Bitmap32;

// One character per pixel: '#' black, 'd' dark grey, 'm' middle grey, 'l' light grey,
// 'w' white, ' ' not drawn. Frames at 0,0; arrows and track bar thumbs at 0,3 and 7,3;
// check boxes at 18,0; radio buttons at 29,11; title glyphs (three states each) at 0,15,
// 0,22, 0,29 and 21,29; the size grip at 39,26.
constexpr std::array<std::string_view, kTemplateHeight> kDrawing = {
    "mmm###ddd         mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    "mwm#w#dwd         mlllllllllmmlllllllllmmwwwwwwwwwm",
    "mmm###ddd         mlllllllllmmllllllldlmmwwwwwwwwwm",
    "   d      ddddd   mlllllllllmmllllllddlmmwwmmmmmwwm",
    "  ddd    ddddddd  mlllllllllmmldlllddllmmwwmmmmmwwm",
    " ddddd  ddddddddd mlllllllllmmlddlddlllmmwwmmmmmwwm",
    "ddddddddddddddddddmlllllllllmmlldddllllmmwwmmmmmwwm",
    "ddddddd ddddddddd mlllllllllmmllldlllllmmwwmmmmmwwm",
    "ddddddd  ddddddd  mlllllllllmmlllllllllmmwwwwwwwwwm",
    "ddddddd   ddddd   mlllllllllmmlllllllllmmwwwwwwwwwm",
    "ddddddd           mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    " ddddd                          mmmmm      mmmmm   ",
    "  ddd                         mmlllllmm  mmlllllmm ",
    "   d                          mlllllllm  mlllllllm ",
    "                             mlllllllllmmllldddlllm",
    "d     d#     #m     m        mlllllllllmmlldddddllm",
    "dd   dd##   ##mm   mm        mlllllllllmmlldddddllm",
    " dd dd  ## ##  mm mm         mlllllllllmmlldddddllm",
    "  ddd    ###    mmm          mlllllllllmmllldddlllm",
    " dd dd  ## ##  mm mm          mlllllllm  mlllllllm ",
    "dd   dd##   ##mm   mm         mmlllllmm  mmlllllmm ",
    "d     d#     #m     m           mmmmm      mmmmm   ",
    "ddddddd#######mmmmmmm                              ",
    "ddddddd#######mmmmmmm                              ",
    "d     d#     #m     m                              ",
    "d     d#     #m     m                              ",
    "d     d#     #m     m                              ",
    "d     d#     #m     m                              ",
    "ddddddd#######mmmmmmm                          m   ",
    "                      dddd  ####  mmmm          w  ",
    "                     dd  dd##  ##mm  mm            ",
    "                         dd    ##    mm     m  m   ",
    "                        dd    ##    mm       w  w  ",
    "                       dd    ##    mm              ",
    " ddddd  #####  mmmmm                     m  m  m   ",
    " ddddd  #####  mmmmm   dd    ##    mm     w  w  w  ",
    "                                                   ",
    "                                                   ",
};

// Gives -1 for any character outside the legend, including the space. This works because all five
// greys are 0 or more: '#' gives 0, passes the grey >= 0 test and is drawn. A space gives -1 and
// leaves the magenta fill.
std::int32_t greyOf(char c) {
    switch (c) {
    case '#': return kTemplateBlack;
    case 'd': return kTemplateDark;
    case 'm': return kTemplateMiddle;
    case 'l': return kTemplateLight;
    case 'w': return kTemplateWhite;
    default: return -1;
    }
}

// The column loop stops at the narrower of the template width and the row's length. A row shorter
// than 51 characters leaves the rest of its pixels magenta, and extra characters are ignored.
Bitmap32 drawTemplate() {
    Bitmap32 image(kTemplateWidth, kTemplateHeight, skin_format::kMagentaPixel);
    for (int y = 0; y < kTemplateHeight; ++y)
        for (int x = 0; x < kTemplateWidth && x < int(kDrawing[y].size()); ++x)
            if (const std::int32_t grey = greyOf(kDrawing[y][x]); grey >= 0)
                image.setPixel(x, y, skin_format::pixelFromColour(std::uint32_t(grey)));
    return image;
}

} // namespace

// The function-local static is built on the first call only, and C++ makes that first
// initialisation thread-safe. The returned reference stays valid until the program ends.
const Bitmap32& templatePicture() {
    static const Bitmap32 picture = drawTemplate();
    return picture;
}

void colourFromTemplate(Bitmap32& master, const MainColours& colours) {
    using skin_format::mix;
    const Bitmap32& picture = templatePicture();
    // Both loops stop at the smaller of the two images. A master only 40 pixels wide gets columns
    // 0 to 39 coloured, and the rest of the template is dropped.
    for (int y = 0; y < picture.height && y < master.height; ++y)
        for (int x = 0; x < picture.width && x < master.width; ++x) {
            std::int32_t colour = -1;
            // A pixel is recoloured only when colourFromPixel yields exactly one of the five grey
            // constants. Magenta, or any other value, falls to the default case.
            switch (std::int32_t(skin_format::colourFromPixel(picture.pixel(x, y)))) {
            case kTemplateBlack: colour = mix(colours.BorderColorDefault, 0, 178); break;
            case kTemplateDark: colour = colours.FontColorEdit; break;
            case kTemplateMiddle: colour = colours.BorderColorDefault; break;
            case kTemplateLight: colour = colours.ColorDefaultHot; break;
            case kTemplateWhite: colour = mix(colours.BorderColorDefault, 0xFFFFFF, 76); break;
            // Skips setPixel, so the master keeps its own pixel wherever the template draws
            // nothing.
            default: continue;
            }
            master.setPixel(x, y, skin_format::pixelFromColour(std::uint32_t(colour)));
        }
}

} // namespace skin_editor::files
