#pragma once
// The section tree of the open skin as plain data: the eight group nodes, then each
// section under the group its catalogue Area names.

#include <string>
#include <string_view>
#include <vector>

#include "skin-editor/core/section_catalogue.h"

namespace skin_editor::core {

// The marker each tree node carries.
inline constexpr int kGroupMarker = 1;
inline constexpr int kSectionMarker = 0;

struct SectionTreeNode {
    std::string text;
    int marker = kSectionMarker;
    std::vector<SectionTreeNode> children;
};

// The root nodes: the groups in their fixed order, each with its sections sorted by name,
// then sections without an Area (or naming no group) at the root. GLOBALINFO is never
// listed. Without a catalogue the tree holds the groups only.
std::vector<SectionTreeNode> buildSectionTree(const std::vector<std::string>& sectionNames,
                                              const SectionCatalogue* catalogue);

// The nodes in tree order (a node before its children), as the tree lists them.
std::vector<const SectionTreeNode*> nodesInTreeOrder(const std::vector<SectionTreeNode>& roots);

} // namespace skin_editor::core
