/*
 * Checks the command-line parsing, skin lookup and gallery drawing of the quirrel program.
 * parseArguments turns the arguments into a mode (gallery, preview, watch or screenshot), a skin,
 * a screenshot file and a density that defaults to 96 ppi, or into an error naming what is wrong.
 * chooseSkin resolves a built-in name, a folder or an .asz file into a directory, a name and a
 * packed flag. drawGalleryParts draws the part rows of loaded skin data into an image with text
 * labels.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "quirrel/gallery_parts.h"
#include "quirrel/quirrel_options.h"
#include "skin-format/builtin_skins.h"

using namespace quirrel;
namespace fs = std::filesystem;
using Mode = QuirrelOptions::Mode;

TEST(QuirrelArguments, EachFormOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        std::string skin, screenshot;
        int ppi;
    };
    const Case cases[] = {
        {{}, Mode::Gallery, "", "", 96},
        {{"Nightfall"}, Mode::Gallery, "Nightfall", "", 96},
        {{"/kvpreview"}, Mode::Preview, "", "", 96},
        {{"--watch", "skins/Mine"}, Mode::Watch, "skins/Mine", "", 96},
        {{"--screenshot", "out.png", "--ppi", "192", "x.asz"}, Mode::Screenshot, "x.asz", "out.png", 192},
    };
    for (const Case& c : cases) {
        const QuirrelOptions o = parseArguments(c.args);
        // The argument count tells which case failed.
        EXPECT_EQ(o.error, "") << c.args.size();
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.skin, c.skin);
        EXPECT_EQ(o.screenshot, c.screenshot);
        EXPECT_EQ(o.ppi, c.ppi);
    }
}

TEST(QuirrelArguments, WrongCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"--watch"}, "--watch needs a value"},
        {{"--screenshot", "a.png", "--ppi", "12"}, "--ppi needs a number"},
        {{"--screenshot", "a.png", "--ppi", "96x"}, "--ppi needs a number"},
        {{"--fast"}, "unknown option --fast"},
        {{"A", "B"}, "one skin at a time"},
        {{"/kvpreview", "A"}, "/kvpreview takes no skin"},
        {{"--watch", "A", "B"}, "--watch takes one skin folder"},
    };
    // 12 gets the same message as a non-number, so the check covers the value's range and not only
    // its digits.
    for (const Case& c : cases)
        EXPECT_NE(parseArguments(c.args).error.find(c.said), std::string::npos) << c.said;
    EXPECT_EQ(parseArguments({"A", "/kvpreview"}).mode, Mode::Gallery) << "only as the first argument";
}

TEST(QuirrelSkinChoice, BuiltInFolderAndPackedSkinsAndWhatIsNone) {
    const fs::path dir = fs::temp_directory_path() / ("quirrel_choice_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Mine");
    fs::create_directories(dir / "Empty");
    // A folder counts as a skin when it holds Options.dat, as the Empty case below shows.
    std::ofstream(dir / "Mine/Options.dat") << "[GLOBALINFO]\n";
    std::ofstream(dir / "Packed.asz") << "x";
    std::ofstream(dir / "notes.txt") << "x";
    const auto builtIn = skin_format::builtinSkins();

    const SkinChoice night = chooseSkin("Nightfall", builtIn);
    EXPECT_EQ(night.name, "Nightfall");
    EXPECT_FALSE(fs::exists(night.directory)) << "built-in skins never come from a folder";
    // An empty name picks the first built-in skin.
    EXPECT_EQ(chooseSkin("", builtIn).name, builtIn.skins.front().name);

    // Even with a trailing slash, the folder resolves to its parent as directory and its own name
    // as skin name.
    const SkinChoice folder = chooseSkin((dir / "Mine").string() + "/", builtIn);
    EXPECT_EQ(folder.error, "");
    EXPECT_EQ(folder.directory, dir.string() + "/");
    EXPECT_EQ(folder.name, "Mine");
    // A packed file resolves the same way, with its name taken without the .asz ending.
    const SkinChoice packed = chooseSkin((dir / "Packed.asz").string(), builtIn);
    EXPECT_EQ(packed.directory, dir.string() + "/");
    EXPECT_EQ(packed.name, "Packed");
    EXPECT_TRUE(packed.packed);
    EXPECT_FALSE(folder.packed);

    EXPECT_NE(chooseSkin((dir / "Empty").string(), builtIn).error.find("holds no Options.dat"), std::string::npos);
    EXPECT_NE(chooseSkin((dir / "notes.txt").string(), builtIn).error.find("does not end in .asz"), std::string::npos);
    // This path is neither a folder nor a file.
    EXPECT_NE(chooseSkin((dir / "gone").string(), builtIn).error.find("neither"), std::string::npos);
    fs::remove_all(dir);
}

TEST(QuirrelGalleryParts, EveryRowInFourStatesAtTheSkinsDensity) {
    auto load = [](skin_format::TsSkinManager& manager, int ppi) {
        manager.internalSkins = skin_format::builtinSkins();
        manager.scaleMode = skin_format::smCustomPPI;
        manager.customPPI = ppi;
        // This path holds no skin folder, so Daylight must come from the built-in skins set above.
        manager.setSkinDirectory("/proc/no-skins/");
        manager.setSkinName("Daylight");
        manager.setActive(true);
        // Returns a pointer, which is checked below to be non-null for both densities.
        return manager.skinData(ppi);
    };
    skin_format::TsSkinManager smallManager, bigManager;
    const auto* small = load(smallManager, 96);
    const auto* big = load(bigManager, 192);
    ASSERT_TRUE(small && big);
    const GalleryParts one = drawGalleryParts({*small});
    const GalleryParts two = drawGalleryParts({*big});
    // Twice the density doubles the image, to within 8 pixels for rounding.
    EXPECT_NEAR(two.image.width, 2 * one.image.width, 8);
    EXPECT_NEAR(two.image.height, 2 * one.image.height, 8);
    for (const char* name : {"BUTTON", "CHECKBOX", "SCROLLBAR1H", "COMBOBOX", "TABTOP", "GRIPH", "DRAGBAR",
                             "FORMHEADER", "normal", "disabled"})
        EXPECT_TRUE(std::any_of(one.texts.begin(), one.texts.end(), [&](const PartText& t) { return t.text == name; }))
            << name;
    // 144 is 150 % of the 96 ppi base.
    EXPECT_EQ(densityText(144), "144 ppi (150 %)");
}
