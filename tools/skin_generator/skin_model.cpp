/*
 * Holds a skin while it is built. Pictures are added with addPicture, and section keys refer to
 * them by index. drawMaster shelf-packs every picture once for each scale in kScales into one
 * bitmap per scale, then runs each picture's draw callback for every state. optionsText writes the
 * sections and turns each mask key into one line per scale, using the placements. drawMaster must
 * run before master, placement, canonical, or optionsText on a mask key, because these read the
 * maps with at() and throw while they are empty.
 */
#include "tools/skin_generator/skin_model.h"

#include <cmath>
#include <stdexcept>

#include "skin-format/gradients.h"

namespace skin_generator {

using skin_format::Bitmap32;
using skin_format::CanonicalMask;

namespace {

// Transparent space between pictures, so that no resampling reaches a neighbour.
constexpr int kGap = 2;

// Rounds a logical length to device pixels, e.g. 10.5 at scale 2 gives 21 and 10.3 at scale 1
// gives 10.
int device(float logical, int scale) {
    return static_cast<int>(std::lround(logical * float(scale)));
}

// These two orientations swap width and height, so drawMaster swaps a picture's state size for
// them.
bool transposed(Orientation o) {
    return o == Orientation::Transpose || o == Orientation::TransposeFlip;
}

} // namespace

// Always appends, so setting a key twice yields two lines; picture stays -1, marking a plain
// value.
SkinSection& SkinSection::set(std::string key, std::string value) {
    keys.push_back({std::move(key), std::move(value)});
    return *this;
}

SkinSection& SkinSection::set(std::string key, int value) {
    return set(std::move(key), std::to_string(value));
}

SkinSection& SkinSection::colour(std::string key, Rgba c) {
    return set(std::move(key), colourText(c));
}

// Stores only the index and state range; canonical derives the rectangle later, so the picture
// need not be placed yet.
SkinSection& SkinSection::mask(std::string key, int picture, int firstState, int stateCount) {
    SkinKey line;
    line.key = std::move(key);
    line.picture = picture;
    line.firstState = firstState;
    line.stateCount = stateCount;
    keys.push_back(std::move(line));
    return *this;
}

// The returned index is what mask keys store; it stays valid because pictures are only appended.
int SkinModel::addPicture(MaskPicture picture) {
    pictures.push_back(std::move(picture));
    return static_cast<int>(pictures.size()) - 1;
}

// Sections keep first-use order, which optionsText follows; the returned reference dies if a later
// append reallocates the vector.
SkinSection& SkinModel::section(const std::string& sectionName) {
    for (SkinSection& s : sections)
        if (s.name == sectionName)
            return s;
    sections.push_back({sectionName, {}});
    return sections.back();
}

const SkinSection* SkinModel::findSection(const std::string& sectionName) const {
    for (const SkinSection& s : sections)
        if (s.name == sectionName)
            return &s;
    return nullptr;
}

void SkinModel::drawMaster(int masterWidth) {
    // Shelf packing in the order the pictures were added keeps related pictures together,
    // which helps whoever edits the images by hand.
    m_images.clear();
    // Clearing both maps lets drawMaster run again after pictures change, with no stale
    // placements.
    m_placements.clear();
    for (int scale : kScales) {
        int x = kGap;
        int y = kGap;
        int rowHeight = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const MaskPicture& p = pictures[i];
            Placement place;
            place.stateW = device(transposed(p.orientation) ? p.stateH : p.stateW, scale);
            place.stateH = device(transposed(p.orientation) ? p.stateW : p.stateH, scale);
            const int width = place.stateW * p.states;
            // Such a picture fits no row, e.g. 4 states of 130 device pixels need 520 + 4 > 512.
            if (width + 2 * kGap > masterWidth)
                throw std::runtime_error("picture " + p.id + " is wider than the master image");
            // Starts a new shelf one gap below the tallest picture of the current row; x, y and
            // rowHeight restart for each scale.
            if (x + width + kGap > masterWidth) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            place.left = x;
            place.top = y;
            x += width + kGap;
            rowHeight = std::max(rowHeight, place.stateH);
            m_placements[{static_cast<int>(i), scale}] = place;
        }
        Bitmap32& image = m_images[scale] = Bitmap32(masterWidth, y + rowHeight + kGap, 0);
        image.hasAlpha = true;
    }
    // Drawing waits until every image exists; each state's canvas is offset by whole device state
    // widths but gets the logical size, scale and orientation.
    for (const auto& [key, place] : m_placements) {
        const MaskPicture& p = pictures[static_cast<std::size_t>(key.first)];
        for (int state = 0; state < p.states; ++state) {
            Canvas canvas(m_images.at(key.second), place.left + state * place.stateW, place.top, float(key.second),
                          p.stateW, p.stateH, p.orientation);
            p.draw(canvas, state);
        }
    }
}

const Placement& SkinModel::placement(int picture, int scale) const {
    return m_placements.at({picture, scale});
}

CanonicalMask SkinModel::canonical(const SkinKey& key, int scale) const {
    const MaskPicture& p = pictures.at(static_cast<std::size_t>(key.picture));
    const Placement& place = placement(key.picture, scale);
    // A stateCount of 0 takes the rest: 5 states from firstState 2 cover 3.
    const int count = key.stateCount > 0 ? key.stateCount : p.states - key.firstState;
    CanonicalMask m;
    m.Left = place.left + key.firstState * place.stateW;
    m.Top = place.top;
    m.Right = m.Left + count * place.stateW;
    m.Bottom = place.top + place.stateH;
    // Widths are multiplied exactly, while box sizes went through rounding.
    m.WL = p.WL * scale;
    m.WT = p.WT * scale;
    m.WR = p.WR * scale;
    m.WB = p.WB * scale;
    m.ImageCount = count;
    m.MaskType = 0;
    m.ImgType = p.type;
    m.DrawMode = p.drawMode;
    if (scale != 1)
        m.FileName = kDoubleDensityName;
    return m;
}

std::string SkinModel::optionsText() const {
    std::string out;
    for (const SkinSection& s : sections) {
        if (!out.empty())
            out += "\r\n";
        out += "[" + s.name + "]\r\n";
        for (const SkinKey& k : s.keys) {
            // Plain values give one line; a mask key X gives X=... then X*200=....
            if (k.picture < 0) {
                out += k.key + "=" + k.value + "\r\n";
                continue;
            }
            for (int scale : kScales) {
                const auto text = skin_format::writeCanonicalMask(canonical(k, scale));
                // An empty result means the mask does not fit the format's fields, so the build
                // stops here.
                if (!text)
                    throw std::runtime_error("mask " + s.name + "." + k.key +
                                             " does not fit its fields");
                out += k.key + (scale == 1 ? "" : "*" + std::to_string(scale * 100)) + "=" + *text +
                       "\r\n";
            }
        }
    }
    return out;
}

std::string colourText(Rgba colour) {
    return std::to_string(skinColour(colour));
}

std::string gradientText(const std::vector<std::pair<Rgba, int>>& points) {
    skin_format::TsGradArray array;
    for (std::size_t i = 0; i < points.size(); ++i) {
        skin_format::TsGradPoint p;
        // Alpha is forced opaque; only the first and last points get the end mode.
        p.Color = 0xFF000000u | skinColour(points[i].first);
        p.Percent = static_cast<std::uint8_t>(points[i].second);
        p.Mode = (i == 0 || i + 1 == points.size()) ? skin_format::kGradEnds : 0;
        array.push_back(p);
    }
    return skin_format::TGradBuilder(array).AsString();
}

} // namespace skin_generator
