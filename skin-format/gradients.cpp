/*
 * Converts gradient text to lists of points and back, and keeps an edited list in the shape that
 * its text reads back as. ParseGradientString picks one of two forms. The earlier form ends in '0'
 * and has five fields per point, with spans that add up to positions. The current form has three
 * fields per point and ends in a count character. Both forms read their fields leniently through
 * splitFields, decimal, low32 and clamped. TGradBuilder holds m_points, and each edit that changes
 * them ends in normalize, which sorts the points, pins the last one to 100 % and rewrites the
 * direction, end and any-blend mode bits on every point. setPoints only renumbers the points and
 * limits Percent, so a loaded list is reshaped by its first edit.
 */
#include "skin-format/gradients.h"

#include <algorithm>
#include <optional>

#include "common/ini_document.h"

namespace skin_format {

namespace {

// ";"-separated fields, empty ones skipped as the mask values count theirs.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // start may reach one past the last ';', so a text without a final ';' still yields its last
    // field; "1;;2;" gives "1" and "2".
    while (start <= text.size()) {
        std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start)
            fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

struct Decimal {
    bool negative = false;
    std::string_view digits;
};

// Accepts surrounding blanks, one leading '-' and then at least one digit and nothing else; "+5",
// "-" and "1.5" all give nullopt.
std::optional<Decimal> decimal(std::string_view field) {
    field = common::trimBlanks(field);
    Decimal d;
    if (!field.empty() && field.front() == '-') {
        d.negative = true;
        field.remove_prefix(1);
    }
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    d.digits = field;
    return d;
}

// The low 32 bits of the number; 0 when the field is not one.
std::uint32_t low32(std::string_view field) {
    std::optional<Decimal> d = decimal(field);
    if (!d)
        return 0;
    // Digits wrap modulo 2^32 as they accumulate, and the minus sign negates modulo 2^32, so "-1"
    // gives 0xFFFFFFFF and "4294967297" gives 1.
    std::uint32_t n = 0;
    for (char c : d->digits)
        n = n * 10u + std::uint32_t(c - '0');
    return d->negative ? 0u - n : n;
}

// The number limited to lo..hi; 0 limited the same way when the field is not one.
int clamped(std::string_view field, int lo, int hi) {
    std::optional<Decimal> d = decimal(field);
    long long n = 0;
    if (d) {
        for (char c : d->digits)
            n = std::min(n * 10 + (c - '0'), 1LL << 40);
        if (d->negative)
            n = -n;
    }
    // With lo 0 and hi 100, "-7" gives 0, "250" gives 100 and "x" gives 0.
    return int(std::clamp<long long>(n, lo, hi));
}

// Each group of five fields is one point: colour from the first field, span from the third, mode
// from the fourth. An incomplete trailing group, such as the final "0", is dropped by the
// division.
TsGradArray parseEarlierForm(std::string_view value) {
    std::vector<std::string_view> fields = splitFields(value);
    std::size_t count = fields.size() / 5;
    TsGradArray points;
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        TsGradPoint p;
        p.Index = std::uint16_t(i);
        // Every colour is forced opaque, and the blend bit is cleared from the mode, so no point
        // here needs the any-blend bit.
        p.Color = low32(fields[5 * i]) | 0xFF000000u;
        p.Mode = low32(fields[5 * i + 3]) & ~kGradBlendOpacity;
        // A point sits where the spans before it end: spans 30, 50 and 40 put the points at 0, 30
        // and 80, and the running sum stops at 100.
        p.Percent = std::uint8_t(sum);
        // A span below 0 is ignored, which clamping to 0 achieves.
        sum = std::min(100, sum + clamped(fields[5 * i + 2], 0, 100));
        points.push_back(p);
    }
    // A diagonal gradient needs five points, so a shorter list is padded with renumbered copies of
    // its last point.
    if (!points.empty() && (points.front().Mode & kGradDirectionMask) == kGradDiagonal) {
        while (points.size() < 5) {
            TsGradPoint copy = points.back();
            copy.Index = std::uint16_t(points.size());
            points.push_back(copy);
        }
    }
    return points;
}

TsGradArray parseCurrentForm(std::string_view value) {
    // The count is offset from '@': 'A' is 1 and 'C' is 3, while '@' and anything below it give
    // nothing. The byte is read unsigned, so bytes above 127 give large counts, which the field
    // count then limits.
    int declared = int(static_cast<unsigned char>(value.back())) - 64;
    if (declared <= 0)
        return {};
    // The count character is no field: a text cut short must not lend it as a number.
    std::vector<std::string_view> fields = splitFields(value.substr(0, value.size() - 1));
    // Five declared points with only seven fields read two points.
    std::size_t count = std::min<std::size_t>(std::size_t(declared), fields.size() / 3);
    TsGradArray points;
    bool anyBlends = false;
    for (std::size_t i = 0; i < count; ++i) {
        TsGradPoint p;
        p.Index = std::uint16_t(i);
        p.Color = low32(fields[3 * i]);
        p.Percent = std::uint8_t(clamped(fields[3 * i + 1], 0, 100));
        p.Mode = low32(fields[3 * i + 2]);
        anyBlends = anyBlends || (p.Mode & kGradBlendOpacity) != 0;
        points.push_back(p);
    }
    // Same rule as normalize: the first point gets bit 32 exactly when some point blends, and
    // count being above 0 here guarantees a front point.
    if (anyBlends)
        points.front().Mode |= kGradAnyBlendsOpacity;
    return points;
}

} // namespace

TsGradArray ParseGradientString(std::string_view value) {
    // The check comes before back() is read, so an empty text never reaches it.
    if (value.size() <= 4)
        return {};
    // Only the earlier form ends in '0'; AsString ends its text with '@' plus the point count,
    // which is at least 'A' whenever a point is written.
    TsGradArray points = value.back() == '0' ? parseEarlierForm(value) : parseCurrentForm(value);
    if (!points.empty())
        points.back().Percent = 100;
    return points;
}

TGradBuilder::TGradBuilder() : m_points(DefaultPoints()) {}

TGradBuilder::TGradBuilder(const TsGradArray& gradient) {
    setPoints(gradient);
}

// AsString writes these two points as "4278190080;0;12;0;100;28;B".
TsGradArray TGradBuilder::DefaultPoints() {
    return {
        TsGradPoint{0, kGradEnds, 0xFF000000u, 0},
        TsGradPoint{1, kGradEnds | kGradBlendOpacity, 0x00000000u, 100},
    };
}

void TGradBuilder::setPoints(const TsGradArray& gradient) {
    if (gradient.empty()) {
        m_points = DefaultPoints();
        return;
    }
    // The given order and mode bits are kept as they are, because normalize does not run here.
    m_points.assign(gradient.begin(), gradient.begin() + std::ptrdiff_t(std::min(gradient.size(), MaxPoints)));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        m_points[i].Index = std::uint16_t(i);
        m_points[i].Percent = std::min<std::uint8_t>(m_points[i].Percent, 100);
    }
}

std::string TGradBuilder::AsString() const {
    std::string text;
    for (const TsGradPoint& p : m_points)
        text += std::to_string(p.Color) + ";" + std::to_string(p.Percent) + ";" + std::to_string(p.Mode) + ";";
    // The count is a single character, so MaxPoints keeps it at or below '~'.
    text += static_cast<char>(64 + m_points.size());
    return text;
}

std::uint32_t TGradBuilder::Direction() const {
    // Only the first point's bits are read; normalize copies them onto every other point.
    return m_points.front().Mode & kGradDirectionMask;
}

void TGradBuilder::SetDirection(std::uint32_t direction) {
    direction &= kGradDirectionMask;
    // The value 3 names no direction and leaves the gradient unchanged.
    if (direction > kGradDiagonal)
        return;
    // normalize spreads the new direction to every point, and it sorts for vertical or horizontal
    // or reshapes to five corner points for diagonal.
    m_points.front().Mode = (m_points.front().Mode & ~kGradDirectionMask) | direction;
    normalize();
}

bool TGradBuilder::CanAddPoint() const {
    return Direction() != kGradDiagonal && m_points.size() < MaxPoints;
}

bool TGradBuilder::CanDeletePoint() const {
    return Direction() != kGradDiagonal && m_points.size() > 2;
}

bool TGradBuilder::CanMovePoint(std::size_t i) const {
    return Direction() != kGradDiagonal && i + 1 < m_points.size();
}

std::uint32_t TGradBuilder::ColorAt(int percent) const {
    percent = std::clamp(percent, 0, 100);
    const TsGradPoint* before = &m_points.front();
    const TsGradPoint* after = nullptr;
    // before ends as the last point at or below percent, and after as the first point above it. If
    // the first point is at 10 % and percent is 5, both are that point, and its colour is
    // returned.
    for (const TsGradPoint& p : m_points) {
        if (p.Percent <= percent)
            before = &p;
        else if (!after)
            after = &p;
    }
    // Past the last point, or with no width between the two points, there is nothing to blend.
    if (!after || after->Percent <= before->Percent)
        return before->Color;
    const int span = after->Percent - before->Percent;
    const int at = percent - before->Percent;
    std::uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((before->Color >> shift) & 0xFF);
        const int b = int((after->Color >> shift) & 0xFF);
        // Each byte moves by (b-a)*at/span, rounded to nearest with halves away from a: halfway
        // from 0 to 255 gives 128, and halfway from 255 to 0 gives 127.
        color |= std::uint32_t(a + ((b - a) * at + (b > a ? span / 2 : -span / 2)) / span) << shift;
    }
    return color;
}

std::size_t TGradBuilder::AddPoint(int percent) {
    if (!CanAddPoint())
        return NoPoint;
    percent = std::clamp(percent, 0, 100);
    TsGradPoint added;
    added.Color = ColorAt(percent);
    added.Percent = std::uint8_t(percent);
    // Before the first point further on, so that the end at 100 % stays the end.
    std::size_t at = 0;
    while (at + 1 < m_points.size() && m_points[at].Percent <= percent)
        ++at;
    // The new point looks as the gradient did there, so it blends when its band did.
    const bool blends = (m_points[at].Mode & kGradBlendOpacity) != 0 ||
                        (at > 0 && (m_points[at - 1].Mode & kGradBlendOpacity) != 0);
    added.Mode = blends ? kGradBlendOpacity : 0;
    m_points.insert(m_points.begin() + std::ptrdiff_t(at), added);
    // normalize finds the inserted point by its pre-sort index and returns its position after the
    // sort.
    return normalize(at);
}

std::size_t TGradBuilder::MovePoint(std::size_t i, int percent) {
    if (!CanMovePoint(i))
        return i;
    m_points[i].Percent = std::uint8_t(std::clamp(percent, 0, 100));
    // The stable sort decides the returned index; moving a point to 100 % leaves it just before
    // the end.
    return normalize(i);
}

bool TGradBuilder::DeletePoint(std::size_t i) {
    if (!CanDeletePoint() || i >= m_points.size())
        return false;
    // The direction is saved because the erased point may be the first one, which carries the
    // direction.
    const std::uint32_t direction = Direction();
    m_points.erase(m_points.begin() + std::ptrdiff_t(i));
    m_points.front().Mode = (m_points.front().Mode & ~kGradDirectionMask) | direction;
    normalize();
    return true;
}

void TGradBuilder::SetColor(std::size_t i, std::uint32_t color) {
    if (i >= m_points.size())
        return;
    m_points[i].Color = color;
    normalize();
}

void TGradBuilder::SetOpacity(std::size_t i, std::uint8_t opacity) {
    // Only the top byte changes, so the blue, green and red bytes are kept.
    if (i < m_points.size())
        SetColor(i, (m_points[i].Color & 0xFFFFFFu) | (std::uint32_t(opacity) << 24));
}

void TGradBuilder::SetBlendOpacity(std::size_t i, bool blend) {
    if (i >= m_points.size())
        return;
    // normalize then sets or clears bit 32 on the first point to match.
    m_points[i].Mode = blend ? m_points[i].Mode | kGradBlendOpacity : m_points[i].Mode & ~kGradBlendOpacity;
    normalize();
}

std::size_t TGradBuilder::normalize(std::size_t follow) {
    // Read before sorting, since the sort can move another point to the front.
    const std::uint32_t direction = Direction();
    // The current positions go into Index so that follow can be found after the sort moves points.
    for (std::size_t k = 0; k < m_points.size(); ++k)
        m_points[k].Index = std::uint16_t(k);
    // Stable, so a point moved onto a neighbour's position stays on its own side of it
    // (and never passes the end at 100 %).
    if (direction != kGradDiagonal)
        std::stable_sort(m_points.begin(), m_points.end(),
                         [](const TsGradPoint& a, const TsGradPoint& b) { return a.Percent < b.Percent; });
    if (direction == kGradDiagonal) {
        // A longer list is cut to five points and a shorter one padded with copies of its last
        // point; a followed point that is cut off gives NoPoint.
        m_points.resize(5, m_points.back());
        for (std::size_t k = 0; k < m_points.size(); ++k)
            m_points[k].Percent = std::uint8_t(25 * k);
    }
    std::size_t followed = NoPoint;
    for (std::size_t k = 0; k < m_points.size(); ++k)
        if (m_points[k].Index == follow)
            followed = k;
    // Text puts the last point at 100 %, so the list is kept that way.
    m_points.back().Percent = 100;
    bool anyBlends = false;
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        TsGradPoint& p = m_points[k];
        p.Index = std::uint16_t(k);
        // Direction, end and any-blend bits are cleared and set again from the new positions, so a
        // point that moved off an end loses bit 12.
        p.Mode = (p.Mode & ~(kGradDirectionMask | kGradEnds | kGradAnyBlendsOpacity)) | direction;
        if (k == 0 || k + 1 == m_points.size())
            p.Mode |= kGradEnds;
        anyBlends = anyBlends || (p.Mode & kGradBlendOpacity) != 0;
    }
    // Reading the text sets it from the points, so writing it keeps text and points alike.
    if (anyBlends)
        m_points.front().Mode |= kGradAnyBlendsOpacity;
    return followed;
}

} // namespace skin_format
