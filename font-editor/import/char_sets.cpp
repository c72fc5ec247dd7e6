/*
 * Maps character set codes to display names, code pages and per-byte Unicode tables for font
 * import. Set codes come from a font's OS/2 code page bits or an X11 registry and encoding pair.
 * codePageOf turns a set code into an iconv name, and makeTable uses it to build a 256-entry
 * byte-to-character table. codeCharacters caches one table per combination of set, symbol charmap
 * and upper-code mode behind a mutex, and codeSymbolTable applies that table to a classic font
 * table.
 */
#include "font-editor/import/char_sets.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "font-editor/model/latin_symbols.h"
#include "font-editor/model/windows_1252.h"

namespace font_editor::import {

std::vector<TCharSetRec> charSetTable(const model::LanguageTexts& texts) {
    std::vector<TCharSetRec> table;
    table.reserve(kCharSetCodes.size());
    for (std::size_t i = 0; i < kCharSetCodes.size(); ++i)
        table.push_back({texts.text("Font", static_cast<int>(i)), kCharSetCodes[i]});
    return table;
}

bool isKnownCharSet(int code) {
    return std::find(kCharSetCodes.begin(), kCharSetCodes.end(), code) != kCharSetCodes.end();
}

std::vector<std::string> charSetNames(const std::vector<std::uint8_t>& codes,
                                      const model::LanguageTexts& texts) {
    const std::vector<TCharSetRec> table = charSetTable(texts);
    // The list always starts with the table's second name; each code is then added once, and
    // repeated or already-listed names are skipped.
    std::vector<std::string> names{table[1].name};
    for (std::uint8_t code : codes) {
        std::string name;
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [code](const TCharSetRec& r) { return r.code == code; });
        if (entry != table.end()) {
            name = entry->name;
        } else {
            char text[24];
            std::snprintf(text, sizeof text, "Unknown %d", code);
            name = text;
        }
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::optional<std::uint8_t> charSetCodeForName(const std::string& name,
                                               const model::LanguageTexts& texts) {
    // Rebuilds the table on every call and returns the first entry whose translated name matches
    // exactly.
    for (const TCharSetRec& entry : charSetTable(texts))
        if (entry.name == name)
            return entry.code;
    return std::nullopt;
}

std::vector<std::uint8_t> charSetsFromCodePageBits(std::uint32_t codePageRange1) {
    // Bit number -> character set, as the OS/2 table defines the code page bits.
    struct Bit {
        int bit;
        std::uint8_t charset;
    };
    static constexpr Bit kBits[] = {
        {0, 0},    {1, 238},  {2, 204},  {3, 161},  {4, 162},  {5, 177},
        {6, 178},  {7, 186},  {8, 163},  {16, 222}, {17, 128}, {18, 134},
        {19, 129}, {20, 136}, {21, 130}, {29, 77},  {30, 255}, {31, 2},
    };
    std::vector<std::uint8_t> sets;
    // For example, codePageRange1 = 0b101 sets bits 0 and 2 and yields {0, 204}; bits missing from
    // kBits are ignored.
    for (const Bit& b : kBits)
        if (codePageRange1 & (1u << b.bit))
            sets.push_back(b.charset);
    return sets;
}

std::optional<std::uint8_t> charSetFromX11Encoding(const std::string& registry,
                                                   const std::string& encoding) {
    std::string r = registry;
    // Only the registry is upper-cased. The encoding is compared as given, so "iso8859" with "5"
    // yields 204.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::toupper(c); });
    if (r == "ISO8859") {
        static constexpr std::pair<const char*, std::uint8_t> kParts[] = {
            {"1", 0},   {"2", 238}, {"5", 204},  {"6", 178},  {"7", 161},
            {"8", 177}, {"9", 162}, {"11", 222}, {"13", 186}, {"15", 0},
        };
        for (const auto& [part, charset] : kParts)
            if (encoding == part)
                return charset;
        // An ISO8859 part not in kParts gives no set rather than falling through to the other
        // registries.
        return std::nullopt;
    }
    if (r == "ISO10646" || r == "ASCII")
        return 0;
    if (r == "KOI8")
        return 204;
    if (r.starts_with("JISX0201") || r.starts_with("JISX0208"))
        return 128;
    if (r.starts_with("KSC5601"))
        return 129;
    if (r.starts_with("GB2312"))
        return 134;
    if (r.starts_with("BIG5"))
        return 136;
    return std::nullopt;
}

const char* codePageOf(std::uint8_t charset) {
    switch (charset) {
    case 77:
        return "MACINTOSH";
    case 128:
        return "CP932";
    case 129:
        return "CP949";
    case 130:
        return "JOHAB";
    case 134:
        return "CP936";
    case 136:
        return "BIG5";
    case 161:
        return "CP1253";
    case 162:
        return "CP1254";
    case 163:
        return "CP1258";
    case 177:
        return "CP1255";
    case 178:
        return "CP1256";
    case 186:
        return "CP1257";
    case 204:
        return "CP1251";
    case 222:
        return "CP874";
    case 238:
        return "CP1250";
    case 255:
        return "CP437";
    default:
        return "CP1252"; // ANSI, default, symbol and codes outside the table
    }
}

namespace {

// One byte through iconv; nullopt when the code page has no character for it alone.
std::optional<char32_t> convertByte(iconv_t cd, unsigned char byte) {
    // Resets the converter's shift state so that no earlier byte can affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(byte)};
    char out[32];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0)
        return std::nullopt;
    // Vietnamese and Hebrew hold a base letter back for a combining mark: flush it.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    // Fewer than 4 output bytes means no complete UTF-32 character was produced. If several were
    // produced, only the first is kept.
    if (outPtr - out < 4)
        return std::nullopt;
    const auto* u = reinterpret_cast<const unsigned char*>(out);
    // Rebuilds the first character from little-endian bytes, matching the UTF-32LE target.
    return static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) |
                                 (static_cast<std::uint32_t>(u[3]) << 24));
}

// Western is the default, and having its table built in spares loading iconv's modules
// for every import.
using model::kWindows1252High;

CodeCharacters makeTable(std::uint8_t charset, bool symbolCharmap, UpperCodes upper) {
    // Starts as identity (byte c maps to code point c). A symbol set without a symbol charmap, and
    // a code page that iconv cannot open, both keep this identity.
    CodeCharacters table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<char32_t>(c);
    if (charset == kSymbolCharSet) {
        if (symbolCharmap)
            for (int c = 0; c < 256; ++c)
                table[static_cast<std::size_t>(c)] = static_cast<char32_t>(0xF000 + c);
    } else if (std::strcmp(codePageOf(charset), "CP1252") == 0) {
        // Only 0x80–0x9F differ from identity in the built-in table, and a zero entry there leaves
        // the byte as itself.
        for (int c = 0x80; c < 0xA0; ++c)
            if (const char32_t ch = kWindows1252High[static_cast<std::size_t>(c - 0x80)])
                table[static_cast<std::size_t>(c)] = ch;
    } else if (iconv_t cd = iconv_open("UTF-32LE", codePageOf(charset));
               cd != reinterpret_cast<iconv_t>(-1)) {
        for (int c = 0; c < 256; ++c)
            if (auto ch = convertByte(cd, static_cast<unsigned char>(c)))
                table[static_cast<std::size_t>(c)] = *ch;
        iconv_close(cd);
    }
    // Cyrillic overrides every other mapping for the upper half: 192 maps to 0x0410, and 255 maps
    // to 0x0410 + 63 = 0x044F.
    if (upper == UpperCodes::Cyrillic)
        for (int c = 192; c < 256; ++c)
            table[static_cast<std::size_t>(c)] = static_cast<char32_t>(0x0410 + (c - 192));
    return table;
}

} // namespace

std::optional<UpperCodes> upperCodesFromName(const std::string& name) {
    if (name == "cyrillic")
        return UpperCodes::Cyrillic;
    if (name == "charset")
        return UpperCodes::Charset;
    return std::nullopt;
}

const CodeCharacters& codeCharacters(std::uint8_t charset, bool symbolCharmap, UpperCodes upper) {
    static std::mutex mutex;
    static std::array<std::unique_ptr<const CodeCharacters>, 1024> tables;
    // Each combination gets its own slot: the charset (0–255), plus 256 for a symbol charmap on
    // the symbol set, plus 512 for Charset mode. For example, 204 in Charset mode uses slot 716,
    // and the largest slot is 1023.
    const std::size_t slot = charset + (symbolCharmap && charset == kSymbolCharSet ? 256u : 0u) +
                             (upper == UpperCodes::Charset ? 512u : 0u);
    std::lock_guard lock(mutex);
    // Tables are built once and never replaced, so the returned reference stays valid for the rest
    // of the program.
    if (!tables[slot])
        tables[slot] = std::make_unique<const CodeCharacters>(makeTable(charset, symbolCharmap, upper));
    return *tables[slot];
}

model::ClassicTable codeSymbolTable(const model::ClassicTable& table, std::uint8_t charset, UpperCodes upper) {
    // Cyrillic mode returns the classic table unchanged. Other modes map it through a table built
    // without the symbol charmap.
    if (upper == UpperCodes::Cyrillic)
        return table;
    return model::characterSymbolTable(table, codeCharacters(charset, false, upper));
}

} // namespace font_editor::import
