/*
 * Turns the "Characters" field into a 256-bit set of codes and back, and finds the first..last
 * span a set covers. parseCodeList splits on commas and sets the bits of each code or low-high
 * range; codeListText walks the set in code order and writes its runs back out in hexadecimal;
 * codeSetRange scans from both ends for the outermost set bits.
 */
#include "font-editor/import/code_subset.h"

#include <cctype>
#include <cstdio>

#include "font-editor/model/number_text.h"

namespace font_editor::import {
namespace {

std::string_view trimmed(std::string_view text) {
    // The cast keeps bytes above 0x7F from reaching isspace as negative values, for which it is
    // not defined.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A code 0..255, decimal or 0x hexadecimal, as the font files write numbers.
std::optional<int> codeNumber(std::string_view text) {
    const std::optional<std::int32_t> value = model::paddedToInt(text);
    // A number past 255 is refused rather than clipped, so "0x100" fails the whole list.
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return *value;
}

std::string hexCode(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

} // namespace

std::optional<CodeSet> parseCodeList(std::string_view text, std::string* error) {
    auto failWith = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return std::optional<CodeSet>();
    };
    CodeSet codes;
    std::size_t start = 0;
    // The <= lets one more item be read after the last comma, which is how an empty final item is
    // seen: "1," ends on an empty item and is accepted, "1,,2" and "," fail with an empty item,
    // and "" fails as an empty list.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view item = trimmed(text.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            if (comma == text.size() && codes.any())
                break; // a trailing comma
            return failWith(codes.any() || comma < text.size() ? "an empty item in the list"
                                                               : "the list of codes is empty");
        }
        const std::size_t dash = item.find('-');
        const std::optional<int> low = codeNumber(item.substr(0, dash));
        const std::optional<int> high =
            dash == std::string_view::npos ? low : codeNumber(item.substr(dash + 1));
        if (!low || !high)
            return failWith("\"" + std::string(item) + "\" is not a code 0..255 or a range of them");
        if (*high < *low)
            return failWith("the range \"" + std::string(item) + "\" ends before it starts");
        // Overlapping or repeated codes only set the same bit again, so "0x41,0x40-0x42" holds
        // three codes.
        for (int c = *low; c <= *high; ++c)
            codes.set(static_cast<std::size_t>(c));
    }
    return codes;
}

std::string codeListText(const CodeSet& codes) {
    std::string text;
    for (int c = 0; c < 256;) {
        if (!codes.test(static_cast<std::size_t>(c))) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < 256 && codes.test(static_cast<std::size_t>(end + 1)))
            ++end;
        auto add = [&](const std::string& part) { text += (text.empty() ? "" : ",") + part; };
        // Only runs of three or more become ranges: 0x41..0x42 is written "0x41,0x42", 0x41..0x43
        // "0x41-0x43"; an empty set gives an empty text.
        if (end - c >= 2) {
            add(hexCode(c) + "-" + hexCode(end));
        } else {
            for (int k = c; k <= end; ++k)
                add(hexCode(k));
        }
        c = end + 1;
    }
    return text;
}

CodeRange codeSetRange(const CodeSet& codes) {
    CodeRange range{0, 0};
    int c = 0;
    while (c < 256 && !codes.test(static_cast<std::size_t>(c)))
        ++c;
    // For an empty set both scans run off their ends and the result is 0..0; {0x20, 0xB0} gives
    // 32..176.
    range.first = c < 256 ? c : 0;
    c = 255;
    while (c > 0 && !codes.test(static_cast<std::size_t>(c)))
        --c;
    range.last = c;
    return range;
}

} // namespace font_editor::import
