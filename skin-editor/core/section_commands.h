#pragma once
// Operations on whole sections of the open skin's description: the line rule, the style
// buffer, the manual edit text, creating, clearing and deleting sections, and the border
// colours derived from border images. Every function here that changes the document makes
// all its changes in one call, so the editor's history can keep each as one step.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin-editor/core/section_catalogue.h"
#include "skin-format/imaging.h"
#include "skin-format/skin_document.h"

namespace skin_editor::core {

struct SectionPair {
    std::string key;
    std::string value;
    bool operator==(const SectionPair&) const = default;
};

// The line rule of styles, manual edits and imports: a word is a run of characters other
// than space and "="; the first word is the key, the second the value (empty when there
// is none), anything after it is dropped.
SectionPair splitSectionLine(std::string_view line);

// ASCII letters upper-cased; other bytes (UTF-8 text included) kept as they are.
std::string upperCased(std::string_view text);

// The style buffer: "key=value" for each key of the section, in document order.
std::vector<std::string> copySectionStyle(const skin_format::SkinDocument& doc, std::string_view section);

// Replaces every key of `section` by the pairs the line rule makes of `lines`; lines
// without a word are skipped. The section keeps its place in the file (it is added at the
// end when absent). "Paste style" is this with the style buffer.
void replaceSectionKeys(skin_format::SkinDocument& doc, std::string_view section,
                        const std::vector<std::string>& lines);

// The manual edit text: "KEY = VALUE" for each key in document order, upper-cased, one
// line each.
std::string manualEditText(const skin_format::SkinDocument& doc, std::string_view section);
// Writes a manual edit back: the section is replaced by the text's lines, upper-cased.
void writeManualEdit(skin_format::SkinDocument& doc, std::string_view section, std::string_view text);

// The caption item the missing-sections menu starts with.
inline constexpr std::string_view kMissedSectionsCaption = "-Missed std sections-";
// Catalogue sections, in catalogue order, that hold no "-" and are no node text of the tree
// (GLOBALINFO, never a node, is never missing).
std::vector<std::string> missingStandardSections(const SectionCatalogue& catalogue,
                                                 const std::vector<std::string>& nodeTexts);
// A menu item's caption without the "&" a menu may have added.
std::string missingSectionName(std::string_view caption);
// Creates a missing standard section: STATES from the catalogue, 3 without one.
void createMissingSection(skin_format::SkinDocument& doc, std::string_view name, const SectionCatalogue* catalogue);

// Why a name cannot be a new section: empty text for GLOBALINFO or an empty name (refused
// without a message), a reason for names the file cannot hold; nothing when it can.
std::optional<std::string> refuseSectionName(std::string_view name);
// "Create new": writes BORDERSMASK=N/A into `name` unless one of `sectionNodes` bears it
// already or the name is refused. True when it wrote.
bool createSection(skin_format::SkinDocument& doc, std::string_view name, const std::vector<std::string>& sectionNodes);

// "Clear": the section keeps its place and holds only BORDERSMASK=N/A.
void clearSection(skin_format::SkinDocument& doc, std::string_view section);
// "Delete": every named section is removed with its lines.
void deleteSections(skin_format::SkinDocument& doc, const std::vector<std::string>& sections);

// "Upd borders": BORDERWIDTH and BORDERCOLOR0.. of every section but GLOBALINFO from its
// own BORDERSMASK and the master image (an image with alpha counts as 32-bit). Returns the
// messages of border images lying below the master image, one per state concerned.
std::vector<std::string> updateBorders(skin_format::SkinDocument& doc, const skin_format::Bitmap32& master);

} // namespace skin_editor::core
