/*
 * Draws a font file as a PNG or BMP picture for the preview command. runPreview reads FONT, -o,
 * --scale, --text, --text-size and --colours in one loop, then reads the font into a store with
 * the language texts. With --text it lays out and draws those codes; without it, it draws the
 * whole font. Both results are scaled by scaledBitmap and written in the format the output suffix
 * names. Every size limit is checked before drawing, so an oversized preview is refused before its
 * pixels are allocated.
 */
#include "font-editor/app/cli_commands.h"

#include "font-editor/app/cli.h"

#include <charconv>
#include <memory>
#include <optional>

#include "common/utf8.h"
#include "font-editor/accessories/core/font_preview_layout.h"
#include "font-editor/accessories/core/text_preview.h"
#include "font-editor/model/font_file_kind.h"
#include "font-editor/model/symbol_colours.h"
#include "imaging/image_codecs.h"

namespace font_editor::app {

namespace {

namespace fs = std::filesystem;

// The largest --scale; at 32 each font pixel becomes a 32 x 32 block.
constexpr int kMaxScale = 32;

// Each pixel of the preview becomes a scale x scale block.
imaging::Bitmap32 scaledBitmap(const model::PlainImage& preview, int scale) {
    // Integer division maps each output pixel back to its source; at scale 3, x = 0, 1 and 2 all
    // read source column 0.
    imaging::Bitmap32 bitmap(preview.width * scale, preview.height * scale);
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint32_t* row = bitmap.row(y);
        for (int x = 0; x < bitmap.width; ++x)
            row[x] = 0xFF000000u | preview.pixel(x / scale, y / scale);
    }
    return bitmap;
}

} // namespace

int runPreview(const Args& args, const model::LanguageTexts& texts, std::ostream&, std::ostream& err) {
    std::optional<fs::path> font;
    std::optional<fs::path> output;
    int scale = 1;
    std::optional<std::string> text;
    int textSize = 1;
    std::optional<accessories::DisplayColours> colours;
    // Options may come in any order; a repeated option keeps its last value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--text") {
            if (i + 1 >= args.size())
                return usage(err, "--text needs a value");
            text = args[++i];
        } else if (args[i] == "--text-size") {
            if (i + 1 >= args.size())
                return usage(err, "--text-size needs a value");
            const std::optional<int> value = cliNumber(args[++i]);
            // The accepted range comes from accessories::kMinTextSize and kMaxTextSize; any other
            // value, or text that is not a number, gives status 2.
            if (!value || *value < accessories::kMinTextSize || *value > accessories::kMaxTextSize)
                return usage(err, "--text-size takes 1 to 4");
            textSize = *value;
        } else if (args[i] == "--colours") {
            if (i + 1 >= args.size())
                return usage(err, "--colours needs a value");
            const std::string& name = args[++i];
            if (name == "oled")
                colours = accessories::kOledColours;
            else if (name == "epaper")
                colours = accessories::kEpaperColours;
            else
                return usage(err, "--colours takes oled or epaper, not " + name);
        } else if (args[i] == "-o") {
            if (i + 1 >= args.size())
                return usage(err, "-o needs a file name");
            output = args[++i];
        } else if (args[i] == "--scale") {
            if (i + 1 >= args.size())
                return usage(err, "--scale needs a value");
            const std::optional<int> value = cliNumber(args[++i]);
            if (!value || *value < 1 || *value > kMaxScale)
                return usage(err, "--scale takes a whole number from 1 to " + std::to_string(kMaxScale));
            scale = *value;
        } else if (args[i].starts_with("-")) {
            return usage(err, "unknown option " + args[i]);
        } else if (font) {
            return usage(err, "preview takes one FONT");
        } else {
            font = args[i];
        }
    }
    if (!font)
        return usage(err, "preview takes one FONT");
    if (!output)
        return usage(err, "preview needs -o OUT.png");
    // Compared in lower case, so "OUT.PNG" is written as PNG too.
    const std::string pictureKind = lowerExtension(*output);
    if (pictureKind != ".png" && pictureKind != ".bmp")
        return usage(err, "\"" + output->string() + "\": the preview is written as PNG (.png) or BMP (.bmp)");

    auto store = std::make_unique<model::FontStore>();
    // The store is on the heap; a read failure gives status 1 with the reader's own text.
    if (model::ReadResult read = model::readFontFile(*store, *font, texts); !read.ok)
        return fail(err, *font, read.errorText);

    const accessories::DisplayColours shown =
        colours.value_or(accessories::DisplayColours{model::symbolInkRgb(false), model::symbolPaperRgb(false)});
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint8_t> codes;
    accessories::FontPreviewLayout layout;
    if (text) {
        // A shell passes "\n" as two characters: they start a line, as in C.
        std::string lines = *text;
        // Each pass searches from the start again; "a\nb" typed in a shell becomes two lines.
        for (std::size_t at; (at = lines.find("\\n")) != std::string::npos;)
            lines.replace(at, 2, "\n");
        codes = accessories::textCodes(common::decodeUtf8(lines));
        // The text may decode to no codes, e.g. an empty --text, and that is a usage error.
        if (codes.empty())
            return usage(err, "--text needs some text");
        const accessories::TextPreviewLayout textLayout = accessories::textPreviewLayout(*store, codes, textSize);
        if (!textLayout.drawable())
            return fail(err, *font, "the text is too large to preview");
        width = textLayout.width;
        height = textLayout.height;
    } else {
        layout = accessories::fontPreviewLayout(*store);
        if (!layout.drawable())
            return fail(err, *font, layout.count == 0 ? "the font has no glyphs" : "the font is too large to preview");
        width = layout.imageWidth;
        height = layout.imageHeight;
    }
    // Scaling happens before the size check, so a font that fits at scale 1 can still be refused
    // at scale 32.
    width *= scale;
    height *= scale;
    // Both sides and the byte count (four bytes a pixel) must stay within the imaging limits
    // before any bitmap is made.
    if (width > imaging::kMaxImageSide || height > imaging::kMaxImageSide ||
        static_cast<std::uint64_t>(width * height) * 4 > imaging::kMaxImageBytes)
        return fail(err, *font, "the preview is too large at scale " + std::to_string(scale));

    const model::PlainImage preview = text ? accessories::drawTextPreview(*store, codes, textSize, shown)
                                           : accessories::drawFontPreview(*store, layout, shown.ink, shown.paper);
    const imaging::Bitmap32 bitmap = scaledBitmap(preview, scale);
    // The suffix picks the writer: ".bmp" gives a 24-bit BMP, anything else that passed the check
    // gives PNG.
    const std::string error = pictureKind == ".bmp" ? imaging::writeBmp24File(*output, bitmap)
                                                    : imaging::writePngFile(*output, bitmap);
    if (!error.empty())
        return fail(err, *output, error);
    return kExitOk;
}

} // namespace font_editor::app
