/*
 * Works on whole sections of a SkinDocument. splitSectionLine turns "key value" lines into pairs,
 * and replaceSectionKeys uses them to empty a section and write it again; paste style, manual
 * edits and clearSection all go through it. The other functions list catalogue sections missing
 * from the tree, check and create new sections, and delete them. updateBorders derives BORDERWIDTH
 * and BORDERCOLORn from each section's BORDERSMASK, sampled on the master image.
 */
#include "skin-editor/core/section_commands.h"

#include <algorithm>

#include "common/ini_document.h"
#include "skin-format/global_info.h"
#include "skin-format/mask_values.h"
#include "skin-format/masks.h"
#include "skin-format/skin_values.h"

namespace skin_editor::core {

namespace sf = skin_format;

namespace {

// The keys of a section in document order, each once.
std::vector<std::string> keysOf(const sf::SkinDocument& doc, std::string_view section) {
    // A key repeated in the section (exact case) is listed once, so removeKey runs once per
    // distinct key.
    std::vector<std::string> keys;
    if (const common::IniSection* found = doc.ini().findSection(section, doc.match()))
        for (const common::IniLine& line : found->lines)
            if (line.hasKey && std::find(keys.begin(), keys.end(), line.key) == keys.end())
                keys.push_back(line.key);
    return keys;
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view line : common::splitLines(text))
        lines.emplace_back(line);
    return lines;
}

constexpr std::uint32_t kNoColour = 16711935; // clFuchsia: "not set"

} // namespace

SectionPair splitSectionLine(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    // Blanks and "=" are interchangeable separators, so a value cannot hold a space. Example:
    // "COLOR = 255 extra" gives key COLOR and value 255; the loop stops after two words, so
    // "extra" is never scanned.
    while (i < line.size() && words.size() < 2) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '='))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '=')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    SectionPair pair;
    if (!words.empty())
        pair.key = std::string(words[0]);
    if (words.size() > 1)
        pair.value = std::string(words[1]);
    return pair;
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

std::vector<std::string> copySectionStyle(const sf::SkinDocument& doc, std::string_view section) {
    std::vector<std::string> lines;
    if (const common::IniSection* found = doc.ini().findSection(section, doc.match()))
        for (const common::IniLine& line : found->lines)
            if (line.hasKey)
                lines.push_back(line.key + "=" + line.value);
    return lines;
}

void replaceSectionKeys(sf::SkinDocument& doc, std::string_view section, const std::vector<std::string>& lines) {
    // The keys are collected before any is removed, so the section's lines are not changed while
    // they are walked.
    for (const std::string& key : keysOf(doc, section))
        doc.removeKey(section, key);
    bool wrote = false;
    for (const std::string& line : lines) {
        const SectionPair pair = splitSectionLine(line);
        if (pair.key.empty())
            continue; // a line of blanks and "=" names no key
        doc.setValue(section, pair.key, pair.value);
        wrote = true;
    }
    // An emptied section stays, so the tree that lists it still names something real.
    if (!wrote && !doc.hasSection(section)) {
        // The placeholder write creates the absent section, and removing the key again leaves it
        // with no keys.
        doc.setValue(section, "BORDERSMASK", "N/A");
        doc.removeKey(section, "BORDERSMASK");
    }
}

std::string manualEditText(const sf::SkinDocument& doc, std::string_view section) {
    std::string text;
    if (const common::IniSection* found = doc.ini().findSection(section, doc.match()))
        for (const common::IniLine& line : found->lines) {
            if (!line.hasKey)
                continue;
            if (!text.empty())
                text += '\n';
            // The value is upper-cased too. The " = " padding reads back through splitSectionLine,
            // since spaces and "=" are both separators.
            text += upperCased(line.key + " = " + line.value);
        }
    return text;
}

void writeManualEdit(sf::SkinDocument& doc, std::string_view section, std::string_view text) {
    // The whole text is upper-cased before splitting, so keys typed in lower case are stored in
    // upper case.
    replaceSectionKeys(doc, section, linesOf(upperCased(text)));
}

std::vector<std::string> missingStandardSections(const SectionCatalogue& catalogue,
                                                 const std::vector<std::string>& nodeTexts) {
    std::vector<std::string> missing;
    // Node texts are compared with exact case, and any catalogue name with "-" is never offered.
    for (const CatalogueEntry& entry : catalogue.entries())
        if (entry.name.find('-') == std::string::npos && entry.name != sf::kGlobalInfoSection &&
            std::find(nodeTexts.begin(), nodeTexts.end(), entry.name) == nodeTexts.end())
            missing.push_back(entry.name);
    return missing;
}

std::string missingSectionName(std::string_view caption) {
    std::string name;
    for (char c : caption)
        if (c != '&')
            name += c;
    return name;
}

void createMissingSection(sf::SkinDocument& doc, std::string_view name, const SectionCatalogue* catalogue) {
    const CatalogueEntry* entry = catalogue ? catalogue->find(name) : nullptr;
    doc.setValue(name, "STATES", std::to_string(entry ? entry->stateCount : 3));
}

std::optional<std::string> refuseSectionName(std::string_view name) {
    // The empty string means a silent refusal, while nullopt means accepted; callers must tell the
    // two apart.
    if (name.empty() || name == sf::kGlobalInfoSection)
        return std::string();
    for (char c : name)
        if (c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20)
            return "A section name cannot hold \"[\", \"]\" or control characters: \"" + std::string(name) + "\"";
    return std::nullopt;
}

bool createSection(sf::SkinDocument& doc, std::string_view name, const std::vector<std::string>& sectionNodes) {
    if (refuseSectionName(name) || std::find(sectionNodes.begin(), sectionNodes.end(), name) != sectionNodes.end())
        return false;
    // BORDERSMASK=N/A gives the new section a key, and updateBorders reads N/A as no border.
    doc.setValue(name, "BORDERSMASK", "N/A");
    return true;
}

void clearSection(sf::SkinDocument& doc, std::string_view section) {
    replaceSectionKeys(doc, section, {"BORDERSMASK=N/A"});
}

void deleteSections(sf::SkinDocument& doc, const std::vector<std::string>& sections) {
    for (const std::string& section : sections)
        doc.eraseSection(section);
}

std::vector<std::string> updateBorders(sf::SkinDocument& doc, const sf::Bitmap32& master) {
    // The skin-wide BORDERCOLOR stands in wherever a state cannot be sampled; the unset marker
    // there turns into 0.
    std::uint32_t fallback = std::uint32_t(sf::readColour(doc, sf::kGlobalInfoSection, "BORDERCOLOR", 0));
    if (fallback == kNoColour)
        fallback = 0;
    std::vector<std::string> names;
    // Names are gathered once each before the loop below calls setValue on the document.
    for (const common::IniSection& section : doc.ini().sections())
        if (section.name != sf::kGlobalInfoSection && std::find(names.begin(), names.end(), section.name) == names.end())
            names.push_back(section.name);

    std::vector<std::string> problems;
    for (const std::string& name : names) {
        const std::string value = doc.value(name, "BORDERSMASK").value_or("");
        // Without a mask, or with N/A, the width becomes 0 and no colours are written.
        if (value.empty() || value == "N/A") {
            doc.setValue(name, "BORDERWIDTH", "0");
            continue;
        }
        const sf::CanonicalMask mask =
            sf::readCanonicalMask(value.front() == '&' ? value : sf::NormalizeMaskValue(value));
        const int n = mask.ImageCount;
        if (n < 1) {
            doc.setValue(name, "BORDERWIDTH", "0");
            continue;
        }
        // The mask's width is split evenly among n state images. Example: Left 0, Right 90, Top
        // 10, Bottom 20 and n 3 give w 30 and h 10, so the samples are at x 0, 30 and 60, each at
        // y 15.
        const int w = (mask.Right - mask.Left) / n;
        const int h = mask.Bottom - mask.Top;
        for (int j = 0; j < n; ++j) {
            std::uint32_t colour = fallback;
            if (j == 0 && (mask.DrawMode & sf::kDrawActiveOnly))
                colour = kNoColour;
            else if (mask.MaskType == 0 && mask.WL >= 1 && mask.WT >= 1) {
                const int x = mask.Left + w * j;
                const int y = mask.Top + h / 2;
                const bool inside = x >= 0 && y >= 0 && x < master.width && y < master.height;
                // With alpha, a sample row at or below the image bottom adds a problem message and
                // writes no BORDERCOLOR for that state.
                if (master.hasAlpha && y >= master.height) {
                    problems.push_back("There is a problem in borders mask of the " + name + " section");
                    continue;
                }
                // Points beside the image have no colour: the palette's one stands in.
                if (inside) {
                    const std::uint32_t pixel = master.pixel(x, y);
                    // On an image with alpha, a pixel is taken only when it is fully opaque;
                    // otherwise the fallback stays.
                    if (!master.hasAlpha || (pixel >> 24) == 255)
                        colour = sf::colourFromPixel(pixel);
                }
            }
            doc.setValue(name, "BORDERCOLOR" + std::to_string(j), std::to_string(colour));
        }
        const std::optional<std::string> width = doc.value(name, "BORDERWIDTH");
        // A non-zero BORDERWIDTH already present is kept; only an absent width or 0 becomes 1.
        if (!width || *width == "0")
            doc.setValue(name, "BORDERWIDTH", "1");
    }
    return problems;
}

} // namespace skin_editor::core
