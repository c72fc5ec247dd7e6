/*
 * Builds the section tree as plain nodes. The groups of kSectionGroups come first as roots; then
 * each section except GLOBALINFO goes under the first node whose text equals its catalogue Area,
 * or else to the root. nodesInTreeOrder flattens the result depth first, with each node before its
 * children.
 */
#include "skin-editor/core/section_tree.h"

#include <algorithm>

#include "common/ini_document.h"

namespace skin_editor::core {

namespace {
// Searches depth first and returns the first node whose text matches without regard to case. Any
// node already placed can match, including section nodes.
SectionTreeNode* findInTreeOrder(std::vector<SectionTreeNode>& nodes, std::string_view text) {
    for (SectionTreeNode& node : nodes) {
        if (common::namesEqual(node.text, text, common::NameMatch::IgnoreCase))
            return &node;
        if (SectionTreeNode* found = findInTreeOrder(node.children, text))
            return found;
    }
    return nullptr;
}
} // namespace

std::vector<SectionTreeNode> buildSectionTree(const std::vector<std::string>& sectionNames,
                                              const SectionCatalogue* catalogue) {
    std::vector<SectionTreeNode> roots;
    for (std::string_view group : kSectionGroups)
        roots.push_back({std::string(group), kGroupMarker, {}});
    if (!catalogue)
        return roots;

    std::vector<std::string> names = sectionNames;
    // The names are sorted by byte order before placing, so each parent's children end up sorted.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "GLOBALINFO")
            continue;
        const CatalogueEntry* entry = catalogue->find(name);
        SectionTreeNode node{name, kSectionMarker, {}};
        // A section that is unknown to the catalogue or has no Area stays at the root.
        if (!entry || entry->area.empty()) {
            roots.push_back(std::move(node));
            continue;
        }
        // The first node in tree order whose text is the Area, as the tree control finds it.
        if (SectionTreeNode* parent = findInTreeOrder(roots, entry->area))
            parent->children.push_back(std::move(node));
        else
            roots.push_back(std::move(node));
    }
    return roots;
}

namespace {
void collect(const std::vector<SectionTreeNode>& nodes, std::vector<const SectionTreeNode*>& out) {
    for (const SectionTreeNode& node : nodes) {
        // The pointers into roots stay valid only while the tree is not modified.
        out.push_back(&node);
        collect(node.children, out);
    }
}
} // namespace

std::vector<const SectionTreeNode*> nodesInTreeOrder(const std::vector<SectionTreeNode>& roots) {
    std::vector<const SectionTreeNode*> out;
    collect(roots, out);
    return out;
}

} // namespace skin_editor::core
