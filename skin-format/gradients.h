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

    // Editing. Every edit leaves the points in the form their text reads back as: sorted by
    // Percent (but diagonal ones, whose order names the corners), the last at 100 %, the
    // direction on every point, 12 on the two ends only, 32 on the first exactly when a
    // point blends opacity. Indexes out of range change nothing.
    static constexpr std::size_t NoPoint = std::size_t(-1);

    // 0 vertical, 1 horizontal, 2 diagonal (the first point's bits 0-1).
    std::uint32_t Direction() const;
    // A diagonal gradient keeps exactly five points (copies of the last are added, further
    // ones dropped), the corners TL, TR, BR, BL and the centre, at 0, 25, 50, 75 and 100 %
    // for display (painting does not use their positions).
    void SetDirection(std::uint32_t direction);

    bool CanAddPoint() const;
    bool CanDeletePoint() const;  // never below two points
    bool CanMovePoint(std::size_t i) const; // the last stays at 100 %; diagonal ones do not move

    // A point at `percent` in the colour the gradient has there; its index, or NoPoint.
    std::size_t AddPoint(int percent);
    // The point at `percent` (0-100), passing its neighbours if it goes past them; its new index.
    std::size_t MovePoint(std::size_t i, int percent);
    // False when it would leave fewer than two points. A deleted last point makes the one
    // before it the end at 100 %.
    bool DeletePoint(std::size_t i);
    void SetColor(std::size_t i, std::uint32_t color); // 0xAABBGGRR
    void SetOpacity(std::size_t i, std::uint8_t opacity);
    void SetBlendOpacity(std::size_t i, bool blend);

    // The colour (0xAABBGGRR) between the points around `percent`.
    std::uint32_t ColorAt(int percent) const;

private:
    // The index that the point at `follow` has afterwards.
    std::size_t normalize(std::size_t follow = NoPoint);

    TsGradArray m_points;
};

} // namespace skin_format
