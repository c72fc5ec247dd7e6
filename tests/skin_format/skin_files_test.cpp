/*
 * Checks findSkinFile, which resolves a name written in a skin to a file below the skin folder on
 * disk, and safeEntryFileName, which reduces a stored entry name to a bare file name. The file
 * tests run in a fresh temporary folder from TempFolderTest.
 */
#include "skin-format/skin_files.h"

#include <gtest/gtest.h>

#include "tests/skin_format/skin_folder_support.h"

namespace skin_format {
namespace {

using namespace skin_folder_support;

class SkinFilesTest : public TempFolderTest {};

// An exact spelling wins. Otherwise matching ignores case, and among spellings that differ only in
// case the one sorting first is taken. Both separators work for subfolders. An absolute path is
// accepted only when it exists as spelled, and a name with an embedded NUL finds nothing.
TEST_F(SkinFilesTest, FindsNamesWithoutRegardToCaseExactFirst) {
    write("skin/Master.bmp", "mixed");
    write("skin/MASTER.BMP", "upper");
    write("skin/options.DAT", "o");
    write("skin/Sub/Icons/Close.png", "c");
    write("outside.bmp", "a");
    const fs::path skin = root_ / "skin";
    const std::string absolute = (root_ / "outside.bmp").string();

    struct Case {
        std::string name;
        std::optional<fs::path> found; // relative to the skin folder unless absolute
    };
    const Case cases[] = {
        {"Master.bmp", "Master.bmp"},
        {"MASTER.BMP", "MASTER.BMP"},
        // Without an exact match, the sorted-first spelling wins, whatever the disk order.
        {"master.bmp", "MASTER.BMP"},
        {"Options.dat", "options.DAT"},
        {"OPTIONS.DAT", "options.DAT"},
        {"sub\\ICONS\\close.PNG", "Sub/Icons/Close.png"},
        {"sub/icons/CLOSE.png", "Sub/Icons/Close.png"},
        {"SUB", "Sub"},
        {"Sub\\Missing.png", std::nullopt},
        {"missing.bmp", std::nullopt},
        {"", std::nullopt},
        {"C:\\skins\\Master.bmp", std::nullopt},
        {absolute, fs::path(absolute)},
        {(root_ / "OUTSIDE.BMP").string(), std::nullopt},
        {std::string("Master.bmp\0x", 12), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<fs::path> found = findSkinFile(skin, c.name);
        // Asserting first means c.found is dereferenced below only when both sides hold a value.
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found) {
            // Expected relative paths are joined to the skin folder before comparing.
            EXPECT_EQ(*found, c.found->is_absolute() ? *c.found : skin / *c.found);
        }
    }
}

// Keeps only the last component after a slash, a backslash or a drive colon. Names that end up
// empty, are only dots or contain a NUL give nullopt, while "..name" is kept as an ordinary name.
TEST(SkinFilesSafeName, ReducesHostileEntryNamesToAFileName) {
    struct Case {
        std::string name;
        std::optional<std::string> safe;
    };
    const Case cases[] = {
        {"OPTIONS.DAT", "OPTIONS.DAT"},
        {"../../evil", "evil"},
        {"..\\..\\evil", "evil"},
        {"/etc/x", "x"},
        {"C:\\x", "x"},
        {"C:x", "x"},
        {"c:/fonts/Skin.ttf", "Skin.ttf"},
        {"a/b", "b"},
        {"Fonts\\Skin.ttf", "Skin.ttf"},
        {"..", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"a/..", std::nullopt},
        {"fonts/", std::nullopt},
        {"C:", std::nullopt},
        {std::string("x\0y", 3), std::nullopt},
        {"..name", "..name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(safeEntryFileName(c.name), c.safe);
    }
}

} // namespace
} // namespace skin_format
