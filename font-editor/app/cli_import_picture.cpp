/*
 * Turns a picture into a GFX header for the import-picture command. parse fills PictureOptions
 * from the arguments and returns a problem text, which becomes a status 2 usage message.
 * runImportPicture then checks the output suffix, loads the picture, and checks the window
 * position against the loaded picture's scroll limits. Only after that does it pass the settings
 * to PictureImport, build the font into a store and write the header. A load error gives status 1.
 */
#include "font-editor/app/cli_commands.h"

#include <memory>
#include <optional>

#include "font-editor/app/cli.h"
#include "font-editor/import/picture_import.h"
#include "font-editor/model/gfx_header_writer.h"

namespace font_editor::app {
namespace {

namespace fs = std::filesystem;
using import::PictureImport;
using import::WeightMode;

// Defaults stand until an option changes them; input and output stay empty until given, and parse
// refuses either one missing.
struct PictureOptions {
    std::optional<fs::path> input;
    std::optional<fs::path> output;
    int threshold = PictureImport::kStartThreshold;
    bool invert = false;
    // Empty unless --weights is given, and then chooseMode is called; otherwise the picture's own
    // mode stays.
    std::optional<int> weights;
    // The window position, checked only after loading because the limits depend on the picture's
    // size.
    int x = 0;
    int y = 0;
};

// Empty when the arguments are sound, else the problem for the usage message.
std::string parse(const Args& args, PictureOptions& options) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The options that take the next argument; a value option given as the last argument is
        // refused before any of them reads args[i + 1].
        const bool valued = arg == "--threshold" || arg == "--weights" || arg == "--x" || arg == "--y" || arg == "-o";
        if (valued && i + 1 >= args.size())
            return arg + " needs a value";
        if (arg == "-o") {
            options.output = args[++i];
        } else if (arg == "--invert") {
            options.invert = true;
        } else if (valued) {
            // ++i consumes the value, so it is never read as an option or as the FILE.
            const std::string& text = args[++i];
            const std::optional<int> number = cliNumber(text);
            if (!number)
                return arg + " needs a decimal or 0x hexadecimal number, not \"" + text + "\"";
            if (arg == "--threshold") {
                // No lower test is needed: cliNumber takes no sign, so a parsed number is at least
                // 0.
                if (*number > 255)
                    return "--threshold must lie within 0..255";
                options.threshold = *number;
            } else if (arg == "--weights") {
                if (*number < 1 || *number > 3)
                    return "--weights must be 1, 2 or 3";
                options.weights = *number;
            } else if (arg == "--x") {
                // Only parsed here; the bound is checked against horizontalScrollMax once the
                // picture is loaded.
                options.x = *number;
            } else {
                options.y = *number;
            }
        } else if (arg.starts_with("-")) {
            return "unknown option " + arg;
        } else if (options.input) {
            return "import-picture takes one FILE";
        } else {
            options.input = arg;
        }
    }
    if (!options.input)
        return "import-picture needs a FILE";
    if (!options.output)
        return "import-picture needs -o OUT.h";
    return {};
}

} // namespace

int runImportPicture(const Args& args, const model::LanguageTexts&, std::ostream&, std::ostream& err) {
    PictureOptions options;
    if (std::string problem = parse(args, options); !problem.empty())
        return usage(err, problem);
    // The .h check comes before the picture is loaded, so a wrong output name fails without
    // reading the input.
    if (const auto refused = refuseFontPath(*options.output, false, err))
        return *refused;

    PictureImport picture;
    if (std::string error = picture.load(*options.input); !error.empty()) {
        say(err, error); // the text names the file already
        return kExitFailure;
    }
    // The window must lie inside the picture; a position beyond it is refused, not
    // moved, so the glyph is never a different part of the picture than asked for.
    if (options.x > picture.horizontalScrollMax())
        return usage(err, "--x " + std::to_string(options.x) + " lies outside 0.." +
                              std::to_string(picture.horizontalScrollMax()) + " for this picture");
    // The same rule for the vertical position, e.g. a picture whose verticalScrollMax is 40
    // refuses --y 41.
    if (options.y > picture.verticalScrollMax())
        return usage(err, "--y " + std::to_string(options.y) + " lies outside 0.." +
                              std::to_string(picture.verticalScrollMax()) + " for this picture");

    // The cast maps --weights 1, 2 or 3 directly onto WeightMode values.
    if (options.weights)
        picture.chooseMode(static_cast<WeightMode>(*options.weights));
    picture.setThreshold(options.threshold);
    picture.setInverted(options.invert);
    picture.setWindowX(options.x);
    picture.setWindowY(options.y);

    auto store = std::make_unique<model::FontStore>();
    picture.buildFont(*store);
    // The name prefixes the header's identifiers, so it must be one.
    store->font.name = model::cIdentifier(store->font.name);
    return writeHeader(*store, *options.output, err);
}

} // namespace font_editor::app
