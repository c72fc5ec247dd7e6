#pragma once
// Text encodings of skin description files: byte-order marks, UTF-8, Windows-1252.

#include <string>
#include <string_view>

namespace skin_format {

enum class TextEncoding { Ascii, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Windows1252 };

struct DecodedText {
    std::string utf8;      // the text as UTF-8, byte-order mark removed
    TextEncoding encoding; // how it was stored, so it can be written back the same way
};

// By byte-order mark (UTF-8, UTF-16); else UTF-8 when the bytes are valid UTF-8
// (plain ASCII reports Ascii); else Windows-1252.
DecodedText decodeText(std::string_view bytes);

// Encodes UTF-8 text in `encoding`. Text that an 8-bit or ASCII encoding cannot
// hold is written as UTF-8 with a byte-order mark instead; `used` says which.
std::string encodeText(std::string_view utf8, TextEncoding encoding, TextEncoding* used = nullptr);

// Windows-1252, the 8-bit code page of entry names and old files.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters Windows-1252 lacks become '?'; `lossless` tells whether any did.
std::string utf8ToCp1252(std::string_view utf8, bool* lossless = nullptr);

bool isValidUtf8(std::string_view bytes);

// ASCII letters upper-cased, everything else kept: how the format upper-cases names.
std::string upperAscii(std::string_view text);

} // namespace skin_format
