#include "font-editor/app/cli_commands.h"

#include "font-editor/app/cli.h"

#include <charconv>
#include <memory>
#include <optional>

#include "font-editor/accessories/core/font_preview_layout.h"
#include "font-editor/model/font_file_kind.h"
#include "font-editor/model/symbol_colours.h"
#include "imaging/image_codecs.h"

namespace font_editor::app {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxScale = 32;

// Each pixel of the preview becomes a scale x scale block, in the light theme's colours.
imaging::Bitmap32 scaledBitmap(const model::PlainImage& preview, int scale) {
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
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o") {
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
    const std::string pictureKind = lowerExtension(*output);
    if (pictureKind != ".png" && pictureKind != ".bmp")
        return usage(err, "\"" + output->string() + "\": the preview is written as PNG (.png) or BMP (.bmp)");

    auto store = std::make_unique<model::FontStore>();
    if (model::ReadResult read = model::readFontFile(*store, *font, texts); !read.ok)
        return fail(err, *font, read.errorText);

    const accessories::FontPreviewLayout layout = accessories::fontPreviewLayout(*store);
    if (!layout.drawable())
        return fail(err, *font, layout.count == 0 ? "the font has no glyphs" : "the font is too large to preview");
    const std::int64_t width = layout.imageWidth * scale;
    const std::int64_t height = layout.imageHeight * scale;
    if (width > imaging::kMaxImageSide || height > imaging::kMaxImageSide ||
        static_cast<std::uint64_t>(width * height) * 4 > imaging::kMaxImageBytes)
        return fail(err, *font, "the preview is too large at scale " + std::to_string(scale));

    const model::PlainImage preview =
        accessories::drawFontPreview(*store, layout, model::symbolInkRgb(false), model::symbolPaperRgb(false));
    const imaging::Bitmap32 bitmap = scaledBitmap(preview, scale);
    const std::string error = pictureKind == ".bmp" ? imaging::writeBmp24File(*output, bitmap)
                                                    : imaging::writePngFile(*output, bitmap);
    if (!error.empty())
        return fail(err, *output, error);
    return kExitOk;
}

} // namespace font_editor::app
