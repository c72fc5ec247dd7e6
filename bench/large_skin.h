#pragma once
// A generated large skin folder for the benchmarks: a 2048 x 2048 master image, 400
// sections and about 1500 masks, half of them with a "*150" variant.

#include <filesystem>
#include <string>
#include <string_view>

namespace bench {

inline constexpr int kLargeSkinSections = 400;
inline constexpr int kLargeSkinMasterSide = 2048;
inline constexpr const char* kLargeSkinName = "Big";

// Writes <temp>/<folder>/Big/{Master.png, Options.dat}; removes <temp>/<folder> again
// when destroyed.
struct LargeSkin {
    std::filesystem::path root; // the skins folder holding Big
    std::string options;        // the text of Options.dat
    std::string masterBytes;    // the PNG bytes of Master.png

    explicit LargeSkin(std::string_view folder);
    ~LargeSkin();
    LargeSkin(const LargeSkin&) = delete;
    LargeSkin& operator=(const LargeSkin&) = delete;
};

} // namespace bench
