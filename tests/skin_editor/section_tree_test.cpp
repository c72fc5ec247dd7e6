/*
 * Tests buildSectionTree, which lays out section names as a tree. The group nodes of kGroups come
 * first at the root. Each section goes under the first node whose text matches its catalogue Area,
 * without regard to case. Sections without a usable Area follow, sorted, at the root.
 * nodesInTreeOrder flattens the result so that each node comes before its children.
 */
#include "skin-editor/core/section_tree.h"

#include <gtest/gtest.h>

namespace skin_editor::core {
namespace {

std::vector<std::string> texts(const std::vector<SectionTreeNode>& nodes) {
    std::vector<std::string> out;
    for (const SectionTreeNode& node : nodes)
        out.push_back(node.text);
    return out;
}

// The group captions, in the order buildSectionTree puts them at the root.
const std::vector<std::string> kGroups = {"Form elements",      "Containers",      "Edit controls", "Buttons",
                                          "Menu elements", "Scrollbar elements", "Tabbed controls", "Misc. elements"};

TEST(SectionTree, GroupsFirstSectionsSortedUnderTheirAreaAndTheRestAtTheRoot) {
    const SectionCatalogue catalogue = SectionCatalogue::parse("[BUTTON]\nArea=Buttons\n"
                                                               "[SPEEDBUTTON]\nArea=BUTTONS\n"
                                                               "[EDIT]\nArea=edit controls\n"
                                                               "[FORM]\nArea=Form elements\n"
                                                               "[ODD]\nArea=No such group\n"
                                                               "[PLAIN]\nInfo=no area\n"
                                                               "[GLOBALINFO]\nArea=Misc. elements\n");
    // The names are given unsorted; the root list and each node's children come out sorted.
    const auto roots = buildSectionTree(
        {"SPEEDBUTTON", "GLOBALINFO", "PLAIN", "BUTTON", "ZZZ", "ODD", "EDIT", "FORM", "AAA"}, &catalogue);

    std::vector<std::string> expectedRoots = kGroups;
    // Sorted names without an Area (or whose Area names no node) follow the groups.
    for (const char* name : {"AAA", "ODD", "PLAIN", "ZZZ"})
        expectedRoots.push_back(name);
    EXPECT_EQ(texts(roots), expectedRoots);
    for (std::size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(roots[i].marker, i < kGroups.size() ? kGroupMarker : kSectionMarker) << roots[i].text;

    EXPECT_EQ(texts(roots[0].children), std::vector<std::string>{"FORM"});
    EXPECT_EQ(texts(roots[2].children), std::vector<std::string>{"EDIT"});
    EXPECT_EQ(texts(roots[3].children), (std::vector<std::string>{"BUTTON", "SPEEDBUTTON"}));
    EXPECT_TRUE(roots[7].children.empty()); // GLOBALINFO is never listed
    EXPECT_EQ(roots[3].children[0].marker, kSectionMarker);
}

TEST(SectionTree, AnAreaNamingASectionNodeFindsItInTreeOrder) {
    // The tree control finds the first node of that text, section nodes included.
    const SectionCatalogue catalogue = SectionCatalogue::parse("[HOST]\nArea=Buttons\n[CHILD]\nArea=host\n");
    // Sections are placed in sorted order, so CHILD is placed before HOST exists and finds no node
    // named host.
    const auto roots = buildSectionTree({"HOST", "CHILD"}, &catalogue);
    // CHILD sorts first: HOST is not in the tree yet, so CHILD goes to the root.
    EXPECT_EQ(texts(roots).back(), "CHILD");
    const SectionCatalogue hosts = SectionCatalogue::parse("[HOST]\nArea=Buttons\n[KID]\nArea=host\n");
    // KID sorts after HOST, so HOST is already a node under Buttons and KID becomes its child.
    const auto again = buildSectionTree({"HOST", "KID"}, &hosts);
    // again[3] is the Buttons group.
    ASSERT_EQ(again[3].children.size(), 1u);
    EXPECT_EQ(texts(again[3].children[0].children), std::vector<std::string>{"KID"});
}

TEST(SectionTree, WithoutCatalogueOnlyTheGroups) {
    // Without a catalogue, the section names are not placed anywhere, not even at the root.
    const auto roots = buildSectionTree({"BUTTON", "EDIT"}, nullptr);
    EXPECT_EQ(texts(roots), kGroups);
    for (const SectionTreeNode& root : roots)
        EXPECT_TRUE(root.children.empty());
}

TEST(SectionTree, TreeOrderListsEachNodeBeforeItsChildren) {
    const SectionCatalogue catalogue = SectionCatalogue::parse("[BUTTON]\nArea=Buttons\n[FORM]\nArea=Form elements\n");
    const auto roots = buildSectionTree({"BUTTON", "FORM", "LOOSE"}, &catalogue);
    std::vector<std::string> order;
    // Parents precede their children, and siblings keep their tree order.
    for (const SectionTreeNode* node : nodesInTreeOrder(roots))
        order.push_back(node->text);
    EXPECT_EQ(order, (std::vector<std::string>{"Form elements", "FORM", "Containers", "Edit controls", "Buttons",
                                               "BUTTON", "Menu elements", "Scrollbar elements", "Tabbed controls",
                                               "Misc. elements", "LOOSE"}));
}

} // namespace
} // namespace skin_editor::core
