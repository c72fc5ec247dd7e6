#pragma once
// Gradients of section backgrounds: their points and their text form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skin_format {

// One point of a gradient.
struct TsGradPoint {
    std::uint16_t Index = 0;  // position in the list
    std::uint32_t Mode = 0;   // bits 0-1 direction, 12 on the ends, 16 blend opacity, 32 set on the first point
    std::uint32_t Color = 0;  // 0xAABBGGRR, opacity in the top byte
    std::uint8_t Percent = 0; // 0-100, position along the gradient

    bool operator==(const TsGradPoint&) const = default;
};

using TsGradArray = std::vector<TsGradPoint>;

// Mode bits of a point.
inline constexpr std::uint32_t kGradDirectionMask = 3;
inline constexpr std::uint32_t kGradDiagonal = 2;
inline constexpr std::uint32_t kGradEnds = 12;
inline constexpr std::uint32_t kGradBlendOpacity = 16;
inline constexpr std::uint32_t kGradAnyBlendsOpacity = 32;

// Reads both written forms. Empty for text of 4 characters or fewer or a count
// character below "A". A field that is not a decimal number reads as 0 (numbers
// keep their low 32 bits); a count larger than the complete points present reads
// only those points. The last point's Percent is 100.
TsGradArray ParseGradientString(std::string_view value);

// The gradient builder's model: the points being edited and their text form.
class TGradBuilder {
public:
    // The count character must stay printable ASCII: "~" (62 points) is the last.
    static constexpr std::size_t MaxPoints = 62;

    // An empty gradient starts as the two default points.
    TGradBuilder();
    explicit TGradBuilder(const TsGradArray& gradient);

    // Opaque black at 0 % (mode 12), transparent black at 100 % (mode 28).
    static TsGradArray DefaultPoints();

    const TsGradArray& points() const { return m_points; }
    // Renumbers the points and limits Percent to 100; empty gives the default
    // points, points past MaxPoints are dropped.
    void setPoints(const TsGradArray& gradient);

    // Color;Percent;Mode; for each point, then the character "@" + point count.
    std::string AsString() const;

private:
    TsGradArray m_points;
};

} // namespace skin_format
