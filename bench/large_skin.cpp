/*
 * Builds a throwaway skin folder for the benchmarks. The constructor clears the temp folder, draws
 * a patterned master image, writes its PNG bytes as Master.png, then writes Options.dat with 400
 * inheriting sections full of masks. Both the PNG bytes and the text stay in the object's members.
 * The destructor deletes the folder and ignores any error.
 */
#include "bench/large_skin.h"

#include <cstdint>
#include <fstream>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"

namespace bench {

namespace fs = std::filesystem;
using namespace skin_format;

namespace {

// Three images of w pixels sit side by side, so Right is left + 3w: left 128 and w 24 give Right
// 200.
std::string maskValue(int left, int top, int w, int h) {
    CanonicalMask mask;
    mask.Left = left;
    mask.Top = top;
    mask.Right = left + w * 3;
    mask.Bottom = top + h;
    mask.WL = mask.WT = mask.WR = mask.WB = 4;
    mask.ImageCount = 3;
    return writeCanonicalMask(mask).value();
}

} // namespace

LargeSkin::LargeSkin(std::string_view folder) {
    root = fs::temp_directory_path() / folder;
    fs::remove_all(root);
    fs::create_directories(root / kLargeSkinName);
    Bitmap32 master(kLargeSkinMasterSide, kLargeSkinMasterSide);
    for (int y = 0; y < kLargeSkinMasterSide; ++y)
        for (int x = 0; x < kLargeSkinMasterSide; ++x) {
            // v is a byte mixed from x and y. It fills bits 16-23, x's low byte fills bits 8-15,
            // y's low byte fills bits 0-7, and alpha is full.
            const std::uint32_t v = static_cast<std::uint32_t>((x * 7 + y * 13) ^ (x * y)) & 0xFF;
            master.setPixel(x, y, 0xFF000000u | (v << 16) | ((x & 0xFF) << 8) | (y & 0xFF));
        }
    (void)encodePng(master, masterBytes);
    std::ofstream(root / kLargeSkinName / "Master.png", std::ios::binary) << masterBytes;

    options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\nCOLOR=15790320\n";
    static const char* const keys[] = {"BORDERSMASK", "IMGTOPLEFT", "IMGTOPRIGHT", "PATTERNX"};
    int masks = 0;
    for (int i = 0; i < kLargeSkinSections; ++i) {
        options += "[SECTION" + std::to_string(i) + "]\n";
        // Sections 0, 5, 10 and so on start a new chain, and every other section inherits from the
        // one before, so no chain is longer than five.
        if (i % 5 != 0)
            options += "PARENTCLASS=SECTION" + std::to_string(i - 1) + "\n";
        options += "COLOR=" + std::to_string(i * 40000) + "\nHOTCOLOR=16777215\nFONTCOLOR=0\nSTATES=3\n";
        options += "GRADIENT=16777215;0;0;0;100;0;12;\n";
        // Sections 0, 4, 8 and so on get three masks and the rest get four; masks counts across
        // all sections.
        const int count = i % 4 == 0 ? 3 : 4;
        for (int k = 0; k < count; ++k, ++masks) {
            // The cell wraps at 256, a 16 x 16 grid of 128-pixel cells over the 2048 master: mask
            // 17 gives x 128, y 128.
            const int cell = masks % 256;
            const int x = (cell % 16) * 128;
            const int y = (cell / 16) * 128;
            options += std::string(keys[k]) + "=" + maskValue(x, y, 24, 24) + "\n";
            // Every even-numbered mask also gets a "*150" variant, 40 pixels lower and 36 x 36.
            if (masks % 2 == 0)
                options += std::string(keys[k]) + "*150=" + maskValue(x, y + 40, 36, 36) + "\n";
        }
    }
    std::ofstream(root / kLargeSkinName / "Options.dat", std::ios::binary) << options;
}

LargeSkin::~LargeSkin() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace bench
