/*
 * Turns description values into numbers, colours, booleans and version numbers. Integer text is
 * first split into sign, base and magnitude by splitNumber, and bitPattern then checks it against
 * a bit width: 32 for parseInteger, 64 for parseIntegerLow32, which keeps only the low word. The
 * document readers fetch the raw value and use the fallback when the key is absent or the value
 * cannot be parsed. The GLOBALINFO button-colour keys go through the 64-bit path.
 */
#include "skin-format/skin_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace skin_format {

namespace {

// An integer text taken apart: sign, base and magnitude.
struct NumberText {
    bool negative = false;
    bool hexadecimal = false;
    // The absolute value; the sign is applied only in bitPattern.
    std::uint64_t magnitude = 0;
};

// Letters count only in hexadecimal mode, so "1A" fails as a decimal number.
int digitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hexadecimal && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hexadecimal && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Sign, base and magnitude; nullopt for anything but a number or a magnitude beyond 64 bits.
std::optional<NumberText> splitNumber(std::string_view text) {
    NumberText number;
    // The sign must come before the base prefix: "-$FF" parses, but "$-FF" fails at '-'.
    if (!text.empty() && text.front() == '-') {
        number.negative = true;
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') {
        number.hexadecimal = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        number.hexadecimal = true;
        text.remove_prefix(2);
    }
    // A bare "-", "$" or "0x" has no digits and fails.
    if (text.empty())
        return std::nullopt;
    const std::uint64_t base = number.hexadecimal ? 16 : 10;
    for (char c : text) {
        const int digit = digitValue(c, number.hexadecimal);
        if (digit < 0)
            return std::nullopt;
        // This ensures magnitude*base+digit stays within 2^64-1, so a value that would wrap is
        // refused.
        if (number.magnitude >
            (std::numeric_limits<std::uint64_t>::max() - std::uint64_t(digit)) / base)
            return std::nullopt;
        number.magnitude = number.magnitude * base + std::uint64_t(digit);
    }
    return number;
}

// Hexadecimal gives a bit pattern of `bits` bits; decimal must fit the signed range of that width.
std::optional<std::uint64_t> bitPattern(const NumberText& number, int bits) {
    // For 32 bits signedMax is 2147483647. A negative decimal may reach 2147483648, the most
    // negative int32.
    const std::uint64_t signedMax = (std::uint64_t(1) << (bits - 1)) - 1;
    const std::uint64_t patternMax =
        bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t(1) << bits) - 1;
    // Hexadecimal is a raw pattern: "$FFFFFFFF" passes for 32 bits and parseInteger returns -1.
    // "$100000000" fails.
    if (number.hexadecimal) {
        if (number.magnitude > patternMax)
            return std::nullopt;
    } else if (number.magnitude > signedMax + (number.negative ? 1 : 0)) {
        return std::nullopt;
    }
    // Two's complement negation in unsigned arithmetic: no overflow for the most negative value.
    return number.negative ? std::uint64_t(0) - number.magnitude : number.magnitude;
}

} // namespace

// Blends each of the three low bytes. With a=0x0000FF, b=0 and k=128, the low byte is 255*128/256
// = 127. Because the sum is divided by 256, k=255 gives 254, not a's exact 255.
std::int32_t mix(std::int32_t a, std::int32_t b, int k) {
    k = std::clamp(k, 0, 255);
    const auto ua = std::uint32_t(a);
    const auto ub = std::uint32_t(b);
    std::uint32_t result = ua & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t ca = (ua >> shift) & 0xFF;
        const std::uint32_t cb = (ub >> shift) & 0xFF;
        const std::uint32_t mixed = (ca * std::uint32_t(k) + cb * std::uint32_t(255 - k)) / 256;
        result |= mixed << shift;
    }
    return std::int32_t(result);
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    const auto number = splitNumber(text);
    if (!number)
        return std::nullopt;
    const auto bits = bitPattern(*number, 32);
    if (!bits)
        return std::nullopt;
    return std::int32_t(std::uint32_t(*bits));
}

// Decimal text above 2^31 passes here: "4278190080" gives 0xFF000000, which parseIntegerValue then
// casts to a negative int32.
std::optional<std::uint32_t> parseIntegerLow32(std::string_view text) {
    const auto number = splitNumber(text);
    if (!number)
        return std::nullopt;
    const auto bits = bitPattern(*number, 64);
    if (!bits)
        return std::nullopt;
    return std::uint32_t(*bits & 0xFFFFFFFFu);
}

// The hand check leaves only sign, digits and one point. "-", "." and "1.2.3" are refused before
// from_chars runs.
std::optional<double> parseVersionNumber(std::string_view text) {
    // Checked by hand first: from_chars would also take exponents, "inf" and "nan".
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Case-sensitive, so "true" and "yes" are false.
bool parseBoolean(std::string_view text) {
    return text == "TRUE" || text == "1";
}

bool isButtonColourKey(std::string_view section, std::string_view key) {
    static constexpr std::array<std::string_view, 6> kKeys = {
        "BTNCOLOR1ACTIVE", "BTNCOLOR2ACTIVE",  "BTNCOLOR1NORMAL",
        "BTNCOLOR2NORMAL", "BTNCOLOR1PRESSED", "BTNCOLOR2PRESSED"};
    // The section and key names match ignoring case.
    if (!common::namesEqual(section, "GLOBALINFO", common::NameMatch::IgnoreCase))
        return false;
    return std::any_of(kKeys.begin(), kKeys.end(), [&](std::string_view k) {
        return common::namesEqual(k, key, common::NameMatch::IgnoreCase);
    });
}

std::optional<std::int32_t> parseIntegerValue(std::string_view section, std::string_view key,
                                              std::string_view text) {
    if (isButtonColourKey(section, key)) {
        const auto low = parseIntegerLow32(text);
        if (!low)
            return std::nullopt;
        return std::int32_t(*low);
    }
    return parseInteger(text);
}

std::optional<std::int32_t> readIntegerIfValid(const SkinDocument& doc, std::string_view section,
                                               std::string_view key) {
    const auto text = doc.value(section, key);
    if (!text)
        return std::nullopt;
    return parseIntegerValue(section, key, *text);
}

// An empty value fails splitNumber, so it gives the fallback like an absent key.
std::int32_t readInteger(const SkinDocument& doc, std::string_view section, std::string_view key,
                         std::int32_t fallback) {
    return readIntegerIfValid(doc, section, key).value_or(fallback);
}

// The fallback round-trips through int32 unchanged. A decimal above 2^31 fails except under a
// button-colour key, so other alpha colours need hexadecimal text such as "$99000000".
std::uint32_t readAlphaColour(const SkinDocument& doc, std::string_view section,
                              std::string_view key, std::uint32_t fallback) {
    return std::uint32_t(readInteger(doc, section, key, std::int32_t(fallback)));
}

bool readBoolean(const SkinDocument& doc, std::string_view section, std::string_view key,
                 bool fallback) {
    // Only an absent key gives the fallback: a present "yes" or empty value is false.
    const auto text = doc.value(section, key);
    return text ? parseBoolean(*text) : fallback;
}

double readVersionNumber(const SkinDocument& doc, std::string_view section, std::string_view key,
                         double fallback) {
    const auto text = doc.value(section, key);
    if (!text)
        return fallback;
    return parseVersionNumber(*text).value_or(fallback);
}

std::string readText(const SkinDocument& doc, std::string_view section, std::string_view key,
                     std::string_view fallback) {
    auto text = doc.value(section, key);
    return text ? std::move(*text) : std::string(fallback);
}

} // namespace skin_format
