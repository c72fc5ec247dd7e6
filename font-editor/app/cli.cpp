/*
 * The ferrow-cli command line: runCli hands the first argument to a command runner, which parses
 * its own options, reads or writes font files through the model and returns an exit status. The
 * helpers say, fail and usage print one line to the error stream with unprintable bytes escaped.
 * fail and usage return kExitFailure or kExitUsage, so a runner can end with return usage(...).
 * convert and info are defined here; the import and preview runners come from cli_commands.h and
 * use lowerExtension, refuseFontPath, cliNumber, refuseFontName and writeHeader. The overload that
 * takes a loader reads the language texts only for commands that may need them.
 */
#include "font-editor/app/cli.h"

#include "font-editor/app/cli_commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/cli_support.h"
#include "common/json_writer.h"
#include "common/printable.h"
#include "font-editor/import/name_check.h"
#include "font-editor/model/bdf_font.h"
#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/font_file_kind.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/gfx_header_writer.h"

namespace font_editor::app {
namespace {

using namespace font_editor::model;
namespace fs = std::filesystem;

// The full text is printed only on request; an error prints one line and kHelpHint instead.
constexpr const char* kUsage =
    "Usage: ferrow-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  convert INPUT OUTPUT [--name NAME]\n"
    "      Read a GFX header (.h), a BDF font (.bdf) or a classic font file (any other\n"
    "      name, as the editor opens it) and write OUTPUT as a GFX header when it ends\n"
    "      in .h, as a BDF font when it ends in .bdf, as a classic font file when it\n"
    "      ends in .c. Suffixes match in either case; an OUTPUT with any other suffix is\n"
    "      refused.\n"
    "      A header font becomes a classic font by the top-left 5 x 8 block of\n"
    "      each glyph. --name sets the font name of a written header (default: the\n"
    "      header's own name, or the output file's name for a classic font).\n"
    "      Every --name is refused (status 1) when empty or with one of \\ / : * ? \" < > | ;\n"
    "  info FILE [--glyphs] [--json]\n"
    "      Print the font's name, range, metrics and the bytes the device holds\n"
    "      (bitmap, glyph table at 7 bytes a glyph, in all); --glyphs adds one line\n"
    "      per glyph: code, width, height, xAdvance, xOffset, yOffset, bits in hex.\n"
    "      --json prints the same facts as one JSON object, numbers as numbers\n"
    "      (first and last too), the glyphs as an array of objects.\n"
    "  import-font FONTFILE --size PT|--px N [--first N] [--last N] [--codes LIST]\n"
    "              [--name NAME] [--charset CODE] [--upper cyrillic|charset]\n"
    "              [--bold] [--italic] [--dpi N] -o OUT.h\n"
    "      Render the codes first..last (default 32..255), or only those of --codes,\n"
    "      of a TrueType, OpenType, BDF or PCF file into a GFX header. Numbers are\n"
    "      decimal or 0x hexadecimal; see 'ferrow-cli import-font --help'.\n"
    "  import-family FAMILY --size PT [same options] -o OUT.h\n"
    "      The same with an installed font family.\n"
    "  import-picture FILE [--threshold N] [--invert] [--weights 1|2|3] [--x N] [--y N]\n"
    "                 -o OUT.h\n"
    "      Turn a window of at most 100 x 100 pixels of a PNG, JPEG, BMP or ICO picture\n"
    "      (read as its extension says; transparent parts count as white) into a\n"
    "      one-glyph font (code 48) named after the file. Grey levels at or above the\n"
    "      threshold (0..255, default 127) become paper, darker ones ink; --invert swaps\n"
    "      them. --weights: 1 BT.601 luma, 2 average, 3 BT.709 luma (default: the\n"
    "      dialog's starting weights). --x and --y place the window's top-left corner\n"
    "      (default 0); beyond the picture's width (height) - 100 they are refused.\n"
    "  preview FONT -o OUT.png|OUT.bmp [--scale N] [--text TEXT [--text-size 1..4]]\n"
    "          [--colours oled|epaper]\n"
    "      Draw every glyph of the font on a common baseline, as the preview window does,\n"
    "      or with --text that text (UTF-8; \\n in it starts a line) as the device\n"
    "      library draws it at its text size, into a PNG or a 24-bit BMP picture as the\n"
    "      output's suffix says; --scale enlarges every pixel (1..32). Colours: the light\n"
    "      theme's, white on black (oled) or black on white (epaper).\n"
    "  --help       Show this text.\n"
    "  --version    Show the version.\n"
    "\n"
    "Names read from files are printed with control characters escaped (\\n, \\t,\n"
    "\\x1b; bytes that are not UTF-8 as \\xNN).\n"
    "\n"
    "Exit status: 0 success, 1 a file could not be read or written, 2 bad usage.\n";

constexpr const char* kHelpHint = "Try 'ferrow-cli --help' for more information.\n";

constexpr const char* kVersion = "ferrow-cli 0.1.0\n";


// Reader messages put a line feed and a carriage return before the quoted text;
// a terminal wants just the line feed.
std::string forTerminal(std::string text) {
    // Each line feed followed by a carriage return loses the carriage return. A lone carriage
    // return is kept and later escaped by say.
    for (std::size_t at; (at = text.find("\n\r")) != std::string::npos;)
        text.erase(at + 1, 1);
    return text;
}

} // namespace

void say(std::ostream& err, const std::string& text) {
    // File names and texts read from damaged files may hold any bytes; a terminal gets
    // them escaped.
    err << "ferrow-cli: " << common::printable(text, common::LineFeeds::Keep) << "\n";
}

std::string lowerExtension(const fs::path& path) {
    // Only the ASCII letters A to Z are lowered, so ".H" compares equal to ".h". A name without a
    // dot gives an empty extension, which refuseFontPath refuses.
    std::string extension = path.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Returns nothing when the suffix is allowed; otherwise it prints why and returns the usage
// status. With classicAllowed, .h, .c and .bdf pass; without it only .h passes, so out.bdf is then
// refused.
std::optional<int> refuseFontPath(const fs::path& file, bool classicAllowed, std::ostream& err) {
    const std::string extension = lowerExtension(file);
    if (extension == ".h" || (classicAllowed && (extension == ".c" || extension == ".bdf")))
        return std::nullopt;
    // Guessing the kind would write one kind that is later read as the other.
    return usage(err, "\"" + file.string() + "\": " +
                          (classicAllowed ? "a font file must end in .h (GFX header), .c (classic font) or .bdf (BDF font)"
                                          : "the output is a GFX header and must end in .h"));
}

// Messages that quote the file already are not prefixed with it again.
int fail(std::ostream& err, const fs::path& file, const std::string& text) {
    // For example, a reader text that already contains the file name in double quotes is printed
    // as it is, while any other text gets the file name and ": " in front.
    const bool named = text.find("\"" + file.string() + "\"") != std::string::npos;
    say(err, (named ? "" : file.string() + ": ") + forTerminal(text));
    return kExitFailure;
}

int usage(std::ostream& err, const std::string& problem) {
    // The whole usage text would bury the reason; one line says where it is.
    say(err, problem);
    err << kHelpHint;
    return kExitUsage;
}

// Accepts decimal digits, or 0x or 0X followed by hex digits, with no sign, spaces or suffix;
// "0x1F" gives 31. "0x" alone is read as decimal and fails on the x, and an empty text fails at
// once.
std::optional<int> cliNumber(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::size_t start = hex ? 2 : 0;
    if (start >= text.size())
        return std::nullopt;
    long long value = 0;
    for (std::size_t at = start; at < text.size(); ++at) {
        const char ch = text[at];
        int digit = -1;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (hex && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (hex && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        // The limit is checked after every digit, so the value never outgrows long long and the
        // cast to int below cannot overflow. Anything above one billion is refused.
        if (value > 1'000'000'000)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> refuseFontName(const std::string& name, const LanguageTexts& texts,
                                  std::ostream& err) {
    // checkFontName needs the language texts, which is why runCli loads them whenever a --name may
    // be checked.
    const import::NameCheck check = import::checkFontName(name, texts);
    if (!check.error)
        return std::nullopt;
    // The dialog's wording suits a message window; here the option is what is wrong.
    say(err, "--name \"" + name + "\": " +
                 (check.forbidden != '\0'
                      ? "a font name must not contain '" + std::string(1, check.forbidden) + "'"
                      : std::string("a font name must not be empty")));
    return kExitFailure;
}

int writeHeader(const model::FontStore& store, const fs::path& output, std::ostream& err) {
    // Build scripts make these files again on demand: no waiting for the disk, as a
    // compiler does not wait for its outputs either. The rename still keeps them whole.
    const model::WriteResult written = model::writeGfxHeaderFile(store, output, common::FileSync::Skip);
    // A write error goes through fail and ends with kExitFailure, while a warning is printed but
    // the run still ends with kExitOk.
    if (!written.ok())
        return fail(err, output, written.error);
    if (!written.warning.empty())
        say(err, "warning: " + written.warning);
    return kExitOk;
}

namespace {

// The same names appear in the text and the JSON output; FontKind::None and any value not listed
// give "none".
const char* kindName(FontKind kind) {
    switch (kind) {
    case FontKind::Header: return "header font";
    case FontKind::Classic: return "classic font";
    case FontKind::PictureGlyph: return "picture glyph";
    case FontKind::None: break;
    }
    return "none";
}

constexpr int kGlyphTableEntryBytes = 7;

// Only the low byte is printed, as two upper-case hex digits after 0x; 32 prints 0x20.
std::string hex2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

std::string glyphBits(const GlyphRecord& g) {
    // byteCount gives the byte count of a width x height bitmap. A glyph with no bytes yields an
    // empty string, which printInfo shows as "-" and the JSON output keeps as "".
    const int count = byteCount(g.width, g.height);
    std::string bits;
    for (int b = 0; b < count; ++b) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", g.bits[static_cast<std::size_t>(b)]);
        bits += text;
    }
    return bits;
}

// Codes run from first to last inclusive, and each glyph is read at the index of its own code. For
// example, 96 glyphs with 500 bitmap bytes give 672 table bytes and 500 + 97 x 7 = 1179 device
// bytes.
void printInfo(const FontStore& store, bool glyphs, std::ostream& out) {
    out << "name: " << common::printable(store.font.name) << "\n"
        << "first: " << hex2(store.font.first) << "\n"
        << "last: " << hex2(store.font.last) << "\n"
        << "yAdvance: " << int(store.font.yAdvance) << "\n"
        << "ascent: " << store.ascent << "\n"
        << "descent: " << store.descent << "\n"
        << "glyphs: " << store.glyphCount() << "\n"
        << "bitmap bytes: " << store.bitmapBytes() << "\n"
        // The glyph table: a 16-bit offset and five bytes of metrics a glyph, as packed
        // on 8-bit boards (32-bit ones may pad each entry to 8 bytes).
        << "table bytes: " << store.glyphCount() * kGlyphTableEntryBytes << "\n"
        // With the font record, about 7 bytes more: the header's "Approx." count.
        << "device bytes: " << store.bitmapBytes() + (store.glyphCount() + 1) * kGlyphTableEntryBytes << "\n"
        << "kind: " << kindName(store.kind) << "\n";
    if (!glyphs)
        return;
    out << "code width height xAdvance xOffset yOffset bits\n";
    for (int c = store.font.first; c <= store.font.last; ++c) {
        const GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
        out << hex2(c) << ' ' << int(g.width) << ' ' << int(g.height) << ' ' << int(g.xAdvance) << ' '
            << g.xOffset << ' ' << g.yOffset << ' ';
        const std::string bits = glyphBits(g);
        out << (bits.empty() ? "-" : bits) << '\n';
    }
}

// The facts of printInfo, the same names in camel case.
void printInfoAsJson(const FontStore& store, bool glyphs, std::ostream& out) {
    using Layout = common::JsonWriter::Layout;
    // Unlike printInfo, first and last are written as numbers rather than hex text, and each glyph
    // is one inline object in the glyphTable array.
    common::JsonWriter j;
    j.beginObject().member("name", store.font.name);
    j.member("first", int(store.font.first)).member("last", int(store.font.last));
    j.member("yAdvance", int(store.font.yAdvance)).member("ascent", store.ascent).member("descent", store.descent);
    j.member("glyphs", static_cast<long long>(store.glyphCount()));
    j.member("bitmapBytes", static_cast<long long>(store.bitmapBytes()));
    j.member("tableBytes", static_cast<long long>(store.glyphCount() * kGlyphTableEntryBytes));
    j.member("deviceBytes",
             static_cast<long long>(store.bitmapBytes() + (store.glyphCount() + 1) * kGlyphTableEntryBytes));
    j.member("kind", kindName(store.kind));
    if (glyphs) {
        j.key("glyphTable").beginArray();
        for (int c = store.font.first; c <= store.font.last; ++c) {
            const GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
            j.beginObject(Layout::Inline).member("code", c).member("width", int(g.width));
            j.member("height", int(g.height)).member("xAdvance", int(g.xAdvance)).member("xOffset", int(g.xOffset));
            j.member("yOffset", int(g.yOffset)).member("bits", glyphBits(g)).endObject();
        }
        j.endArray();
    }
    j.endObject();
    out << j.text();
}

int runConvert(const std::vector<std::string>& args, const LanguageTexts& texts, std::ostream& err) {
    std::vector<std::string> files;
    std::optional<std::string> name;
    // args[0] is the command itself. --name takes the next argument even when it starts with "--",
    // and the last --name given wins.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--name") {
            // A --name at the very end, with no value after it, is bad usage.
            if (i + 1 >= args.size())
                return usage(err, "--name needs a value");
            name = args[++i];
        } else if (args[i].starts_with("--")) {
            return usage(err, "unknown option " + args[i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2)
        return usage(err, "convert takes INPUT and OUTPUT");
    const fs::path input = files[0];
    const fs::path output = files[1];
    // Any input opens as the window opens it; an output name must say which kind it gets.
    if (const auto refused = refuseFontPath(output, true, err))
        return *refused;
    if (name)
        if (const auto refused = refuseFontName(*name, texts, err))
            return *refused;

    auto store = std::make_unique<FontStore>();
    if (ReadResult read = model::readFontFile(*store, input, texts); !read.ok)
        return fail(err, input, read.errorText);

    WriteResult written;
    const bool bdf = model::isBdfFileName(output);
    // An explicit --name wins. Without one, a classic input takes the output file's stem, made
    // into a C identifier, while a header or BDF input keeps its own name.
    if (bdf || model::isHeaderFileName(output)) {
        if (name)
            store->font.name = *name;
        else if (store->kind == FontKind::Classic)
            store->font.name = cIdentifier(output.stem().string());
        written = bdf ? writeBdfFile(*store, output, common::FileSync::Skip)
                      : writeGfxHeaderFile(*store, output, common::FileSync::Skip);
    } else {
        // Only a .c output reaches this branch, since refuseFontPath allowed nothing else; the
        // store is converted to its classic table and only that table is written.
        convertClassicFont(*store);
        written = writeClassicFile(store->classicFileTable, output, common::FileSync::Skip);
    }
    if (!written.ok())
        return fail(err, output, written.error);
    if (!written.warning.empty())
        say(err, "warning: " + written.warning);
    return kExitOk;
}

int runInfo(const std::vector<std::string>& args, const LanguageTexts& texts, std::ostream& out,
            std::ostream& err) {
    std::optional<fs::path> file;
    bool glyphs = false;
    bool json = false;
    // A second file name is bad usage, and so is a missing one, as checked below.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--glyphs")
            glyphs = true;
        else if (args[i] == "--json")
            json = true;
        else if (args[i].starts_with("--"))
            return usage(err, "unknown option " + args[i]);
        else if (file)
            return usage(err, "info takes one FILE");
        else
            file = args[i];
    }
    if (!file)
        return usage(err, "info takes one FILE");
    auto store = std::make_unique<FontStore>();
    // A file that cannot be read ends with the reader's message and the failure status, and
    // nothing is printed to out.
    if (ReadResult read = model::readFontFile(*store, *file, texts); !read.ok)
        return fail(err, *file, read.errorText);
    if (json)
        printInfoAsJson(*store, glyphs, out);
    else
        printInfo(*store, glyphs, out);
    return kExitOk;
}

} // namespace

namespace {

// Help and version are answered before any command name is compared; any other unlisted first
// argument is bad usage.
int runCommand(const std::vector<std::string>& args, const LanguageTexts& texts, std::ostream& out,
               std::ostream& err) {
    if (args.empty())
        return usage(err, "no command given");
    const std::string& command = args[0];
    if (common::answerHelpOrVersion(command, kUsage, kVersion, out))
        return kExitOk;
    if (command == "convert")
        return runConvert(args, texts, err);
    if (command == "info")
        return runInfo(args, texts, out, err);
    if (command == "import-font")
        return runImportFont(args, texts, out, err);
    if (command == "import-family")
        return runImportFamily(args, texts, out, err);
    if (command == "import-picture")
        return runImportPicture(args, texts, out, err);
    if (command == "preview")
        return runPreview(args, texts, out, err);
    return usage(err, "unknown command " + command);
}

} // namespace

int runCli(const std::vector<std::string>& args, const LanguageTexts& texts, std::ostream& out,
           std::ostream& err) {
    return common::runReportingMemory("ferrow-cli", args, err, [&] { return runCommand(args, texts, out, err); });
}

int runCli(const std::vector<std::string>& args, const std::function<LanguageTexts()>& loadTexts,
           std::ostream& out, std::ostream& err) {
    // Help and version never need the texts, and the two import commands need them only to check a
    // --name. Every other command, and an empty argument list, loads them; when loading is
    // skipped, default-constructed texts are passed instead.
    bool needed = true;
    if (!args.empty()) {
        const std::string& command = args[0];
        if (command == "--help" || command == "-h" || command == "--version")
            needed = false;
        else if (command == "import-font" || command == "import-family")
            needed = std::find(args.begin(), args.end(), "--name") != args.end();
    }
    return runCli(args, needed ? loadTexts() : LanguageTexts{}, out, err);
}

} // namespace font_editor::app
