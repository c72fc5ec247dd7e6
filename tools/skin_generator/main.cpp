// skin-generator: draws the two sample skins (master image, Options.dat, preview) into
// skin folders, and optionally contact sheets for checking them by eye.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "skin-format/imaging.h"
#include "tools/skin_generator/mock_pictures.h"
#include "tools/skin_generator/sample_skin.h"

namespace fs = std::filesystem;
using namespace skin_generator;

namespace {

// Printed on stdout for --help, and on stderr with exit code 2 for bad arguments.
constexpr const char* kUsage =
    "Usage: skin-generator SKINSDIR [--sheets DIR]\n"
    "Writes SKINSDIR/<name>/Options.dat, MASTER.PNG and PREVIEW.PNG for each sample skin.\n"
    "--sheets DIR also writes the master, the preview and a contact sheet of every\n"
    "section, enlarged, into DIR.\n";

// True for an empty error; otherwise the error is printed and false is returned, so writes can be
// chained with || and &&.
bool report(const std::string& error) {
    if (error.empty())
        return true;
    std::cerr << "skin-generator: " << error << "\n";
    return false;
}

// Builds one theme's skin model and writes its files into SKINSDIR/<theme name>; returns false at
// the first failure.
bool writeSkin(const Theme& theme, const fs::path& skinsDir, const fs::path& sheetsDir) {
    SkinModel model = buildSampleSkin(theme);
    // The master is drawn here, before the writes and previews below read model.master.
    model.drawMaster(kMasterWidth);
    const fs::path dir = skinsDir / theme.name;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return report("cannot create " + dir.string() + ": " + ec.message());
    const skin_format::Bitmap32 preview = drawPreview(model, 1);
    // The short-circuit stops at the first write that fails, so later files are not attempted.
    if (!report(common::writeFileAtomically(dir / "Options.dat", model.optionsText())) ||
        !report(skin_format::writePngFile(dir / kMasterName, model.master(1), imaging::PngRows::FlatArtwork)) ||
        !report(skin_format::writePngFile(dir / kDoubleDensityName, model.master(2), imaging::PngRows::FlatArtwork)) ||
        !report(skin_format::writePngFile(dir / kPreviewName, preview)))
        return false;
    std::cout << dir.string() << ": master " << model.master(1).width << " x " << model.master(1).height << ", "
              << kDoubleDensityName << " " << model.master(2).width << " x " << model.master(2).height << ", "
              << model.pictures.size() << " pictures, "
              << model.sections.size() << " sections\n";
    // Without --sheets, the skin folder alone is the result.
    if (sheetsDir.empty())
        return true;
    fs::create_directories(sheetsDir, ec);
    const std::string base = (sheetsDir / theme.name).string();
    // The sheet files go in the same folder, named after the theme with a suffix; the
    // single-density ones are enlarged with magnify so they can be checked by eye.
    return report(skin_format::writePngFile(base + "-master.png", magnify(model.master(1), 2))) &&
           report(skin_format::writePngFile(base + "-master200.png", model.master(2))) &&
           report(skin_format::writePngFile(base + "-preview.png", magnify(preview, 3))) &&
           report(skin_format::writePngFile(base + "-preview@2x.png", drawPreview(model, 2))) &&
           report(skin_format::writePngFile(base + "-sheet.png",
                                            magnify(drawContactSheet(model, 1), 2))) &&
           report(skin_format::writePngFile(base + "-sheet@2x.png", drawContactSheet(model, 2)));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path skinsDir;
    fs::path sheetsDir;
    // --sheets takes the next argument; the first argument that does not start with "--" becomes
    // SKINSDIR. A second such argument, any other option, or --sheets with nothing after it prints
    // the usage and exits with 2.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sheets" && i + 1 < args.size())
            sheetsDir = args[++i];
        else if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (skinsDir.empty() && !args[i].starts_with("--"))
            skinsDir = args[i];
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    // SKINSDIR is required.
    if (skinsDir.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Both themes are written in order and the first failure stops the run; exceptions thrown
    // while building or drawing are reported and exit with 1.
    try {
        for (const Theme& theme : {daylightTheme(), nightfallTheme()})
            if (!writeSkin(theme, skinsDir, sheetsDir))
                return 1;
    } catch (const std::exception& e) {
        std::cerr << "skin-generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
