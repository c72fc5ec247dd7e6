/*
 * Converts skin text between stored bytes and UTF-8. decodeText picks an encoding from a
 * byte-order mark or from what the bytes allow, and returns UTF-8. encodeText converts back, and
 * switches to UTF-8 with a byte-order mark when the requested ASCII or Windows-1252 form would
 * lose characters. One strict UTF-8 decoder, nextCodePoint, serves validation and both conversions
 * out of UTF-8. The Windows-1252 table is read in both directions so that every byte survives a
 * round trip.
 */
#include "skin-format/text_encoding.h"

#include <array>
#include <cstdint>

#include "common/utf8.h"

namespace skin_format {
namespace {

// Code points of Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which decode to the C1 control of the same value.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

using common::appendUtf8;

// Decodes one UTF-8 sequence at `i`; returns false on a malformed one.
bool nextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra;
    std::uint32_t min;
    // The lead byte sets how many continuation bytes follow and the smallest code point that
    // length may encode. For C3 A9, extra is 1 and cp starts as 0x03, then becomes 0x03 << 6 |
    // 0x29 = 0xE9.
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte from 0xF8 to 0xFF, is not a valid start.
        return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // fails here rather than reading past it.
    if (i + static_cast<std::size_t>(extra) >= s.size())
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), values above U+10FFFF
    // and UTF-16 surrogate values.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    // i advances only on success; callers that replace a bad sequence step over one byte
    // themselves.
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (std::uint32_t(a) << 8 | b) : (std::uint32_t(b) << 8 | a);
    };
    // Reads two bytes per unit; a trailing odd byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        // A pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate
        // followed by anything else becomes U+FFFD, and the next unit is then decoded on its own.
        // A high surrogate in the last unit falls to the lone-surrogate branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                u = 0xFFFD;
            }
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD; // a lone surrogate
        }
        appendUtf8(out, u);
    }
    return out;
}

std::string utf8ToUtf16(std::string_view utf8, bool bigEndian) {
    std::string out;
    auto put = [&](std::uint32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        if (bigEndian) {
            out += hi;
            out += lo;
        } else {
            out += lo;
            out += hi;
        }
    };
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp;
        // Each malformed byte becomes one U+FFFD and is skipped alone, so decoding always moves
        // forward.
        if (!nextCodePoint(utf8, i, cp)) {
            cp = 0xFFFD;
            ++i;
        }
        // For U+1F600, 0xF600 is left after subtracting, giving the units 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::uint32_t cp;
        if (!nextCodePoint(bytes, i, cp))
            return false;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0 && kCp1252High[b - 0x80] != 0)
            appendUtf8(out, kCp1252High[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8, bool* lossless) {
    std::string out;
    bool all = true;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp;
        if (!nextCodePoint(utf8, i, cp)) {
            out += '?';
            all = false;
            ++i;
            continue;
        }
        // Code points up to 0x7F and from 0xA0 to 0xFF are written as one byte of the same value.
        // The rest are searched in the table, where a zero entry matches its own C1 value, so the
        // unassigned bytes encode back unchanged.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = 0;
        for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
            if (kCp1252High[k] == cp || (kCp1252High[k] == 0 && cp == 0x80 + k)) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        // A match always yields a byte of at least 0x80, so 0 here can only mean no match.
        if (mapped == 0) {
            mapped = '?';
            all = false;
        }
        out += mapped;
    }
    if (lossless)
        *lossless = all;
    return out;
}

DecodedText decodeText(std::string_view bytes) {
    // Byte-order marks are checked first and stripped. ASCII is tested before UTF-8 because it is
    // also valid UTF-8, and reporting it separately lets encodeText keep such files plain.
    // Windows-1252 comes last because it accepts any bytes. Empty input reports Ascii.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return {std::string(bytes.substr(3)), TextEncoding::Utf8Bom};
    if (bytes.starts_with("\xFF\xFE"))
        return {utf16ToUtf8(bytes.substr(2), false), TextEncoding::Utf16LeBom};
    if (bytes.starts_with("\xFE\xFF"))
        return {utf16ToUtf8(bytes.substr(2), true), TextEncoding::Utf16BeBom};
    if (isAscii(bytes))
        return {std::string(bytes), TextEncoding::Ascii};
    if (isValidUtf8(bytes))
        return {std::string(bytes), TextEncoding::Utf8};
    return {cp1252ToUtf8(bytes), TextEncoding::Windows1252};
}

std::string encodeText(std::string_view utf8, TextEncoding encoding, TextEncoding* used) {
    TextEncoding chosen = encoding;
    std::string out;
    switch (encoding) {
    // Both 8-bit cases fall back to Utf8Bom. The Utf8Bom case leaves out empty, so that the shared
    // step after the switch fills it.
    case TextEncoding::Ascii:
        if (isAscii(utf8))
            out = utf8;
        else
            chosen = TextEncoding::Utf8Bom;
        break;
    case TextEncoding::Utf8:
        out = utf8;
        break;
    case TextEncoding::Windows1252: {
        bool lossless = false;
        out = utf8ToCp1252(utf8, &lossless);
        if (!lossless)
            chosen = TextEncoding::Utf8Bom;
        break;
    }
    case TextEncoding::Utf16LeBom:
        // The UTF-16 forms get the byte-order mark that decodeText strips.
        out = "\xFF\xFE" + utf8ToUtf16(utf8, false);
        break;
    case TextEncoding::Utf16BeBom:
        out = "\xFE\xFF" + utf8ToUtf16(utf8, true);
        break;
    case TextEncoding::Utf8Bom:
        break;
    }
    if (chosen == TextEncoding::Utf8Bom)
        out = "\xEF\xBB\xBF" + std::string(utf8);
    if (used)
        *used = chosen;
    return out;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so non-ASCII text passes through
    // untouched.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace skin_format
