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
    return int(std::clamp<long long>(n, lo, hi));
}

TsGradArray parseEarlierForm(std::string_view value) {
    std::vector<std::string_view> fields = splitFields(value);
    std::size_t count = fields.size() / 5;
    TsGradArray points;
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        TsGradPoint p;
        p.Index = std::uint16_t(i);
        p.Color = low32(fields[5 * i]) | 0xFF000000u;
        p.Mode = low32(fields[5 * i + 3]) & ~kGradBlendOpacity;
        p.Percent = std::uint8_t(sum);
        // A span below 0 is ignored, which clamping to 0 achieves.
        sum = std::min(100, sum + clamped(fields[5 * i + 2], 0, 100));
        points.push_back(p);
    }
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
    int declared = int(static_cast<unsigned char>(value.back())) - 64;
    if (declared <= 0)
        return {};
    // The count character is no field: a text cut short must not lend it as a number.
    std::vector<std::string_view> fields = splitFields(value.substr(0, value.size() - 1));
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
    if (anyBlends)
        points.front().Mode |= kGradAnyBlendsOpacity;
    return points;
}

} // namespace

TsGradArray ParseGradientString(std::string_view value) {
    if (value.size() <= 4)
        return {};
    TsGradArray points = value.back() == '0' ? parseEarlierForm(value) : parseCurrentForm(value);
    if (!points.empty())
        points.back().Percent = 100;
    return points;
}

TGradBuilder::TGradBuilder() : m_points(DefaultPoints()) {}

TGradBuilder::TGradBuilder(const TsGradArray& gradient) {
    setPoints(gradient);
}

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
    text += static_cast<char>(64 + m_points.size());
    return text;
}

} // namespace skin_format
