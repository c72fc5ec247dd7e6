#pragma once
// A sample skin as the generator builds it: the pictures to place in the master image,
// the sections of Options.dat that point at them, and their placement.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "tools/skin_generator/raster.h"

namespace skin_generator {

// Densities drawn: the plain key at 96 ppi into the master, "*200" at 192 ppi into a
// picture of its own, which a program at 96 ppi never decodes (the "*200" pictures are
// four fifths of the pixels, and decoding them cost a plain window's start dearly).
inline constexpr int kScales[] = {1, 2};
inline constexpr const char* kDoubleDensityName = "MASTER200.PNG";

// One picture of the master image: `states` boxes side by side, each drawn by `draw`.
struct MaskPicture {
    std::string id;   // unique within a skin, for reports
    float stateW = 0; // logical size of one state, before the orientation turns it
    float stateH = 0;
    int states = 1;
    skin_format::TkvImgType type = skin_format::TkvImgType::itisaBorder;
    int drawMode = 0;
    int WL = 0, WT = 0, WR = 0, WB = 0; // logical, in the turned box
    Orientation orientation = Orientation::Normal;
    std::function<void(Canvas&, int state)> draw;
};

// One line of a section: a plain value, or a mask pointing into the master.
struct SkinKey {
    std::string key;
    std::string value;
    int picture = -1;   // index into SkinModel::pictures
    int firstState = 0; // for keys naming part of a picture
    int stateCount = 0; // 0: all
};

// One section of Options.dat with its lines in order.
struct SkinSection {
    std::string name;
    std::vector<SkinKey> keys;

    SkinSection& set(std::string key, std::string value);
    SkinSection& set(std::string key, int value);
    SkinSection& colour(std::string key, Rgba colour);
    SkinSection& mask(std::string key, int picture, int firstState = 0, int stateCount = 0);
};

// Where a picture landed in the master, at one scale.
struct Placement {
    int left = 0;
    int top = 0;
    int stateW = 0; // device pixels
    int stateH = 0;
};

// The pictures and sections of one skin, and the master image they are drawn into.
class SkinModel {
public:
    std::vector<MaskPicture> pictures;
    std::vector<SkinSection> sections;

    int addPicture(MaskPicture picture);
    SkinSection& section(const std::string& sectionName);
    const SkinSection* findSection(const std::string& sectionName) const;

    // Packs every picture into the image of its scale and draws it.
    void drawMaster(int masterWidth);
    // The master (scale 1) or the picture of the "*200" variants (scale 2).
    const skin_format::Bitmap32& master(int scale = 1) const { return m_images.at(scale); }
    const Placement& placement(int picture, int scale) const;

    // The canonical mask value of a key at a scale.
    skin_format::CanonicalMask canonical(const SkinKey& key, int scale) const;
    // Options.dat: upper-case names, CRLF line ends, mask keys followed by their "*200" variant.
    std::string optionsText() const;

private:
    std::map<int, skin_format::Bitmap32> m_images; // by scale
    std::map<std::pair<int, int>, Placement> m_placements;
};

// Colour as the decimal text of a skin key.
std::string colourText(Rgba colour);
// An opaque vertical gradient through (colour, percent) points, in the gradient string form.
std::string gradientText(const std::vector<std::pair<Rgba, int>>& points);

} // namespace skin_generator
