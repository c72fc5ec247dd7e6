/*
 * Turns the several written forms of a mask value into one fixed-width canonical text, and reads
 * or writes that text by position. NormalizeMaskValue picks the form by its first character ("^",
 * "~", "@", "!", or none for a bare file name) and splits the rest with Fields. It then hands the
 * fields to one of the from* builders. Each builder lays out the same 44 characters: "&", four
 * 4-digit rectangle fields, four 4-digit borders, one digit each for state count, mask type and
 * image type, a 2-digit draw mode, six zeros, then the file name. readCanonicalMask reads those
 * positions back, writeCanonicalMask builds them from range-checked numbers, and parseMaskValue
 * chains upper-casing, normalizing and reading.
 */
#include "skin-format/mask_values.h"

#include <algorithm>
#include <vector>

#include "common/ini_document.h"
#include "skin-format/scale_variants.h"
#include "skin-format/text_encoding.h"

namespace skin_format {

namespace {

// Functions rather than globals: safe to use from other files' static initialisers.
std::string zeros16() { return std::string(16, '0'); }
std::string zeros32() { return std::string(32, '0'); }

// Empty text is no number here, so an empty field takes the zero path in digits and readField.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Fields between separators, empty ones skipped, as the earlier forms count them.
class Fields {
public:
    // The marker that opens a value leaves an empty first field, which is dropped, so f(1) is the
    // text after the marker; "^1^^2" gives the fields "1" and "2".
    Fields(std::string_view value, char separator) {
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t end = value.find(separator, start);
            if (end == std::string_view::npos)
                end = value.size();
            if (end > start)
                m_fields.push_back(value.substr(start, end - start));
            start = end + 1;
        }
    }

    std::size_t count() const { return m_fields.size(); }
    // Field n counting from 1; empty when missing.
    std::string_view operator()(std::size_t n) const { return n >= 1 && n <= m_fields.size() ? m_fields[n - 1] : ""; }

private:
    std::vector<std::string_view> m_fields;
};

// The field as `width` digits. Written values are already that wide; a shorter
// number is padded, and anything else (missing, not a number, too wide) becomes
// zeros so that the canonical positions stay where they belong.
std::string digits(std::string_view field, std::size_t width) {
    field = common::trimBlanks(field);
    if (!allDigits(field))
        return std::string(width, '0');
    // Leading zeros go before the width test, so "00012" still fits four digits as "0012" while
    // "12345" becomes "0000"; an all-zero field empties and pads back to zeros.
    std::size_t firstSignificant = std::min(field.find_first_not_of('0'), field.size());
    field.remove_prefix(firstSignificant);
    if (field.size() > width)
        return std::string(width, '0');
    return std::string(width - field.size(), '0') + std::string(field);
}

// Every caller here passes at most four digits already checked, so the result stays within 0-9999.
int toInt(std::string_view digitText) {
    int n = 0;
    for (char c : digitText)
        n = n * 10 + (c - '0');
    return n;
}

// The kind field of a "!" value, clamped to 0-4; 0 when it is not a number.
char kindDigit(std::string_view field) {
    field = common::trimBlanks(field);
    // Examples: "003" gives '3', "7" or "12" gives '4', "-1" or "x" gives '0'.
    bool negative = !field.empty() && field.front() == '-';
    if (negative)
        field.remove_prefix(1);
    if (!allDigits(field) || negative)
        return '0';
    field.remove_prefix(std::min(field.find_first_not_of('0'), field.size()));
    if (field.size() > 1 || (!field.empty() && field.front() > '4'))
        return '4';
    return field.empty() ? '0' : field.front();
}

std::string fromCaret(std::string_view value, const Fields& f) {
    // Fields 1-4 are the rectangle, 5-8 the borders, 9 the state count, 10 the mask type and 11
    // the draw mode; the image type is written as 0 (border) and there is no file name.
    std::string rect = digits(f(1), 4) + digits(f(2), 4) + digits(f(3), 4) + digits(f(4), 4);
    std::string borders[4] = {digits(f(5), 4), digits(f(6), 4), digits(f(7), 4), digits(f(8), 4)};
    std::string states = digits(f(9), 1);
    std::string maskType = digits(f(10), 1);

    bool noBorders = std::all_of(std::begin(borders), std::end(borders), [](const std::string& b) { return b == "0000"; });
    // Borders are derived only when all four are zero and the value is longer than 47 characters:
    // a non-zero field 12 becomes every border, else each border is half a state less one pixel.
    if (noBorders && value.size() > 47) {
        std::string given = digits(f(12), 4);
        if (given != "0000") {
            std::fill(std::begin(borders), std::end(borders), given);
        } else {
            int width = toInt(rect.substr(8, 4)) - toInt(rect.substr(0, 4));
            int height = toInt(rect.substr(12, 4)) - toInt(rect.substr(4, 4));
            // No states would divide by zero; the width is then one state.
            int stateCount = std::max(1, toInt(states));
            int parts = toInt(maskType) + 1;
            // Rectangle 0,0,60,40 with 3 states and mask type 1: 60 / 3 = 20 gives (20 - 1) / 2 =
            // 9 for WL and WR, and 40 / 2 = 20 gives 9 for WT and WB; a negative result clamps to
            // 0.
            std::string horizontal = digits(std::to_string(std::max(0, (width / stateCount - 1) / 2)), 4);
            std::string vertical = digits(std::to_string(std::max(0, (height / parts - 1) / 2)), 4);
            borders[0] = borders[2] = horizontal;
            borders[1] = borders[3] = vertical;
        }
    }
    return "&" + rect + borders[0] + borders[1] + borders[2] + borders[3] + states + maskType + "0" +
           digits(f(11), 2) + "000000";
}

std::string fromTilde(const Fields& f) {
    // Fields 1-4 are the rectangle, 5 the draw mode, 6 begins with the mask type and 7 is the file
    // name; borders are zero, with one state and image type 1 (texture).
    std::string rect = digits(f(1), 4) + digits(f(2), 4) + digits(f(3), 4) + digits(f(4), 4);
    // The mask type is one character after a two-digit draw mode: the first
    // character of field 6.
    std::string_view sixth = f(6);
    char maskType = !sixth.empty() && sixth.front() >= '0' && sixth.front() <= '9' ? sixth.front() : '0';
    std::string fileName(f.count() > 6 ? f(7) : "");
    return "&" + rect + zeros16() + "1" + maskType + "1" + digits(f(5), 2) + "00" + "0000" + fileName;
}

std::string fromAt(const Fields& f) {
    // Fields 1-4 are the rectangle, 5 the state count and 6 the mask type; image type 2 (glyph),
    // draw mode 00, no file name.
    std::string rect = digits(f(1), 4) + digits(f(2), 4) + digits(f(3), 4) + digits(f(4), 4);
    return "&" + rect + zeros16() + digits(f(5), 1) + digits(f(6), 1) + "2" + "00000000";
}

// The "!" form and bare file names (kind 1 without a "!").
std::string fromBang(std::string_view value, const Fields& f, char kind, bool bare) {
    // Field 1 is the file name, 2 the state count, 3 the mask type and 9 the draw mode; the kind
    // decides whether fields 5-8 are borders or the rectangle.
    std::string tail = std::string(1, kind) + digits(f(9), 2) + "000000" + std::string(f(1));
    std::string statesAndType = digits(f(2), 1) + digits(f(3), 1);
    switch (kind) {
    case '0':
    case '3':
        // Kinds 0 and 3 take fields 5-8 as borders over an all-zero rectangle; kind 3 with fewer
        // than five fields becomes one state of mask type 0.
        if (kind == '3' && f.count() < 5)
            return "&" + zeros32() + "10" + kind + "00" + "000000" + std::string(f(1));
        return "&" + zeros16() + digits(f(5), 4) + digits(f(6), 4) + digits(f(7), 4) + digits(f(8), 4) +
               statesAndType + tail;
    case '1':
        // A bare value without "!" is all file name; a bare value with "!" reads its fields like
        // "!" kind 1, with zero rectangle and borders.
        if (bare && value.find('!') == std::string_view::npos)
            return "&" + zeros32() + "10" + kind + "00" + "000000" + std::string(value);
        return "&" + zeros32() + statesAndType + tail;
    // Kinds 2 and 4 take fields 5-8 as the rectangle; with fewer than five fields the rectangle
    // stays zero.
    default: // 2, 4
        if (f.count() < 5)
            return "&" + zeros32() + statesAndType + tail;
        return "&" + digits(f(5), 4) + digits(f(6), 4) + digits(f(7), 4) + digits(f(8), 4) + zeros16() +
               statesAndType + tail;
    }
}

// A value ending before the position reads 0, and one ending inside a field reads the digits
// present, so "&12" gives Left 12.
int readField(std::string_view canonical, std::size_t position, std::size_t width) {
    if (position >= canonical.size())
        return 0;
    std::string_view field = canonical.substr(position, width);
    return allDigits(field) ? toInt(field) : 0;
}

bool fits(int n, int max) {
    return n >= 0 && n <= max;
}

// Callers test with fits first, so the number is never negative or wider than `width`.
std::string padded(int n, std::size_t width) {
    std::string text = std::to_string(n);
    return std::string(width - text.size(), '0') + text;
}

} // namespace

std::string NormalizeMaskValue(std::string_view value) {
    // An empty value has no marker and is read like a (short) bare file name.
    char marker = value.empty() ? '\0' : value.front();
    if (marker == '&')
        return std::string(value);

    // A bare value splits at "!", so "A.BMP!3" gives "A.BMP" and "3"; the marked forms split at
    // their own marker.
    bool bare = marker != '!' && marker != '^' && marker != '~' && marker != '@';
    // A bare file name is read like a "!" value of kind 1.
    Fields f(value, bare ? '!' : marker);
    // The kind is the image-type digit: field 4 for "!", fixed for "^" and "@", else 1 (texture);
    // fromTilde writes its own.
    char kind = '1';
    switch (marker) {
    case '!': kind = kindDigit(f(4)); break;
    case '^': kind = '0'; break;
    case '@': kind = '2'; break;
    default: break;
    }

    // Values under four characters get three states, mask type 0, draw mode 01, zero rectangle and
    // borders; only "!" and bare values keep a file name.
    if (value.size() < 4) {
        std::string fileName = marker == '!' ? std::string(f(1)) : bare ? std::string(value) : std::string();
        return "&" + zeros32() + "30" + kind + "01" + "00" + "0000" + fileName;
    }
    switch (marker) {
    case '^': return fromCaret(value, f);
    case '~': return fromTilde(f);
    case '@': return fromAt(f);
    default: return fromBang(value, f, kind, bare);
    }
}

bool IsMaskValue(std::string_view value) {
    // Upper-casing first lets ".jpg" and ".bmp" match anywhere in the value, not only at its end.
    std::string upper = upperAscii(value);
    if (!upper.empty() && std::string_view("!&@^~").find(upper.front()) != std::string_view::npos)
        return true;
    return upper.find(".JPG") != std::string::npos || upper.find(".BMP") != std::string::npos;
}

bool isMaskKey(std::string_view key, std::string_view value) {
    return !isScaleVariantKey(key) && IsMaskValue(value);
}

CanonicalMask parseMaskValue(std::string_view value) {
    // Upper-casing before normalizing upper-cases the file name as well, which imageFile relies on
    // when matching packed entry names.
    return readCanonicalMask(NormalizeMaskValue(upperAscii(value)));
}

// Position 0 is not checked and positions 38-43 are skipped; image type digits above 4 clamp to
// the last enum value.
CanonicalMask readCanonicalMask(std::string_view canonical) {
    CanonicalMask mask;
    mask.Left = readField(canonical, 1, 4);
    mask.Top = readField(canonical, 5, 4);
    mask.Right = readField(canonical, 9, 4);
    mask.Bottom = readField(canonical, 13, 4);
    mask.WL = readField(canonical, 17, 4);
    mask.WT = readField(canonical, 21, 4);
    mask.WR = readField(canonical, 25, 4);
    mask.WB = readField(canonical, 29, 4);
    mask.ImageCount = readField(canonical, 33, 1);
    mask.MaskType = readField(canonical, 34, 1);
    mask.ImgType = static_cast<TkvImgType>(std::min(readField(canonical, 35, 1), 4));
    mask.DrawMode = readField(canonical, 36, 2);
    if (canonical.size() > kCanonicalMaskLength)
        mask.FileName = canonical.substr(kCanonicalMaskLength);
    return mask;
}

std::optional<std::string> writeCanonicalMask(const CanonicalMask& mask) {
    // Every number is checked before any text is built, so a bad one yields nothing rather than a
    // misaligned value.
    for (int n : {mask.Left, mask.Top, mask.Right, mask.Bottom, mask.WL, mask.WT, mask.WR, mask.WB})
        if (!fits(n, 9999))
            return std::nullopt;
    int imgType = static_cast<int>(mask.ImgType);
    if (!fits(mask.ImageCount, 9) || !fits(mask.MaskType, 9) || !fits(imgType, 4) || !fits(mask.DrawMode, 99))
        return std::nullopt;
    // A line break would end the INI line; other control characters cannot name a file.
    if (std::any_of(mask.FileName.begin(), mask.FileName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }))
        return std::nullopt;

    std::string text = "&";
    for (int n : {mask.Left, mask.Top, mask.Right, mask.Bottom, mask.WL, mask.WT, mask.WR, mask.WB})
        text += padded(n, 4);
    text += padded(mask.ImageCount, 1) + padded(mask.MaskType, 1) + padded(imgType, 1);
    // The six zeros fill positions 38-43 so the file name starts at kCanonicalMaskLength.
    text += padded(mask.DrawMode, 2) + "000000" + mask.FileName;
    return text;
}

} // namespace skin_format
