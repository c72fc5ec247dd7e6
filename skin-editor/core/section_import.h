#pragma once
// Bringing one section of a packed skin into the open skin: its lines, the image files it
// names, and the regions of the packed skin's master image it cuts, which are appended
// below the open skin's master image.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin-format/imaging.h"
#include "skin-format/packed_skin.h"
#include "skin-format/skin_document.h"
#include "skin-format/skin_manager.h"

namespace skin_editor::core {

// One image the packed skin's loader made for the section, in load order.
struct SectionImage {
    std::string key;
    bool ownFile = false;         // a file of the packed skin, else a region of its master image
    skin_format::Bitmap32 pixels; // the region (master regions only)
};

// The images `data` holds for `section`; `description` is the skin's own text, which
// tells files from master regions.
std::vector<SectionImage> loadedSectionImages(const skin_format::TkvSkinData& data,
                                              const skin_format::SkinDocument& description,
                                              std::string_view section);

// The description text of a packed skin (its OPTIONS.DAT entry, as UTF-8), or nothing.
std::optional<std::string> packedDescription(const skin_format::PackedEntries& packed);

// The lines after the line "[section]" up to the first empty line or the next line
// beginning with "[".
std::vector<std::string> sectionLinesOfText(std::string_view text, std::string_view section);

// Where the open skin keeps its images.
struct ImportTarget {
    std::filesystem::path skinDir;
    std::string masterName;        // MASTERBITMAP; empty: the skin has no master image
    skin_format::Bitmap32* master; // the open skin's master image, grown in place
};

struct SectionImportResult {
    std::vector<std::string> problems;     // images that could not be brought over, and why
    std::vector<std::string> filesWritten; // names inside the skin folder
    bool masterGrown = false;
};

// Replaces section `target` of `doc` by `lines` (line rule), then for each image: a file
// of its own is copied from `packed` into the skin folder under its packed name; a master
// region is appended below the master image, which is saved, and the value's rectangle is
// moved there. The document changes are made in this one call.
SectionImportResult importSection(skin_format::SkinDocument& doc, std::string_view target,
                                  const std::vector<std::string>& lines, const std::vector<SectionImage>& images,
                                  const skin_format::PackedEntries& packed, const ImportTarget& where);

} // namespace skin_editor::core
