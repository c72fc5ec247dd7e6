/*
 * Converts text to a 32-bit integer, accepting nothing but a sign, a base prefix and digits.
 * paddedToInt drops blanks on both sides and defers to strictToInt.
 */
#include "font-editor/model/number_text.h"

namespace font_editor::model {

std::optional<std::int32_t> strictToInt(std::string_view text) {
    std::size_t i = 0;
    // Only spaces are skipped here, not tabs.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") {
        base = 16;
        i += 2;
    } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        i += 1;
    }
    // A lone sign or prefix, or an empty text, has no digits and is refused.
    if (i >= text.size())
        return std::nullopt;

    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Stopping past 32 bits keeps the 64-bit sum from overflowing: "0x100000000" is refused.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }

    if (base == 16) {
        // Hexadecimal spells the 32 bits themselves: 0xFFFFFFFF is -1.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }
    if (negative) {
        // 2147483648 is allowed only with a minus sign, giving INT32_MIN.
        if (value > 0x80000000ull)
            return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    }
    if (value > 0x7FFFFFFFull)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> paddedToInt(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return strictToInt(text);
}

} // namespace font_editor::model
