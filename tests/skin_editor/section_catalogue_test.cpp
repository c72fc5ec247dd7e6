/*
 * Checks how SectionCatalogue reads a sections list. parse turns INI text into entries that find
 * looks up by name. Each key is read without regard to case and falls back on its own when it is
 * missing or malformed. load reports a missing file through its error string.
 */
#include "skin-editor/core/section_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace skin_editor::core {
namespace {

TEST(SectionCatalogue, ReadsKeysWithoutRegardToCaseAndFallsBackPerKey) {
    const SectionCatalogue catalogue = SectionCatalogue::parse("[BUTTON]\n"
                                                               "area=Buttons\n"
                                                               "INFO=Push buttons\n"
                                                               "STATECOUNT=2\n"
                                                               "MustExists=1\n"
                                                               "BorderMode=5\n"
                                                               "[PANEL]\n"
                                                               "StateCount=three\n"
                                                               "MUSTEXISTS=TRUE\n"
                                                               "EDITOR=\n");
    ASSERT_EQ(catalogue.entries().size(), 2u);
    const CatalogueEntry* button = catalogue.find("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->area, "Buttons");
    EXPECT_EQ(button->info, "Push buttons");
    EXPECT_EQ(button->stateCount, 2);
    EXPECT_TRUE(button->mustExist);
    EXPECT_EQ(button->borderMode, 5);
    // An absent TRANSPARENT key reads 0, while the malformed numbers of PANEL below read -1, so
    // the fallback depends on whether the key is present.
    EXPECT_EQ(button->transparent, 0);

    const CatalogueEntry* panel = catalogue.find("PANEL");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->area, "");
    EXPECT_EQ(panel->info, "PANEL");   // no Info: the name
    EXPECT_EQ(panel->stateCount, -1);  // not a number
    EXPECT_FALSE(panel->mustExist);    // only "1" counts
    EXPECT_EQ(panel->editor, -1);      // empty is not a number
    // info falls back on the name it was asked for, even for a section the catalogue lacks, while
    // find gives nullptr for it.
    EXPECT_EQ(catalogue.info("EDIT"), "EDIT");
    EXPECT_EQ(catalogue.find("EDIT"), nullptr);
}

TEST(SectionCatalogue, AMissingFileSaysWhichFile) {
    std::string error;
    // Nothing creates this folder, so the file cannot exist, and the message must quote the full
    // path string.
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-folder" / "Sections.ini";
    EXPECT_FALSE(SectionCatalogue::load(missing, error));
    EXPECT_EQ(error, "Can't find \"" + missing.string() + "\" file");
}

} // namespace
} // namespace skin_editor::core
