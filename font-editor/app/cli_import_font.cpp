// import-font and import-family: the range rendering of a font file or an installed family
// into a GFX header.

#include "font-editor/app/cli_commands.h"

#include <memory>
#include <optional>
#include <utility>

#include "font-editor/app/cli.h"
#include "font-editor/import/char_sets.h"
#include "font-editor/import/code_subset.h"
#include "font-editor/import/font_faces.h"
#include "font-editor/import/import_form.h"
#include "font-editor/import/installed_fonts.h"
#include "font-editor/import/name_check.h"
#include "font-editor/import/range_render.h"

namespace font_editor::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kImportUsage =
    "Usage: ferrow-cli import-font FONTFILE --size PT|--px N [options] -o OUT.h\n"
    "       ferrow-cli import-family FAMILY --size PT|--px N [options] -o OUT.h\n"
    "\n"
    "Renders the codes first..last of a TrueType, OpenType, BDF or PCF file, or of an\n"
    "installed font family (see fc-list; bitmap families too), into a GFX header.\n"
    "\n"
    "  --size PT      size in points, 1..100; glyphs larger than 100 x 100\n"
    "                 pixels keep their top-left part and are named in a warning\n"
    "  --px N         size in pixels, 1..100, instead of --size: the face's line height\n"
    "                 (ascender to descender) is at most N pixels, as close as it gets;\n"
    "                 a bitmap font takes the size whose height is nearest N\n"
    "  --first N      first code, 0..255 (default 32)\n"
    "  --last N       last code, first..255 (default 255)\n"
    "  --codes LIST   only these codes, e.g. \"0x20-0x7E,0xB0,0xC4\": the range becomes\n"
    "                 the smallest first..last holding them, and the other codes in it\n"
    "                 are empty glyphs without bytes (not with --first or --last)\n"
    "  --name NAME    the font's name, which also names the header's arrays; default:\n"
    "                 the face's name reduced to letters, digits and underscores, then\n"
    "                 Bold/Italic as asked and the size, e.g. DejaVuSansBold12pt\n"
    "  --charset CODE character set of codes 0..191: 0 Western, 1 default (Western),\n"
    "                 2 symbol, 77 Macintosh, 128, 129, 130, 134, 136 East Asian single\n"
    "                 bytes, 161 Greek, 162 Turkish, 163 Vietnamese, 177 Hebrew,\n"
    "                 178 Arabic, 186 Baltic, 204 Cyrillic, 222 Thai, 238 Central\n"
    "                 European, 255 OEM (default 1)\n"
    "  --upper cyrillic|charset  what codes 192..255 are drawn as: the Cyrillic\n"
    "                 letters U+0410..U+044F (default), or the character set's own\n"
    "                 characters like the codes below them (Western: A-grave..y-diaeresis)\n"
    "  --bold, --italic  the family's bold or italic face, else a synthetic style\n"
    "  --dpi N        the screen's vertical pixels per inch, 1..1200 (default 96):\n"
    "                 the pixel size is PT x N / 72\n"
    "  -o OUT.h       the header to write; it must end in .h (in either case)\n"
    "\n"
    "Numbers are decimal or 0x hexadecimal. A name the editor would refuse (empty, or\n"
    "with one of \\ / : * ? \" < > | ;) fails with status 1; in the array names other\n"
    "characters C does not allow become '_'. A missing or unreadable font file and a\n"
    "family that is not installed fail with status 1; bad options give status 2.\n";

// The command line of import-font and import-family.
struct ImportOptions {
    // The positional argument: a font file path for import-font, an installed family name for
    // import-family.
    std::string source;
    // Points, or the pixel count copied in by --px; parseOptions refuses a command line that sets
    // neither.
    int size = 0;
    // Nonzero only with --px; it becomes settings.pixelHeight and makes defaultName end in "px"
    // instead of "pt".
    int pixels = 0;
    // The default range 32..255 applies unless --first, --last or --codes replaces it.
    int first = 32;
    int last = 255;
    std::optional<std::string> name;
    int charset = import::kDefaultCharSet;
    import::UpperCodes upper = import::UpperCodes::Cyrillic;
    // When set, only these codes get bytes; render receives a pointer to it, or nullptr without
    // --codes.
    std::optional<import::CodeSet> codes;
    import::ImportStyle style;
    double dpi = import::kDefaultDpi;
    fs::path output;
};

// "DejaVu Sans" at 12 pt bold gives "DejaVuSansBold12pt".
std::string defaultName(const std::string& faceName, const ImportOptions& options) {
    // Only ASCII letters, digits and underscores are kept, so spaces, hyphens and non-ASCII bytes
    // drop out: "Noto Sans-Mono" gives "NotoSansMono".
    std::string name;
    for (char c : faceName)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            name += c;
    if (options.style.bold)
        name += "Bold";
    if (options.style.italic)
        name += "Italic";
    // The size suffix is always appended, e.g. "16px" with --px 16, so the name is never empty and
    // name[0] can be read.
    name += options.pixels > 0 ? std::to_string(options.pixels) + "px" : std::to_string(options.size) + "pt";
    // C names cannot start with a digit, so a face "3x5" at 8 pt gives "3x58pt" and then
    // "_3x58pt".
    if (name[0] >= '0' && name[0] <= '9')
        name.insert(name.begin(), '_');
    return name;
}

// Fills `options` from the arguments; an exit status when they are not usable.
std::optional<int> parseOptions(const Args& args, ImportOptions& options, std::ostream& err) {
    const std::string& command = args[0];
    // --size and --px both set this, which is how the second of the two is refused.
    bool sizeGiven = false;
    // Set by --first or --last, so those two can be refused together with --codes.
    bool rangeGiven = false;
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--bold") {
            options.style.bold = true;
            continue;
        }
        if (arg == "--italic") {
            options.style.italic = true;
            continue;
        }
        // The options that consume the next argument; any other argument longer than one character
        // that starts with '-' is unknown, and a lone "-" is taken as positional.
        const bool takesValue = arg == "--size" || arg == "--first" || arg == "--last" ||
                                arg == "--name" || arg == "--charset" || arg == "--dpi" ||
                                arg == "--px" || arg == "--upper" || arg == "--codes" || arg == "-o";
        if (!takesValue) {
            if (arg.size() > 1 && arg[0] == '-')
                return usage(err, command + ": unknown option " + arg);
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size())
            return usage(err, command + ": " + arg + " needs a value");
        // ++i consumes the value, so it is never read as an option or as a positional argument.
        const std::string& value = args[++i];
        if (arg == "--name") {
            options.name = value;
            continue;
        }
        if (arg == "-o") {
            options.output = value;
            continue;
        }
        if (arg == "--upper") {
            const auto upper = import::upperCodesFromName(value);
            if (!upper)
                return usage(err, command + ": --upper takes cyrillic or charset, not " + value);
            options.upper = *upper;
            continue;
        }
        if (arg == "--codes") {
            std::string reason;
            options.codes = import::parseCodeList(value, &reason);
            if (!options.codes)
                return usage(err, command + ": --codes: " + reason);
            continue;
        }
        // Only numeric options reach here (--size, --px, --first, --last, --charset, --dpi); a
        // failed parse counts as outside every range.
        const std::optional<int> number = cliNumber(value);
        auto outside = [&](long low, long high) {
            return !number || *number < low || *number > high;
        };
        if (arg == "--size") {
            if (outside(1, import::kMaxImportSize))
                return usage(err, command + ": --size takes 1..100 points, not " + value);
            // This catches --size after --px; the sizeGiven check below catches --px after --size.
            if (options.pixels > 0)
                return usage(err, command + ": --size and --px exclude each other");
            options.size = static_cast<int>(*number);
            sizeGiven = true;
        } else if (arg == "--px") {
            if (outside(1, import::kMaxImportSize))
                return usage(err, command + ": --px takes 1..100 pixels, not " + value);
            if (sizeGiven)
                return usage(err, command + ": --size and --px exclude each other");
            options.pixels = static_cast<int>(*number);
            // The size also carries the pixel count, so settings.size is nonzero with --px too.
            options.size = options.pixels;
            sizeGiven = true;
        } else if (arg == "--first" || arg == "--last") {
            if (outside(0, 255))
                return usage(err, command + ": " + arg + " takes a code 0..255, not " + value);
            (arg == "--first" ? options.first : options.last) = static_cast<int>(*number);
            // Set even when the value equals the default, so "--first 32" still conflicts with
            // --codes.
            rangeGiven = true;
        } else if (arg == "--charset") {
            // outside is tested first, so *number is only read once a number was parsed.
            if (outside(0, 255) || !import::isKnownCharSet(static_cast<int>(*number)))
                return usage(err, command +
                                      ": --charset takes a code of the character set table, not " +
                                      value);
            options.charset = static_cast<int>(*number);
        } else {
            // The last branch is --dpi, the only value option left in the takesValue list.
            if (outside(1, 1200))
                return usage(err, command + ": --dpi takes 1..1200, not " + value);
            options.dpi = static_cast<double>(*number);
        }
    }
    // Both no source and two sources are refused, worded by command.
    if (positional.size() != 1)
        return usage(err, command + (command == "import-font" ? " takes one FONTFILE"
                                                              : " takes one FAMILY"));
    options.source = positional[0];
    if (!sizeGiven)
        return usage(err, command + ": --size is required (or --px)");
    if (options.codes) {
        if (rangeGiven)
            return usage(err, command + ": --codes sets the range; leave out --first and --last");
        // The range becomes the bounds of the set, e.g. "0x20-0x7E,0xB0" gives 32..176.
        const import::CodeRange range = import::codeSetRange(*options.codes);
        options.first = range.first;
        options.last = range.last;
    }
    if (options.output.empty())
        return usage(err, command + ": -o OUT.h is required");
    // False allows only .h; refuseFontPath prints its own message and gives the status.
    if (const auto refused = refuseFontPath(options.output, false, err))
        return *refused;
    // Checked after --codes may have replaced the bounds; "--first 200 --last 100" ends here with
    // status 2.
    if (options.first > options.last)
        return usage(err, command + ": --first must not be above --last");
    return std::nullopt;
}

int runImport(const Args& args, bool fromFile, const model::LanguageTexts& texts, std::ostream& out,
              std::ostream& err) {
    // Help is shown only when it is the sole argument after the command; among other options
    // "--help" is an unknown option.
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << kImportUsage;
        return kExitOk;
    }
    ImportOptions options;
    if (const auto status = parseOptions(args, options, err))
        return *status;
    // The name is checked before any font is opened, so a refused name fails without reading the
    // font.
    if (options.name)
        if (const auto refused = refuseFontName(*options.name, texts, err))
            return *refused;

    std::unique_ptr<import::FontFace> face;
    std::string faceName;
    if (fromFile) {
        std::string reason;
        face = import::FontFace::open(options.source, 0, &reason);
        // The reason filled in by open is printed after the source path, with status 1.
        if (!face)
            return fail(err, options.source, reason);
        faceName = face->fullName();
    } else {
        const std::vector<import::InstalledFace> faces = import::familyFaces(options.source);
        // An empty list means no installed family matched the name, and that gives status 1.
        if (faces.empty())
            return fail(err, options.source,
                        "no installed font family has this name (see fc-list : family)");
        // The typed name may differ in case; the font is named after the installed family.
        faceName = faces.front().family;
    }

    // The default is letters, digits and underscores only, so it needs no check.
    const std::string name = options.name.value_or(defaultName(faceName, options));

    import::ImportSettings settings;
    settings.face = faceName;
    settings.size = options.size;
    settings.style = options.style;
    settings.charset = static_cast<std::uint8_t>(options.charset);
    settings.upper = options.upper;
    // Stays 0 with --size; with --px it asks for a line height of at most that many pixels.
    settings.pixelHeight = options.pixels;
    std::string error;
    // The face opened for its name draws the glyphs too: the file is read once.
    const std::unique_ptr<import::RangeRenderer> renderer =
        fromFile ? import::RangeRenderer::open(std::move(face), options.source, settings, options.dpi, &error)
                 : import::RangeRenderer::open(import::FontSource::installed(faceName), settings, options.dpi, &error);
    if (!renderer)
        return fail(err, options.source, error);
    // A store on the heap is zero-filled whole at start (350 KB, a page fault every 4 KB);
    // a constant one in static storage touches only the records the range writes. It is
    // untouched only for the process's first import; later ones (tests) take a heap store.
    constinit static model::FontStore fresh;
    static bool freshUsed = false;
    std::unique_ptr<model::FontStore> later;
    model::FontStore* store = &fresh;
    // std::exchange returns the old flag and sets it: the first call sees false and keeps fresh,
    // and every later call allocates its own store.
    if (std::exchange(freshUsed, true)) {
        later = std::make_unique<model::FontStore>();
        store = later.get();
    }
    // The range and name are set before render fills the glyph records between first and last.
    store->font.first = static_cast<std::uint8_t>(options.first);
    store->font.last = static_cast<std::uint8_t>(options.last);
    store->font.name = name;
    // render returns the codes whose glyphs were cut; an empty list means none.
    const std::vector<int> clipped =
        renderer->render(*store, options.first, options.last, options.codes ? &*options.codes : nullptr);
    store->kind = model::FontKind::Header;
    if (!clipped.empty()) {
        // The glyphs are still written; the user should know they are incomplete.
        std::string warning = "warning: glyphs larger than 100 x 100 pixels were cut to their "
                              "top-left 100 x 100:";
        for (int code : clipped) {
            warning += ' ';
            // Each cut code is appended in hexCodeText form, one space before each.
            warning += import::hexCodeText(code);
        }
        say(err, warning);
    }
    // The warning does not change the status; only writeHeader decides it.
    return writeHeader(*store, options.output, err);
}

} // namespace

int runImportFont(const Args& args, const model::LanguageTexts& texts, std::ostream& out,
                  std::ostream& err) {
    // True opens FONTFILE as a file; runImportFamily passes false to look up an installed family.
    return runImport(args, true, texts, out, err);
}

int runImportFamily(const Args& args, const model::LanguageTexts& texts, std::ostream& out,
                    std::ostream& err) {
    return runImport(args, false, texts, out, err);
}

} // namespace font_editor::app
