#pragma once
// Names read from files, made safe to print: a name may carry terminal escape sequences
// that retitle the terminal, clear the screen or hide text.

#include <cstdio>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace common {

enum class LineFeeds { Escape, Keep };

// `text` with whatever a terminal acts on written as an escape: "\n", "\r", "\t"; the
// other C0 controls and DEL as "\xNN"; the C1 controls (U+0080 to U+009F, which some
// terminals take for ESC sequences) and bytes of no well-formed UTF-8 sequence as
// "\xNN" per byte; the line separators and bidirectional controls, which reorder or
// break what follows, as "\uNNNN". Backslashes stay as they are, so escaping twice
// changes nothing and names with Windows separators stay readable. With
// LineFeeds::Keep "\n" passes: messages of several lines made of names already escaped.
inline std::string printable(std::string_view text, LineFeeds lineFeeds = LineFeeds::Escape) {
    std::string out;
    out.reserve(text.size());
    auto hexByte = [&](unsigned char byte) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            hexByte(byte);
            ++at;
            continue;
        }
        if (length == 1) {
            if (byte == '\n' && lineFeeds == LineFeeds::Keep)
                out += '\n';
            else if (byte == '\n')
                out += "\\n";
            else if (byte == '\r')
                out += "\\r";
            else if (byte == '\t')
                out += "\\t";
            else if (byte < 0x20 || byte == 0x7F)
                hexByte(byte);
            else
                out += static_cast<char>(byte);
            ++at;
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        const auto second = static_cast<unsigned char>(sequence[1]);
        if (byte == 0xC2 && second < 0xA0) { // U+0080 to U+009F
            hexByte(byte);
            hexByte(second);
        } else if (byte == 0xE2 && (second == 0x80 || second == 0x81)) {
            const unsigned code = 0x2000u + ((second & 0x3Fu) << 6) + (static_cast<unsigned char>(sequence[2]) & 0x3Fu);
            const bool format = (code >= 0x200E && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
                                (code >= 0x2066 && code <= 0x2069);
            if (format) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
                out += escaped;
            } else {
                out += sequence;
            }
        } else {
            out += sequence;
        }
        at += length;
    }
    return out;
}

} // namespace common
