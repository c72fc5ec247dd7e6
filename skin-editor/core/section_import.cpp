/*
 * Copies one section of a packed skin into the open skin's document, together with the images the
 * section uses. loadedSectionImages takes each image the packed skin's loader made for the
 * section. For each one it records either that the value names a file of its own or the pixels cut
 * from the packed master image. packedDescription and sectionLinesOfText supply the section's text
 * lines. importSection replaces the section's keys, copies named files out of the packed entries,
 * stacks master regions below the open master image and rewrites their rectangles, then saves the
 * master once at the end.
 */
#include "skin-editor/core/section_import.h"

#include <algorithm>
#include <array>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "skin-editor/core/section_commands.h"
#include "skin-format/mask_values.h"
#include "skin-format/masks.h"
#include "skin-format/skin_files.h"
#include "skin-format/text_encoding.h"

namespace skin_editor::core {

namespace sf = skin_format;

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return common::namesEqual(a, b, common::NameMatch::IgnoreCase);
}

// The file an image value names: after the canonical positions, else its first word.
std::string fileNameOfValue(std::string_view value) {
    // A value starting with '&' is in canonical form, and its file name is whatever follows the
    // fixed-length mask part; a value no longer than that part names no file.
    if (!value.empty() && value.front() == '&')
        return value.size() > sf::kCanonicalMaskLength ? std::string(value.substr(sf::kCanonicalMaskLength)) : "";
    // Otherwise the name is the first run of characters that are not spaces, '!' or '='. For "
    // =sky.bmp !x", start lands on 's' and end on the space after "bmp", which gives "sky.bmp".
    const std::size_t start = value.find_first_not_of(" !=");
    if (start == std::string_view::npos)
        return "";
    const std::size_t end = value.find_first_of(" !=", start);
    return std::string(value.substr(start, end == std::string_view::npos ? value.npos : end - start));
}

// Writes the four rectangle numbers as 4 digits where the value's form keeps them.
std::optional<std::string> moveRectangle(std::string value, const sf::MaskRect& rect) {
    // The canonical form keeps the four numbers back to back after '&', at offsets 1, 5, 9 and 13.
    // The other form has one character between each group of four, so its numbers sit at 1, 6, 11
    // and 16.
    const bool canonical = !value.empty() && value.front() == '&';
    const std::array<std::size_t, 4> at = canonical ? std::array<std::size_t, 4>{1, 5, 9, 13}
                                                    : std::array<std::size_t, 4>{1, 6, 11, 16};
    const std::array<int, 4> numbers = {rect.Left, rect.Top, rect.Right, rect.Bottom};
    // The last group must fit entirely, so a canonical value needs at least 17 characters and the
    // other form 20; a shorter value yields nothing.
    if (value.size() < at[3] + 4)
        return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) {
        // A number outside 0..9999 cannot be written in four digits, so the whole move yields
        // nothing. Because value is a copy, the caller's text stays untouched even when some
        // groups were already rewritten.
        if (numbers[i] < 0 || numbers[i] > 9999)
            return std::nullopt;
        std::string digits = std::to_string(numbers[i]);
        // Zero-padded to width four, so 37 becomes "0037" and replaces exactly the four characters
        // at its offset.
        digits.insert(0, 4 - digits.size(), '0');
        value.replace(at[i], 4, digits);
    }
    return value;
}

std::string saveImage(const std::filesystem::path& file, const std::string& name, const sf::Bitmap32& image) {
    // A name containing ".PNG" in any case is written as PNG, and every other name as a 24-bit
    // BMP. The writer's returned text is an error message, empty on success.
    return upperCased(name).find(".PNG") != std::string::npos ? sf::writePngFile(file, image)
                                                              : sf::writeBmp24File(file, image);
}

} // namespace

std::vector<SectionImage> loadedSectionImages(const sf::TkvSkinData& data, const sf::SkinDocument& description,
                                              std::string_view section) {
    std::vector<SectionImage> images;
    for (const sf::TsMaskData& mask : data.ma) {
        // Section names match without regard to case; masks of other sections are skipped.
        if (!sameIgnoringCase(mask.ClassName, section))
            continue;
        SectionImage image;
        image.key = mask.PropertyName;
        const std::string value = description.value(section, mask.PropertyName).value_or("");
        // The description text, not the loaded mask, decides whether the image is a file of its
        // own: it is when the parsed value names a file.
        image.ownFile = !sf::parseMaskValue(value).FileName.empty();
        if (!image.ownFile && data.Master) {
            // The region as the value gives it, before any rescaling for the density.
            const sf::CanonicalMask m = sf::parseMaskValue(value);
            const sf::Bitmap32& from = data.Master->MasterBitmap;
            const sf::MaskRect r =
                sf::MaskRect{m.Left, m.Top, m.Right, m.Bottom}.intersected({0, 0, from.width, from.height});
            if (!r.empty()) {
                image.pixels = sf::Bitmap32(r.width(), r.height());
                image.pixels.hasAlpha = from.hasAlpha;
                for (int y = 0; y < r.height(); ++y)
                    std::copy_n(from.row(r.Top + y) + r.Left, r.width(), image.pixels.row(y));
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

std::optional<std::string> packedDescription(const sf::PackedEntries& packed) {
    for (const sf::PackedEntry& entry : packed.entries)
        if (sameIgnoringCase(entry.name, "OPTIONS.DAT"))
            return sf::decodeText(entry.content).utf8;
    return std::nullopt;
}

std::vector<std::string> sectionLinesOfText(std::string_view text, std::string_view section) {
    std::vector<std::string> lines;
    const std::string header = "[" + std::string(section) + "]";
    bool inside = false;
    for (std::string_view line : common::splitLines(text)) {
        if (!inside) {
            // The header must equal the trimmed line exactly, including case, while the lines
            // inside the section are kept untrimmed.
            inside = common::trimBlanks(line) == header;
            continue;
        }
        // Only a truly empty line ends the section, so a line of spaces is kept. Only the first
        // matching header is read, and a missing header gives no lines.
        if (line.empty() || line.front() == '[')
            break;
        lines.emplace_back(line);
    }
    return lines;
}

SectionImportResult importSection(sf::SkinDocument& doc, std::string_view target, const std::vector<std::string>& lines,
                                  const std::vector<SectionImage>& images, const sf::PackedEntries& packed,
                                  const ImportTarget& where) {
    SectionImportResult result;
    // Keys are replaced first so that the values read below are the imported ones.
    replaceSectionKeys(doc, target, lines);
    sf::Bitmap32& master = *where.master;
    for (const SectionImage& image : images) {
        // An image whose key got no value from the imported lines is skipped without recording a
        // problem.
        const std::string value = doc.value(target, image.key).value_or("");
        if (value.empty())
            continue;
        if (image.ownFile) {
            const std::string wanted = fileNameOfValue(value);
            const auto entry = std::find_if(packed.entries.begin(), packed.entries.end(), [&](const sf::PackedEntry& e) {
                return sameIgnoringCase(e.name, wanted);
            });
            // A named file that is absent from the packed entries is skipped silently.
            if (entry == packed.entries.end())
                continue;
            const std::optional<std::string> name = sf::safeEntryFileName(entry->name);
            // The description is the document's alone: an image value must not replace it.
            if (!name || sameIgnoringCase(*name, "OPTIONS.DAT")) {
                result.problems.push_back("\"" + entry->name + "\" is no image file name");
                continue;
            }
            // The file is written under its packed entry name rather than the spelling in the
            // value, and it is listed only when the write reports no error.
            if (std::string error = common::writeFileAtomically(where.skinDir / *name, entry->content); !error.empty())
                result.problems.push_back(error);
            else
                result.filesWritten.push_back(*name);
            continue;
        }
        if (where.masterName.empty() || master.empty()) {
            result.problems.push_back("The skin has no main image to take the " + image.key + " image");
            continue;
        }
        const int oldHeight = master.height;
        // Each region is stacked below the current bottom, so successive images go one under
        // another. For example, a 200x100 master with a 50x20 region gives the rectangle
        // 0,100,50,120 and a 200x120 master.
        const sf::MaskRect moved{0, oldHeight, image.pixels.width, oldHeight + image.pixels.height};
        const std::optional<std::string> newValue = moveRectangle(value, moved);
        if (image.pixels.empty() || !newValue) {
            result.problems.push_back("The " + image.key + " image cannot be placed in the main image");
            continue;
        }
        // New rows start as 0 when the master has alpha; otherwise they are filled with
        // kMagentaPixel.
        sf::Bitmap32 grown(master.width, oldHeight + image.pixels.height, master.hasAlpha ? 0u : sf::kMagentaPixel);
        grown.hasAlpha = master.hasAlpha;
        // The width is unchanged, so the old pixel buffer forms the top of the new one and can be
        // copied whole.
        std::copy(master.pixels.begin(), master.pixels.end(), grown.pixels.begin());
        const int width = std::min(master.width, image.pixels.width); // a wider region is cut at the right
        for (int y = 0; y < image.pixels.height; ++y)
            std::copy_n(image.pixels.row(y), width, grown.row(oldHeight + y));
        master = std::move(grown);
        // The value is rewritten only after the pixels are in place, so an image that fails leaves
        // both its value and the master unchanged.
        doc.setValue(target, image.key, *newValue);
        result.masterGrown = true;
    }
    if (result.masterGrown) {
        // The master is saved once, after all images, to the file findSkinFile finds for that
        // name, or else to that name directly in the skin folder.
        const std::filesystem::path file =
            sf::findSkinFile(where.skinDir, where.masterName).value_or(where.skinDir / where.masterName);
        if (std::string error = saveImage(file, where.masterName, master); !error.empty())
            result.problems.push_back(error);
    }
    return result;
}

} // namespace skin_editor::core
